/*
 * Puts the template block that follows ServerName into the text box, where the build reads it.
 */
#include "editor/Form4.h"

#include "editor/TemplateBlocks.h"

Form4::Form4()
    : tk::Form({.caption = config::Form4Caption, .client = {0, 0, 4800, 3600}}),
      Text1(*this, {.rect = {0, 0, 4695, 3495}, .text = config::Form4Block(), .multiLine = true})
{
}
