#pragma once
// The frame store: a hidden window whose image controls hold the button
// frames. Buttons show these very picture objects; nothing is copied per press.
#include "editor/Pictures.h"
#include "platform/forms.h"

class Form2 final : public tk::Form {
public:
    Form2();

    tk::Image Image4{*this, {.rect = {600, 1080, 1500, 345}, .picture = pictures::Load(pictures::WidePressed)}};
    tk::Image Image3{*this, {.rect = {600, 1560, 1500, 345}, .picture = pictures::Load(pictures::WideReleased)}};
    tk::Image Image2{*this, {.rect = {480, 2160, 900, 345}, .picture = pictures::Load(pictures::SmallReleased)}};
    tk::Image Image1{*this, {.rect = {480, 2640, 900, 345}, .picture = pictures::Load(pictures::SmallPressed)}};
};
