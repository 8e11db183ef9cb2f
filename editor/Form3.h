#pragma once
// The About window: the credits on the skinned panel.
#include "editor/Pictures.h"
#include "platform/autonew.h"
#include "platform/forms.h"
#include "skin/cGfX.h"

// The credits: four items joined by single blanks, each filling one line of
// the label, so that the label shows them as four lines.
QString Credits();

class Form3 final : public tk::Form {
public:
    Form3();
    void Load() override;

    tk::AutoNew<cGfX> gfx;

    // Back to front.
    tk::PictureBox picback{*this, {.rect = {0, 0, 6255, 4575}, .picture = pictures::Load(pictures::Background), .tabIndex = 0}};
    tk::Label Label1{picback, {.rect = {120, 120, 1455, 255}, .caption = "About", .font = {"Tahoma", 9}, .tabIndex = 1}};
    tk::Label Label2{picback, {.rect = {0, 0, 5895, 375}, .caption = "", .tabIndex = 2}};
    tk::Label Label3{picback, {.rect = {1440, 600, 2895, 1335}, .caption = Credits(), .font = {"Tahoma", 9.75}, .tabIndex = 3}};
    tk::Image Image1{picback, {.rect = {2400, 3600, 900, 345}, .picture = pictures::Load(pictures::SmallReleased), .stretch = true}};
    tk::Label Label4{picback, {.rect = {2520, 3720, 495, 255}, .caption = "Close", .font = {"Tahoma", 9}, .tabIndex = 4}};

private:
    void startDrag();
};
