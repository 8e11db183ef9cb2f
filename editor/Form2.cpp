/*
 * Sets up the window that stores the button frames; the header's member initializers load the
 * pictures.
 */
#include "editor/Form2.h"

Form2::Form2()
    : tk::Form({.caption = "FRAMES",
                .borderStyle = tk::BorderStyle::FixedSingle,
                .showInTaskbar = false,
                .startUpPosition = tk::StartUpPosition::WindowsDefault,
                .client = {0, 0, 6150, 3660},
                .icon = pictures::Icon})
{
}
