/*
 * Loads pictures from the resources built into the binary, registering those resources before the
 * first load.
 */
#include "editor/Pictures.h"

#include <QString>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void registerPictures() { Q_INIT_RESOURCE(assets); }

namespace pictures {

tk::Picture Load(const char* path)
{
    // A static local is initialized once, so later calls skip the registration.
    static const bool registered = (registerPictures(), true);
    (void)registered;
    return tk::LoadPicture(QString::fromLatin1(path));
}

} // namespace pictures
