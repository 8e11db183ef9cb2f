/*
 * Puts the template block that follows ServerPort into the text box, where the build reads it.
 */
#include "editor/Form6.h"

#include "editor/TemplateBlocks.h"

Form6::Form6()
    : tk::Form({.caption = config::Form6Caption, .client = {0, 0, 4800, 3600}}),
      Text1(*this, {.rect = {0, 0, 4695, 3495}, .text = config::Form6Block(), .multiLine = true})
{
}
