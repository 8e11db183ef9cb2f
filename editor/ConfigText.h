#pragma once
// Builds the server configuration text from the five field values of the
// main window and the five template blocks.
//
// The values go in exactly as typed: nothing is trimmed, checked, converted,
// escaped or quoted. Lines end with CR LF.
#include "editor/TemplateBlocks.h"

#include <QString>

namespace config {

// The main window's fields, by their number (the author field, the sixth,
// is not part of the text).
enum class Field : int {
    ServerName = 1,
    ServerPort = 2,
    MaxPlayers = 3,
    AdminPort = 4,
    RespawnTime = 5,
};

// Where the builder gets its pieces. AssembleConfigText reads each field and
// each block exactly once, when its turn comes, in this order:
//   ServerName, Form4, ServerPort, Form6, MaxPlayers, Form7,
//   AdminPort, Form8, RespawnTime, Form9.
class ConfigSources {
public:
    virtual ~ConfigSources();
    virtual QString field(Field which) = 0;
    virtual QString block(Block which) = 0;
};

QString AssembleConfigText(ConfigSources& sources);

} // namespace config
