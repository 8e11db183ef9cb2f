/*
 * Fills the text box with the block that follows AdminPort, using the default password until a
 * build sets the current one.
 */
#include "editor/Form8.h"

#include "editor/AdminPassSetting.h"
#include "editor/TemplateBlocks.h"

Form8::Form8()
    : tk::Form({.caption = config::Form8Caption, .client = {0, 0, 4800, 3600}}),
      Text1(*this, {.rect = {0, 0, 4695, 3495}, .text = config::Form8Block(QString::fromLatin1(config::AdminPassDefault)), .multiLine = true})
{
}
