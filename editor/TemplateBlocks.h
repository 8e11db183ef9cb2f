#pragma once
// The five comment blocks of the server configuration, each held by one of
// the hidden windows Form4, Form6, Form7, Form8 and Form9.
//
// Every line of a block ends with CR LF, the last one too; the text is
// printable ASCII. The blocks carry no value the user types in: the builder
// (ConfigText.h) puts the settings lines between them.
#include <QString>

namespace config {

enum class Block { Form4, Form6, Form7, Form8, Form9 };

// Captions of the windows that hold the blocks.
inline constexpr const char* Form4Caption = "PORT CONF";
inline constexpr const char* Form6Caption = "MaxPlayer";
inline constexpr const char* Form7Caption = "SERV01";
inline constexpr const char* Form8Caption = "DEFAULTS";
inline constexpr const char* Form9Caption = "ReST";

QString Form4Block(); // ServerPort comment
QString Form6Block(); // MaxPlayers comment
QString Form7Block(); // ServerPassword, ASE, AdminServer, AdminPort comment
QString Form9Block(); // map rotation, Admin and RCON

// AdminPass, admin shutdown, log file, instant vote map and the
// DefaultRespawnTime comment. Its fifth line is "AdminPass " + adminPass.
QString Form8Block(const QString& adminPass);

// Any block by name; adminPass is only used for Form8.
QString BlockText(Block which, const QString& adminPass);

} // namespace config
