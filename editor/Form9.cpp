/*
 * Puts the block that ends the configuration text into the text box, where the build reads it.
 */
#include "editor/Form9.h"

#include "editor/TemplateBlocks.h"

Form9::Form9()
    : tk::Form({.caption = config::Form9Caption, .client = {0, 0, 4800, 3600}}),
      Text1(*this, {.rect = {0, 0, 4695, 3495}, .text = config::Form9Block(), .multiLine = true})
{
}
