#pragma once
// AdminPassSetting: the Remote Admin password written into the AdminPass line
// of the configuration text.
//
// It lives in the user's own settings store, an INI file found by QSettings
// for organization "tarnok", application "tarnok-config", user scope (on
// Linux ~/.config/tarnok/tarnok-config.conf), key AdminPassSetting in
// [General]. The tool only reads it, afresh at every build, and never writes
// the file.
//
// The password is handed to the caller and nowhere else: it is not logged,
// and no error message contains it.
#include <QString>

namespace config {

inline constexpr const char* AdminPassDefault = "quietharborlamp";
inline constexpr const char* AdminPassKey = "AdminPassSetting";

struct AdminPassResult {
    bool ok = false;
    QString value; // the password, when ok
    QString error; // what went wrong, for the user, when not ok
};

// The store's file as QSettings resolves it for this user.
QString AdminPassStorePath();

// Reads the setting from the user's store.
AdminPassResult ReadAdminPassSetting();

// Reads the setting from the given INI file:
//  - no such file, or no such key: ok, AdminPassDefault;
//  - the key with an empty value: ok, the empty value;
//  - a file that is there but cannot be read (no permission, not a regular
//    file, broken format) or a value that is not plain text: not ok, with a
//    message naming the file and the problem.
AdminPassResult ReadAdminPassSetting(const QString& storePath);

} // namespace config
