/*
 * Builds the fixed text blocks of the server configuration as CR LF strings. JoinCrLf turns a list
 * of lines into one QString, and a function-local static keeps the result, so Form4, Form6, Form7
 * and Form9 are assembled once, on first use, and then handed out as copies. Form8 is put together
 * anew at each call, because the admin password sits in its middle; only the halves around it are
 * kept. BlockText picks a block by its enum value. No call has to come before another, as each
 * static fills itself when first needed.
 */
#include "editor/TemplateBlocks.h"

#include <initializer_list>

namespace config {
namespace {

// One entry per line, written without its line end; "" is a blank line.
using Lines = std::initializer_list<const char*>;

// Works in two passes, first adding up the final length, then appending, so that the text grows
// without reallocating. For the lines "# LogFile" and "" the size is 9 + 2 + 0 + 2 = 13. An empty
// list gives an empty string. The entries are copied into the result, so the list need not outlive
// the call.
QString JoinCrLf(Lines lines)
{
    qsizetype size = 0;
    // Counting bytes is enough here: QLatin1String below turns each byte into exactly one QChar. A
    // non-ASCII character stored as UTF-8 would come out as several wrong ones, so keep the
    // entries ASCII.
    for (const char* line : lines)
        size += qsizetype(qstrlen(line)) + 2;
    QString text;
    text.reserve(size);
    for (const char* line : lines) {
        text += QLatin1String(line);
        // Added after the last line too, so whatever is appended to a block starts on a line of
        // its own.
        text += QLatin1String("\r\n");
    }
    return text;
}

const QString& Form4Text()
{
    // Built at the first call and kept until the program exits, which is what makes returning a
    // reference valid. The language runs this initialisation once even if several threads arrive
    // together.
    static const QString text = JoinCrLf({
        "# ServerPort",
        "# Required: Yes",
        "# Purpose: Defines the port for players to connect on",
        "#          Format - ServerPort <port>",
        "# Notes:",
        "#     Must be a numerical value",
    });
    return text;
}

const QString& Form6Text()
{
    // Like the ServerPort block, this ends on a comment line and holds no MaxPlayers line itself;
    // the setting has to follow the block directly to sit under its comment.
    static const QString text = JoinCrLf({
        "# MaxPlayers",
        "# Required: Yes",
        "# Purpose: Defines the max players that can connect to the server",
        "#          Format - MaxPlayers <players>",
        "# Notes:",
        "#     Must be a numerical value and must not go above 32",
    });
    return text;
}

// The AdminServer comment appears twice in this block: once without its
// setting line, directly before ASE, and once with it.
const QString& Form7Text()
{
    // Apart from blank lines, only "ASE 1" and "AdminServer 0" lack a leading "#"; the
    // ServerPassword line is a commented-out sample. The block ends with the AdminPort comment, so
    // the AdminPort setting belongs right after it.
    static const QString text = JoinCrLf({
        "# ServerPassword",
        "# Required: No (Yes if server should be passworded)",
        "# Purpose: Defines the server password",
        "#          Format - ServerPassword <password>",
        "#ServerPassword hollowreed",
        "",
        "# AdminServer",
        "# Required: No",
        "# Purpose: Defines whether the server should enable Remote Admin",
        "#          Format - AdminServer <1/0>",
        "# Notes:",
        "#     Set to 1 to enable, anything else to disable",
        "#     REMEMBER TO CHANGE THE ADMIN PASSWORD!",
        "# ASE",
        "# Required: No",
        "# Purpose: Defines whether the server should report to the All Seeing Eye (can be seen in the Server Browser)",
        "#          Format - ASE <on/off>",
        "# Notes:",
        "#     Set to 1 to enable, anything else to disable",
        "ASE 1",
        "",
        "",
        "# AdminServer",
        "# Required: No",
        "# Purpose: Defines whether the server should enable Remote Admin",
        "#          Format - AdminServer <1/0>",
        "# Notes:",
        "#     Set to 1 to enable, anything else to disable",
        "#     REMEMBER TO CHANGE THE ADMIN PASSWORD!",
        "AdminServer 0",
        "",
        "# AdminPort",
        "# Required: Yes (if AdminServer is enabled)",
        "# Purpose: Defines the port for Remote Admins to connect on",
        "#          Format - AdminPort <port>",
        "# Notes:",
        "#     Must be a numerical value",
    });
    return text;
}

// Form8 is one block split at its AdminPass line, which carries the
// current setting: the lines before it, then the lines after it.
const QString& Form8Head()
{
    // Exactly four entries, which makes the AdminPass line the fifth of the block, as the header
    // promises. Adding or removing one here moves that line.
    static const QString text = JoinCrLf({
        "# AdminPass",
        "# Required: Yes (if AdminServer is enabled)",
        "# Purpose: Defines the Remote Admin password",
        "#          Format - AdminPass <password>",
    });
    return text;
}

// The trailing blank separates the name from the value, so Form8Block adds none.
constexpr const char* AdminPassLinePrefix = "AdminPass ";

const QString& Form8Tail()
{
    // The two empty entries at the start are blank lines after the AdminPass line, not the end of
    // that line; Form8Block writes that itself. The last entries are the DefaultRespawnTime
    // comment, with its setting left to follow the block.
    static const QString text = JoinCrLf({
        "",
        "",
        "# AllowAdminShutdown",
        "# Required: No",
        "# Purpose: Defines whether the server can be shutdown from Remote Admin",
        "#          Format - AllowAdminShutdown <on/off>",
        "# Notes:",
        "#     Set to 1 to enable, anything else to disable",
        "AllowAdminShutdown 0",
        "",
        "",
        "# LogFile",
        "# Required: No",
        "# Purpose: Defines the file which the server log should be written to",
        "#          Format - LogFile <file>",
        "LogFile tarnokserver.log",
        "",
        "",
        "# InstantVoteMapEnabled",
        "# Required: No (defaults to 0)",
        "# Purpose: Defines whether instant map voting is enabled/disabled",
        "#          Format - InstantVoteMapEnabled <1/0>",
        "# Notes:",
        "#     Due to heavy abuse of this feature in previous releases, we recommend that",
        "#     you disable this.",
        "InstantVoteMapEnabled 0",
        "",
        "",
        "# InstantVoteMapPercentage",
        "# Required: No",
        "# Purpose: Defines the percentage of votes needed for a map vote to pass.",
        "#          A high value is recommended (over 80%) to prevent voting abuse.",
        "#          Format - InstantVoteMapPercentage <0-100>",
        "InstantVoteMapPercentage 80",
        "",
        "",
        "# InstantVoteMapTimeDelay",
        "# Required: No",
        "# Purpose: Defines how long a player must wait before they can vote for a new instant map change",
        "#          Format - InstantVoteMapTimeDelay <seconds>",
        "# Notes:",
        "#     This does not take effect if there are 2 or less players in the server",
        "InstantVoteMapTimeDelay 90",
        "",
        "",
        "# InstantVoteMapGlobalTimeDelay",
        "# Required: No",
        "# Purpose: Defines the minimum time between instant map-change votes on the server.",
        "#          Format - InstantVoteMapGlobalTimeDelay <seconds>",
        "# Notes:",
        "#     This does not take effect if there are 2 or less players in the server",
        "InstantVoteMapGlobalTimeDelay 60",
        "# DefaultRespawnTime",
        "# Required: No (defaults to 10 seconds)",
        "# Purpose: Defines what respawn time to use if none is specified in the map",
        "#          Format - DefaultRespawnTime <seconds>",
    });
    return text;
}

const QString& Form9Text()
{
    // Unlike the other blocks, this one ends with setting lines, the RCON levels, so no value has
    // to follow it to complete a comment.
    static const QString text = JoinCrLf({
        "# DefaultMapDuration",
        "# Required: No (defaults to 600 seconds which is 10 minutes)",
        "# Purpose: Defines what map duration to use if none is specified in the map.",
        "#          Format - DefaultMapDuration <seconds>",
        "DefaultMapDuration 600",
        "",
        "",
        "# MaxMapDuration",
        "# Required: No (defaults to 1200 seconds which is 20 minutes)",
        "# Purpose: Defines how long a map can maximally run before the next map is started. This is neccessary for",
        "#          maps with dynamic respawn when instant vote map change is disabled.",
        "#          Format - MaxMapDuration <seconds>",
        "MaxMapDuration 1200",
        "",
        "",
        "# MapNominationEnabled",
        "# Required: No (defaults to 1)",
        "# Purpose: Defines whether the server will use map nomination votes between maps to decide the next map to play.",
        "#          If this is set to 0, the server will pick a random map instead. This is recommended rather than instant votes.",
        "#          Format - MapNominationEnabled <1/0>",
        "MapNominationEnabled 1",
        "",
        "",
        "# MaxNominationMaps",
        "# Required: No (defaults to 4)",
        "# Purpose: Defines how many random maps that will be picked during a map election between maps.",
        "#          Format - MaxNominationMaps <2-8>",
        "# Notes:",
        "#     Range for this value is 2 to 8.",
        "MaxNominationMaps 4",
        "",
        "",
        "# IncludeLastMapInNomination",
        "# Required: No (defaults to 1)",
        "# Purpose: Defines whether the server should put the last map played in the nomination for the next map to play.",
        "#          Format - IncludeLastMapInNomination <1/0>",
        "IncludeLastMapInNomination 1",
        "",
        "",
        "# Admin",
        "# Required: No",
        "# Purpose: Defines all the people in-server who can rcon_login to admin",
        "#          Format - Admin <name> <password> <admin-level>",
        "# Notes:",
        "#     admin-level must not go above 5",
        "#     Names and passwords are case sensitive",
        "#Admin Default lanterns 5",
        "",
        "",
        "# RCON",
        "# Required: No",
        "# Purpose: Defines the admin level for <command>. If this is not specified it is defaulted",
        "#          Format - RCON <command> <admin-level>",
        "# Notes:",
        "#     <admin-level> must be between 1 and 5. If it is invalid, the level is defaulted",
        "RCON kick 4",
        "RCON ban 4",
        "RCON mute 2",
        "RCON unmute 2",
    });
    return text;
}

} // namespace

// These return by value from the kept texts. QString shares its data until written to, so a call
// copies no characters, and a caller that changes its copy leaves the kept text alone.
QString Form4Block() { return Form4Text(); }
QString Form6Block() { return Form6Text(); }
QString Form7Block() { return Form7Text(); }
QString Form9Block() { return Form9Text(); }

// Inserts adminPass unchanged between the two halves. With "abc" the middle line is "AdminPass
// abc" and CR LF, 10 + 3 + 2 = 15 characters; with an empty password it is the prefix alone,
// trailing blank included. The layout by line number holds as long as adminPass contains no line
// break.
QString Form8Block(const QString& adminPass)
{
    const QString& head = Form8Head();
    const QString& tail = Form8Tail();
    const QLatin1String prefix(AdminPassLinePrefix);
    QString text;
    // The exact final length; the 2 is the CR LF after the password.
    text.reserve(head.size() + prefix.size() + adminPass.size() + 2 + tail.size());
    text += head;
    text += prefix;
    text += adminPass;
    // Without this, the first blank line of the tail would be used up as the end of the AdminPass
    // line.
    text += QLatin1String("\r\n");
    text += tail;
    return text;
}

QString BlockText(Block which, const QString& adminPass)
{
    // There is no default case, so compilers that check switches over enums can warn when a new
    // Block value is not handled here.
    switch (which) {
    case Block::Form4: return Form4Block();
    case Block::Form6: return Form6Block();
    case Block::Form7: return Form7Block();
    case Block::Form8: return Form8Block(adminPass);
    case Block::Form9: return Form9Block();
    }
    // Reached only with a value outside the enumerators, for instance one cast from an integer;
    // the result is then a null QString, which is also empty.
    return {};
}

} // namespace config
