#include "editor/Form10.h"

#include "editor/Form5.h"
#include "editor/PictureButton.h"

Form10::Form10()
    : tk::Form({.caption = "Form10",
                .borderStyle = tk::BorderStyle::None,
                .showInTaskbar = false,
                .startUpPosition = tk::StartUpPosition::CenterScreen,
                .client = {0, 0, 6030, 4305},
                .icon = pictures::Icon})
{
    Label1.MouseDown = [this](auto...) { startDrag(); };
    Label2.MouseDown = [this](auto...) { startDrag(); };
    buttons::Wire(Image1, Label3, buttons::Size::Small, [this] { tk::Unload(*this); });
    tk::TabOrder(picback, Text1);
}

void Form10::Load()
{
    gfx->PolyTrans(picback, *this);
    gfx->SetCurrentRate(255);
    Text1.setText(tk::the<Form5>().Text1.Text());
    // The hints promise Ctrl+A and Ctrl+C: they work as soon as the window
    // is up, with no click into the text first.
    Text1.SetFocus();
}

void Form10::startDrag() { gfx->MoveForm(*this); }
