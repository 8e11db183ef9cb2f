#pragma once
// The start-up window: a maximized black backdrop that owns the main window.
#include "editor/Pictures.h"
#include "platform/forms.h"

class Form11 final : public tk::Form {
public:
    Form11();
    void Load() override;
    void Resize() override;

    tk::Image Image1{*this, {.rect = {480, 480, 15360, 11520}, .picture = pictures::Load(pictures::Backdrop), .stretch = false}};
};
