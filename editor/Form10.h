/*
 * Lays out the window that opens after a successful build. Form10::Load copies Form5's text into
 * Text1 and gives it the focus, so the window shows a copy taken at loading. The Close button
 * unloads the window.
 */
#pragma once
// The Script window: shows the text of the latest build, read-only, for
// selecting and copying.
#include "editor/Pictures.h"
#include "platform/autonew.h"
#include "platform/forms.h"
#include "skin/cGfX.h"

class Form10 final : public tk::Form {
public:
    Form10();
    void Load() override;

    tk::AutoNew<cGfX> gfx;

    // Back to front.
    tk::PictureBox picback{*this, {.rect = {0, 0, 6255, 4575}, .picture = pictures::Load(pictures::Background), .tabIndex = 0}};
    // Declared before Label1, so the title lies in front of this strip; both labels start a drag.
    tk::Label Label2{picback, {.rect = {0, 0, 5895, 375}, .caption = "", .tabIndex = 1}};
    tk::Label Label1{picback, {.rect = {120, 120, 1455, 255}, .caption = "Script", .font = {"Tahoma", 9}, .tabIndex = 2}};
    tk::Image Image1{picback, {.rect = {2400, 3720, 900, 345}, .picture = pictures::Load(pictures::SmallReleased), .stretch = true}};
    tk::Label Label3{picback, {.rect = {2520, 3840, 495, 255}, .caption = "Close", .font = {"Tahoma", 9}, .tabIndex = 4}};
    tk::Label INF{picback, {.rect = {240, 3600, 1335, 255}, .caption = "Strg+C - Copy", .font = {"Tahoma", 9}, .tabIndex = 5}};
    tk::Label INF2{picback, {.rect = {240, 3840, 1575, 255}, .caption = "Strg+A - Select All", .font = {"Tahoma", 9}, .tabIndex = 6}};
    // The design text is only a placeholder, since Load overwrites it. The box is locked against
    // typing, which keeps the shown script equal to the buffer it came from.
    tk::TextBox Text1{picback, {.rect = {120, 480, 5535, 3015}, .text = "<!Script>\r\n", .multiLine = true, .locked = true,
                                .foreColor = QColor(0, 0, 255), .font = {"Tahoma", 9}, .tabIndex = 3}};

private:
    void startDrag();
};
