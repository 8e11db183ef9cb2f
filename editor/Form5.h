#pragma once
// The output buffer: a hidden window whose text box holds the text of the
// latest build until the Script window copies it. Never shown.
#include "platform/forms.h"

class Form5 final : public tk::Form {
public:
    Form5();

    tk::TextBox Text1{*this, {.rect = {0, 0, 4695, 3495}, .text = "", .multiLine = true}};
};
