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

// Reads the setting from the given INI file, where the line
// "AdminPassSetting=" (in [General], or above every [section] line) is
// followed by the password exactly as written, to the end of the line; a
// value in double quotes is the text between them, \" standing for " and
// \\ for \ there. The file is read as UTF-8, with LF or CR LF line ends.
//  - no such file, or no such key: ok, AdminPassDefault;
//  - the key with an empty value: ok, the empty value;
//  - a file that is there but cannot be read (no permission, not a regular
//    file, not UTF-8) or whose password line cannot be taken exactly as
//    written (the name in other capitals or under another section, a blank
//    before the =, set twice, a stray line or carriage return, a quoted
//    value with another escape): not ok, with a message naming the file,
//    the line and what to write instead.
AdminPassResult ReadAdminPassSetting(const QString& storePath);

} // namespace config
