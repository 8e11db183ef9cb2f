/*
 * Puts the template block that follows MaxPlayers into the text box, where the build reads it.
 */
#include "editor/Form7.h"

#include "editor/TemplateBlocks.h"

Form7::Form7()
    : tk::Form({.caption = config::Form7Caption, .client = {0, 0, 4800, 3600}}),
      Text1(*this, {.rect = {0, 0, 4695, 3495}, .text = config::Form7Block(), .multiLine = true})
{
}
