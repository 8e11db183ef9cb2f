#include "editor/Form1.h"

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
    Label1.MouseDown = [this](auto...) { startDrag(); };
    Image1.MouseUp = [this](auto...) { closeAction(); };
    Label3.MouseUp = [this](auto...) { closeAction(); };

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

void Form1::closeAction() { tk::End(); }
