/*
 * Composes the credits and runs the About window, which shapes its skin on loading, moves when its
 * top strip is pressed and unloads on Close.
 */
#include "editor/Form3.h"

#include "editor/PictureButton.h"

QString Credits()
{
    // The six backslashes in the source are three in the string, mirroring the three slashes
    // before the title.
    const QString title = QStringLiteral("..:::::///") + QString::fromLatin1(ToolTitle) + QStringLiteral("\\\\\\:::::..");
    // The runs of dots make each item wide enough for a line of its own, so the breaks depend on
    // the width and font of Label3.
    const QString by = QStringLiteral("BY") + QString(33, QLatin1Char('.')) + QStringLiteral("falke");
    const QString mail = QStringLiteral("eMail") + QString(12, QLatin1Char('.')) + QStringLiteral("falke@example.org");
    const QString web = QStringLiteral("RELASES") + QString(5, QLatin1Char('.')) + QStringLiteral("example.org/tarnok");
    return title + QLatin1Char(' ') + by + QLatin1Char(' ') + mail + QLatin1Char(' ') + web;
}

Form3::Form3()
    : tk::Form({.caption = "Form3",
                .borderStyle = tk::BorderStyle::None,
                .showInTaskbar = false,
                .startUpPosition = tk::StartUpPosition::CenterScreen,
                .client = {0, 0, 6030, 4230},
                .icon = pictures::Icon})
{
    // Label2 is declared after the title label and covers it, so one handler serves the whole
    // strip.
    Label2.MouseDown = [this](auto...) { startDrag(); };
    buttons::Wire(Image1, Label4, buttons::Size::Small, [this] { tk::Unload(*this); });
}

void Form3::Load()
{
    gfx->PolyTrans(picback, *this);
    gfx->SetCurrentRate(255);
}

void Form3::startDrag() { gfx->MoveForm(*this); }
