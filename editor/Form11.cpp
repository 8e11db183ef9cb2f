/*
 * Keeps the backdrop picture as large as its window and, on loading, opens the main window
 * modeless with this window as its owner.
 */
#include "editor/Form11.h"

#include "editor/Form1.h"

Form11::Form11()
    : tk::Form({.caption = ToolTitle,
                .borderStyle = tk::BorderStyle::None,
                .windowState = tk::WindowState::Maximized,
                .backColor = QColor(0, 0, 0),
                .showInTaskbar = false,
                .startUpPosition = tk::StartUpPosition::CenterScreen,
                .client = {0, 0, 11655, 8790},
                .icon = pictures::Icon})
{
}

void Form11::Load()
{
    Image1.setWidth(Width());
    Image1.setHeight(Height());
    tk::the<Form1>().Show(tk::vbModeless, this);
}

void Form11::Resize()
{
    // Repeats the sizing done in Load, so the picture control follows later size changes.
    Image1.setWidth(Width());
    Image1.setHeight(Height());
}
