/*
 * Creates the output buffer's window, whose text box stays empty until a build succeeds.
 */
#include "editor/Form5.h"

Form5::Form5() : tk::Form({.caption = "WRITE", .client = {0, 0, 4800, 3600}}) {}
