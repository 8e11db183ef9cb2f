/*
 * Wires the main window's mouse handlers and prepares its skin when it loads. Presses on the title
 * strip move the window, and the three picture buttons end the program, open the About window or
 * run a build.
 */
#include "editor/Form1.h"

#include "editor/BuildConfigText.h"
#include "editor/Form10.h"
#include "editor/Form3.h"
#include "editor/PictureButton.h"

Form1::Form1()
    : tk::Form({.caption = "Form1",
                .borderStyle = tk::BorderStyle::None,
                .backColor = QColor(192, 192, 192),
                .showInTaskbar = false,
                .startUpPosition = tk::StartUpPosition::CenterScreen,
                .client = {0, 0, 5970, 4260},
                .icon = pictures::Icon})
{
    // Every mouse button and shift state acts alike: no handler reads its arguments.
    Label2.MouseDown = [this](auto...) { startDrag(); };
    // Label1 lies inside the strip that Label2 covers, so both start the drag and it does not
    // matter which one takes the press.
    Label1.MouseDown = [this](auto...) { startDrag(); };
    buttons::Wire(Image1, Label3, buttons::Size::Small, [] { tk::End(); });
    buttons::Wire(Image2, Label4, buttons::Size::Small, [] { tk::the<Form3>().Show(tk::vbModal); });
    buttons::Wire(Image8, Label10, buttons::Size::Wide, [] {
        // A failed build has already told the user why, so the Script window opens only on success
        // and does not present an older text as new.
        if (BuildConfigText())
            tk::the<Form10>().Show(tk::vbModal);
    });

    // Runs by rising tabIndex, from 1 for Text6 to 6 for Text1; keep this list and the header's
    // numbers in step.
    tk::TabOrder(picback, Text6, Text5, Text4, Text3, Text2, Text1);
}

tk::TextBoxDesign Form1::field(At at, const char* text, short tabIndex)
{
    return {.rect = {at.left, at.top, 1455, 285},
            .text = text,
            .backColor = QColor(255, 255, 255),
            .font = {"Tahoma", 9},
            .alignment = tk::Alignment::Center,
            .borderStyle = tk::BorderStyle::None,
            .tabIndex = tabIndex};
}

void Form1::Load()
{
    gfx->PolyTrans(picback, *this);
    gfx->SetCurrentRate(255);
}

void Form1::startDrag() { gfx->MoveForm(*this); }
