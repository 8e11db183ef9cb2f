// Arbitrary bytes as the five field values and the admin password: the text
// always has its fixed frame, with every value exactly where its line is.
#include "editor/ConfigText.h"
#include "tests/support/fixed_sources.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// Splits the input at 0xFF bytes into up to six UTF-16 strings (pairs of
// bytes, so any code unit can appear, lone surrogates and NULs included).
QString piece(const std::uint8_t*& data, const std::uint8_t* end)
{
    QString out;
    while (data < end && *data != 0xFF) {
        const std::uint8_t lo = *data++;
        const std::uint8_t hi = data < end && *data != 0xFF ? *data++ : 0;
        out.append(QChar(char16_t(lo | (hi << 8))));
    }
    if (data < end)
        ++data;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t* p = data;
    const std::uint8_t* end = data + size;
    config::FixedSources s;
    s.serverName = piece(p, end);
    s.serverPort = piece(p, end);
    s.maxPlayers = piece(p, end);
    s.adminPort = piece(p, end);
    s.respawnTime = piece(p, end);
    s.adminPass = piece(p, end);

    const QString text = config::AssembleConfigText(s);
    const QString crlf = QStringLiteral("\r\n");
    const QString b4 = config::Form4Block(), b6 = config::Form6Block(), b7 = config::Form7Block(),
                  b8 = config::Form8Block(s.adminPass), b9 = config::Form9Block();

    require(text.size() == 207 + b4.size() + b6.size() + b7.size() + b8.size() + b9.size() + s.serverName.size() +
                               s.serverPort.size() + s.maxPlayers.size() + s.adminPort.size() + s.respawnTime.size());
    require(text.startsWith(QStringLiteral("# ServerName\r\n")));
    require(text.endsWith(QStringLiteral("RCON unmute 2\r\n")));

    // Walk the text piece by piece: each value stands right after its name.
    qsizetype at = QStringLiteral("# ServerName\r\n# Required: Yes\r\n# Purpose: Defines the name of the server\r\n"
                                  "#          Format - ServerName <name>\r\n").size();
    auto expect = [&](const QString& what) {
        require(QStringView(text).mid(at, what.size()) == what);
        at += what.size();
    };
    expect(QStringLiteral("ServerName ") + s.serverName + crlf + crlf + crlf);
    expect(b4 + crlf);
    expect(QStringLiteral("ServerPort ") + s.serverPort + crlf + crlf);
    expect(b6 + crlf);
    expect(QStringLiteral("MaxPlayers ") + s.maxPlayers + crlf + crlf);
    expect(b7 + crlf + crlf);
    expect(QStringLiteral("AdminPort ") + s.adminPort + crlf + crlf);
    expect(b8 + crlf);
    expect(QStringLiteral("DefaultRespawnTime ") + s.respawnTime + crlf + crlf);
    expect(b9);
    require(at == text.size());
    return 0;
}
