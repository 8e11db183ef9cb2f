#pragma once
// A hidden window that holds one template block of the configuration text as
// the text of its text box. Never shown.
#include "platform/forms.h"

class Form6 final : public tk::Form {
public:
    Form6();

    tk::TextBox Text1;
};
