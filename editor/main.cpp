/*
 * Starts the tool; Form11 loads in a callback because widgets need Run's application object first.
 */
#include "editor/Form11.h"

int main(int argc, char** argv)
{
    return tk::Run(argc, argv, []() -> tk::Form& { return tk::the<Form11>(); });
}
