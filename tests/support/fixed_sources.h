#pragma once
// Builder sources held as plain values, for the tests, the fuzz target and
// the benchmarks: by default the main window's initial field values and the
// default admin password.
#include "editor/AdminPassSetting.h"
#include "editor/ConfigText.h"
#include "editor/TemplateBlocks.h"

#include <QString>

namespace config {

struct FixedSources final : ConfigSources {
    QString serverName = QStringLiteral("Utilitled Tarnok Server");
    QString serverPort = QStringLiteral("22003");
    QString maxPlayers = QStringLiteral("16");
    QString adminPort = QStringLiteral("44003");
    QString respawnTime = QStringLiteral("0");
    QString adminPass = QLatin1String(AdminPassDefault);

    QString field(Field which) override
    {
        switch (which) {
        case Field::ServerName: return serverName;
        case Field::ServerPort: return serverPort;
        case Field::MaxPlayers: return maxPlayers;
        case Field::AdminPort: return adminPort;
        case Field::RespawnTime: return respawnTime;
        }
        return {};
    }

    QString block(Block which) override { return BlockText(which, adminPass); }
};

} // namespace config
