// The configuration text: template blocks and the builder.
#include "editor/AdminPassSetting.h"
#include "editor/ConfigText.h"
#include "editor/TemplateBlocks.h"
#include "tests/support/blocks.h"
#include "tests/support/fixed_sources.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>

// Readable QStrings in failure messages, cut short for the huge ones.
void PrintTo(const QString& s, std::ostream* os)
{
    // Some tests compare texts of ten million characters, so a failure prints at most 300 of them.
    // A string of exactly 300 is printed whole; one of 301 is cut and followed by its full length.
    constexpr qsizetype Shown = 300;
    *os << '"' << s.left(Shown).toStdString() << '"';
    if (s.size() > Shown)
        *os << "... (" << s.size() << " chars)";
}

namespace {

using config::Block;
using config::Field;
using config::FixedSources;

const QString CrLf = QStringLiteral("\r\n");

// The lines of a text whose every line ends with CR LF, without the ends.
QStringList LinesOf(const QString& text)
{
    // Splits at the pair only, so a lone CR or LF stays inside its line. "a\r\nb\r\n" gives "a",
    // "b" and an empty last piece, which is dropped. If the text does not end with CR LF, the
    // check records a failure and the unfinished last line is dropped all the same.
    QStringList lines = text.split(CrLf);
    EXPECT_TRUE(lines.last().isEmpty()) << "text does not end with CR LF";
    lines.removeLast();
    return lines;
}

// Used in failure messages and also as the answers of RecordingSources, so the literals in
// ReadsEachPieceOnceInTurn must match these strings.
QString BlockName(Block b)
{
    switch (b) {
    case Block::Form4: return QStringLiteral("Form4");
    case Block::Form6: return QStringLiteral("Form6");
    case Block::Form7: return QStringLiteral("Form7");
    case Block::Form8: return QStringLiteral("Form8");
    case Block::Form9: return QStringLiteral("Form9");
    }
    return {};
}

// The text as it should be for the given pieces, laid out the way the
// server's own example file is.
QString Expected(const QString (&v)[5], const QString (&blocks)[5])
{
    return QStringLiteral("# ServerName\r\n"
                          "# Required: Yes\r\n"
                          "# Purpose: Defines the name of the server\r\n"
                          "#          Format - ServerName <name>\r\n")
        + "ServerName " + v[0] + "\r\n\r\n\r\n"
        + blocks[0] + "\r\n"
        + "ServerPort " + v[1] + "\r\n\r\n"
        + blocks[1] + "\r\n"
        + "MaxPlayers " + v[2] + "\r\n\r\n"
        + blocks[2] + "\r\n\r\n"
        + "AdminPort " + v[3] + "\r\n\r\n"
        + blocks[3] + "\r\n"
        + "DefaultRespawnTime " + v[4] + "\r\n\r\n"
        + blocks[4];
}

// Takes the blocks from the same functions the builder's sources may use, so this comparison tests
// the layout and the values, not the wording of the blocks. The wording is held by the block tests
// and by the example file in InitialValues.
QString Expected(const FixedSources& s)
{
    const QString values[5] = {s.serverName, s.serverPort, s.maxPlayers, s.adminPort, s.respawnTime};
    const QString blocks[5] = {config::Form4Block(), config::Form6Block(), config::Form7Block(),
                               config::Form8Block(s.adminPass), config::Form9Block()};
    return Expected(values, blocks);
}

// The committed example of the text with the initial values, as the Script
// window shows it: 189 lines with CR LF ends.
QByteArray ExampleFile()
{
    // The macro must be a string literal, as it is joined to the path at compile time. The file is
    // opened without the Text flag, so its CR LF ends reach the comparison unchanged. A file that
    // does not open is recorded as a failure, since an ASSERT cannot be used in a function that
    // returns a value.
    QFile file(QStringLiteral(TARNOK_SOURCE_DIR "/tests/x/data/script_default.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// Byte for byte; a difference is shown by its first line.
void ExpectSameBytes(const QByteArray& got, const QByteArray& want)
{
    EXPECT_EQ(got.size(), want.size());
    if (got == want)
        return;
    // Splitting at LF leaves the CR on each line, and the lambda spells it out as \r, so a line
    // that differs only in its ending can be told apart in the message.
    const QList<QByteArray> g = got.split('\n'), w = want.split('\n');
    auto shown = [](QByteArray line) { return line.replace('\r', "\\r").toStdString(); };
    for (qsizetype i = 0; i < std::min(g.size(), w.size()); ++i)
        if (g[i] != w[i]) {
            ADD_FAILURE() << "line " << i + 1 << " is [" << shown(g[i]) << "], should be [" << shown(w[i]) << "]";
            return;
        }
    // Reached when the lines both texts have are equal, so one text must simply have more of them.
    ADD_FAILURE() << "the texts differ in their number of lines: " << g.size() << " and " << w.size();
}

// Returns a reference into the given sources, so callers can assign to the field or clear it in
// place. It is valid only as long as those sources live.
QString& ValueOf(FixedSources& s, Field f)
{
    switch (f) {
    case Field::ServerName: return s.serverName;
    case Field::ServerPort: return s.serverPort;
    case Field::MaxPlayers: return s.maxPlayers;
    case Field::AdminPort: return s.adminPort;
    case Field::RespawnTime: return s.respawnTime;
    }
    return s.serverName;
}

// ---------------------------------------------------------------------------
// Template blocks

struct BlockCase {
    Block block;
    const char* caption;
    // Number of CR LF ends, blank lines included. The five blocks add up to 6 + 6 + 37 + 61 + 59 =
    // 169, and the builder's own 20 lines bring the whole text to 189.
    int lines;
    const char* first;
    const char* last;
};

const BlockCase Blocks[] = {
    {Block::Form4, "PORT CONF", 6, "# ServerPort", "#     Must be a numerical value"},
    {Block::Form6, "MaxPlayer", 6, "# MaxPlayers", "#     Must be a numerical value and must not go above 32"},
    {Block::Form7, "SERV01", 37, "# ServerPassword", "#     Must be a numerical value"},
    {Block::Form8, "DEFAULTS", 61, "# AdminPass", "#          Format - DefaultRespawnTime <seconds>"},
    {Block::Form9, "ReST", 59, "# DefaultMapDuration", "RCON unmute 2"},
};

// Checks the properties the assembly depends on: a block ends with one CR LF, has no stray line
// ends and holds none of the five setting lines that the builder writes.
TEST(TemplateBlocks, ShapeOfEachBlock)
{
    // "Name value" with a single blank after the name, as the server reads it.
    const QRegularExpression settingLine(QStringLiteral("^[A-Za-z_]+ \\S.*$"));

    for (const BlockCase& c : Blocks) {
        SCOPED_TRACE(BlockName(c.block).toStdString());
        // The password is passed for whichever block is asked for, though the expected shape is
        // the same table row whatever the block does with it.
        const QString text = config::BlockText(c.block, QLatin1String(config::AdminPassDefault));
        EXPECT_STREQ(config::BlockCaption(c.block), c.caption);

        EXPECT_TRUE(text.endsWith(CrLf));
        EXPECT_FALSE(text.endsWith(CrLf + CrLf)) << "blank last line";
        // The three counts work together: if pairs, CRs and LFs are equally many, each CR and each
        // LF belongs to a pair.
        EXPECT_EQ(text.count(CrLf), c.lines);
        EXPECT_EQ(text.count(QLatin1Char('\r')), c.lines) << "lone CR";
        EXPECT_EQ(text.count(QLatin1Char('\n')), c.lines) << "lone LF";

        for (QChar ch : text) {
            // Printable ASCII only, so a tab or an accented letter fails. This also makes one
            // character one byte in UTF-8, which lets character counts be set against the size of
            // the example file.
            const bool printable = ch.unicode() >= 0x20 && ch.unicode() <= 0x7e;
            EXPECT_TRUE(printable || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                << "character " << int(ch.unicode());
        }

        const QStringList lines = LinesOf(text);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.first(), QLatin1String(c.first));
        EXPECT_EQ(lines.last(), QLatin1String(c.last));
        for (const QString& line : lines) {
            if (line.isEmpty())
                continue;
            // "ASE 1" and "RCON kick 4" pass, while "ASE  1" with two blanks does not. Commented
            // settings such as "#Admin Default lanterns 5" pass through the '#' test.
            EXPECT_TRUE(line.startsWith(QLatin1Char('#')) || settingLine.match(line).hasMatch()) << line.toStdString();
            // The lines with the user's values are the builder's, never a block's.
            for (const char* own : {"ServerName", "ServerPort", "MaxPlayers", "AdminPort", "DefaultRespawnTime"})
                EXPECT_FALSE(line.startsWith(QLatin1String(own))) << line.toStdString();
        }
    }
}

// Lines that matter to the server or are easy to get wrong, by block and
// line number (1-based).
struct LineCase {
    Block block;
    // Counts from 1 within the block, not within the whole text, so the test subtracts 1 before
    // indexing.
    int number;
    const char* text;
};

const LineCase KeyLines[] = {
    {Block::Form4, 4, "#          Format - ServerPort <port>"},
    {Block::Form6, 4, "#          Format - MaxPlayers <players>"},
    {Block::Form7, 5, "#ServerPassword hollowreed"},
    {Block::Form7, 6, ""},
    {Block::Form7, 20, "ASE 1"},
    {Block::Form7, 21, ""},
    {Block::Form7, 22, ""},
    {Block::Form7, 30, "AdminServer 0"},
    {Block::Form7, 31, ""},
    {Block::Form7, 32, "# AdminPort"},
    {Block::Form8, 5, "AdminPass quietharborlamp"},
    {Block::Form8, 14, "AllowAdminShutdown 0"},
    {Block::Form8, 21, "LogFile tarnokserver.log"},
    {Block::Form8, 31, "InstantVoteMapEnabled 0"},
    {Block::Form8, 37, "#          A high value is recommended (over 80%) to prevent voting abuse."},
    {Block::Form8, 39, "InstantVoteMapPercentage 80"},
    {Block::Form8, 48, "InstantVoteMapTimeDelay 90"},
    {Block::Form8, 57, "InstantVoteMapGlobalTimeDelay 60"},
    {Block::Form9, 5, "DefaultMapDuration 600"},
    {Block::Form9, 10, "# Purpose: Defines how long a map can maximally run before the next map is started. "
                       "This is neccessary for"},
    {Block::Form9, 13, "MaxMapDuration 1200"},
    {Block::Form9, 21, "MapNominationEnabled 1"},
    {Block::Form9, 30, "MaxNominationMaps 4"},
    {Block::Form9, 37, "IncludeLastMapInNomination 1"},
    {Block::Form9, 47, "#Admin Default lanterns 5"},
    {Block::Form9, 56, "RCON kick 4"},
};

TEST(TemplateBlocks, KeyLines)
{
    for (const LineCase& c : KeyLines) {
        const QStringList lines = LinesOf(config::BlockText(c.block, QLatin1String(config::AdminPassDefault)));
        // Stops the test before the index below could run past the end of a block that has become
        // shorter.
        ASSERT_LT(c.number - 1, lines.size());
        EXPECT_EQ(lines[c.number - 1], QLatin1String(c.text)) << BlockName(c.block).toStdString() << " line " << c.number;
    }
}

TEST(TemplateBlocks, Form7RepeatsAdminServerCommentBeforeAse)
{
    const QStringList lines = LinesOf(config::Form7Block());
    ASSERT_EQ(lines.size(), 37);
    EXPECT_EQ(lines.mid(6, 7), lines.mid(22, 7)); // lines 7-13 and 23-29
    EXPECT_EQ(lines[6], QLatin1String("# AdminServer"));
    EXPECT_EQ(lines[12], QLatin1String("#     REMEMBER TO CHANGE THE ADMIN PASSWORD!"));
    EXPECT_EQ(lines[13], QLatin1String("# ASE"));
}

TEST(TemplateBlocks, Form8RunsIntoRespawnComment)
{
    const QStringList lines = LinesOf(config::Form8Block(QLatin1String(config::AdminPassDefault)));
    const qsizetype at = lines.indexOf(QLatin1String("InstantVoteMapGlobalTimeDelay 60"));
    // indexOf gives -1 when the line is missing, so both bounds are checked before the next line
    // is read. The comment must follow at once, with no blank line, because the setting it
    // describes is written by the builder after the block.
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, lines.size());
    EXPECT_EQ(lines[at + 1], QLatin1String("# DefaultRespawnTime"));
}

TEST(TemplateBlocks, Form8CarriesAdminPassOnLineFiveOnly)
{
    const QStringList base = LinesOf(config::Form8Block(QLatin1String(config::AdminPassDefault)));
    // Empty, ordinary, with blanks at both ends, and 1 << 20 = 1,048,576 characters long: the
    // password must be neither trimmed nor cut.
    const QString passes[] = {QString(), QStringLiteral("other"), QStringLiteral(" spaced "), QString(1 << 20, QLatin1Char('p'))};
    for (const QString& pass : passes) {
        QStringList lines = LinesOf(config::Form8Block(pass));
        ASSERT_EQ(lines.size(), 61);
        EXPECT_EQ(lines[4], QLatin1String("AdminPass ") + pass);
        // With the one expected difference put back, comparing the whole lists shows that the
        // other 60 lines did not change.
        lines[4] = base[4];
        EXPECT_EQ(lines, base);
    }
}

// ---------------------------------------------------------------------------
// Assembly

TEST(ConfigText, InitialValues)
{
    FixedSources s;
    const QString text = config::AssembleConfigText(s);
    EXPECT_EQ(text, Expected(s));

    const QStringList lines = LinesOf(text);
    EXPECT_EQ(lines.size(), 189);
    EXPECT_EQ(text.count(QLatin1Char('\n')), 189);
    EXPECT_EQ(text.count(QLatin1Char('\r')), 189);

    // The text is the sum of its pieces plus 207 fixed characters: 113 for the four opening
    // comment lines and 94 for the setting names, their blanks and the line ends around them. A
    // change to the layout in the builder changes this number.
    qsizetype pieces = 0;
    for (Block b : config::AllBlocks)
        pieces += s.block(b).size();
    for (const QString& v : {s.serverName, s.serverPort, s.maxPlayers, s.adminPort, s.respawnTime})
        pieces += v.size();
    EXPECT_EQ(text.size(), 207 + pieces);

    EXPECT_TRUE(text.startsWith(QLatin1String("# ServerName\r\n")));
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\nRCON unmute 2\r\n")));
    EXPECT_EQ(lines[4], QLatin1String("ServerName Utilitled Tarnok Server"));
    EXPECT_EQ(lines[14], QLatin1String("ServerPort 22003"));
    EXPECT_EQ(lines[23], QLatin1String("MaxPlayers 16"));
    EXPECT_EQ(lines[64], QLatin1String("AdminPort 44003"));
    EXPECT_EQ(lines[70], QLatin1String("AdminPass quietharborlamp"));
    EXPECT_EQ(lines[128], QLatin1String("DefaultRespawnTime 0"));

    // The only comparison here with a text that does not come from the block functions, so it also
    // catches a change in a block that Expected would follow.
    const QByteArray file = ExampleFile();
    ASSERT_EQ(file.size(), 5847);
    ExpectSameBytes(text.toUtf8(), file);
}

// Where each field's line is in the text (0-based), and its name.
struct FieldLine {
    Field field;
    // Holds while no value contains a line break and the blocks keep their line counts. For
    // example, the players line is 14 + 1 + 1 + 6 + 1 = 23: the port line, a blank, the six lines
    // of Form6 and another blank.
    int index;
    const char* prefix;
};

const FieldLine FieldLines[] = {
    {Field::ServerName, 4, "ServerName "},  {Field::ServerPort, 14, "ServerPort "},
    {Field::MaxPlayers, 23, "MaxPlayers "}, {Field::AdminPort, 64, "AdminPort "},
    {Field::RespawnTime, 128, "DefaultRespawnTime "},
};

TEST(ConfigText, ValuesGoInAsTyped)
{
    // The builder must neither check nor rewrite a value. "%1" would show up if values went
    // through QString::arg, and "ServerPort 1" must stay part of its line. None holds a line
    // break, so the count of 189 lines stands.
    const QString values[] = {
        QString(),                        // the line ends after its blank
        QStringLiteral("  padded  "),     // blanks kept on both sides
        QStringLiteral(" "),
        QStringLiteral("#"),              // not taken for a comment
        QStringLiteral("abc"),            // letters in a number field
        QStringLiteral("99"),             // above the 32 players the comment allows
        QStringLiteral("-1"),
        QStringLiteral("65536"),
        QStringLiteral("\"quoted\" \\ %1"),
        QStringLiteral("ServerPort 1"),
    };
    for (const FieldLine& f : FieldLines) {
        for (const QString& value : values) {
            SCOPED_TRACE(std::string(f.prefix) + "[" + value.toStdString() + "]");
            // Fresh sources for each value, so only the field under test differs from the initial
            // values.
            FixedSources s;
            ValueOf(s, f.field) = value;
            const QString text = config::AssembleConfigText(s);
            EXPECT_EQ(text, Expected(s));
            const QStringList lines = LinesOf(text);
            ASSERT_EQ(lines.size(), 189);
            EXPECT_EQ(lines[f.index], QLatin1String(f.prefix) + value);
        }
    }
}

TEST(ConfigText, AllFieldsEmpty)
{
    FixedSources s;
    // Clears the five fields only; the admin password is not among them and keeps its initial
    // value, as in the example file.
    for (const FieldLine& f : FieldLines)
        ValueOf(s, f.field).clear();
    const QString text = config::AssembleConfigText(s);
    const QStringList lines = LinesOf(text);
    ASSERT_EQ(lines.size(), 189);
    for (const FieldLine& f : FieldLines) {
        EXPECT_EQ(lines[f.index], QLatin1String(f.prefix));
        EXPECT_TRUE(lines[f.index + 1].isEmpty());
    }

    // The example file with the values taken off the five setting lines.
    QByteArray expected = ExampleFile();
    const std::pair<const char*, const char*> settings[] = {
        {"ServerName ", "Utilitled Tarnok Server"}, {"ServerPort ", "22003"}, {"MaxPlayers ", "16"},
        {"AdminPort ", "44003"},                    {"DefaultRespawnTime ", "0"},
    };
    qsizetype removed = 0;
    for (const auto& [name, value] : settings) {
        // The line ends on both sides tie the match to a whole line, so the same name inside a
        // comment is not touched. The leading one can be required because none of these settings
        // is on the first line.
        const QByteArray full = "\r\n" + QByteArray(name) + value + "\r\n";
        ASSERT_EQ(expected.count(full), 1) << name;
        expected.replace(full, "\r\n" + QByteArray(name) + "\r\n");
        removed += qsizetype(qstrlen(value));
    }
    // 23 + 5 + 2 + 5 + 1 characters, which leaves 5847 - 36 = 5811 bytes.
    EXPECT_EQ(removed, 36);
    EXPECT_EQ(expected.size(), 5847 - removed);
    ExpectSameBytes(text.toUtf8(), expected);
}

TEST(ConfigText, HugeValue)
{
    FixedSources base;
    const QString baseText = config::AssembleConfigText(base);

    FixedSources s;
    s.serverName = QString(10 * 1024 * 1024, QLatin1Char('n'));
    const QString text = config::AssembleConfigText(s);
    // The size follows from swapping one value: 5847 - 23 + 10,485,760 = 10,491,584 characters.
    EXPECT_EQ(text.size(), baseText.size() - base.serverName.size() + s.serverName.size());
    EXPECT_EQ(text, Expected(s));
}

// Records every read, and answers with a piece naming what was read, so the
// text shows where each answer went.
class RecordingSources final : public config::ConfigSources {
public:
    QStringList reads;

    QString field(Field which) override
    {
        // The number is the enumerator's own value, so the test below also expects the fields to
        // be numbered 1 to 5 in the order they are read.
        const QString name = QStringLiteral("field %1").arg(int(which));
        reads << name;
        return QLatin1Char('<') + name + QLatin1Char('>');
    }

    QString block(Block which) override
    {
        reads << BlockName(which);
        // Ends with CR LF like a real block, because the builder relies on the block to close its
        // last line. The field answer above has none, as the builder ends that line itself.
        return QLatin1Char('<') + BlockName(which) + QLatin1String(">\r\n");
    }
};

TEST(ConfigText, ReadsEachPieceOnceInTurn)
{
    RecordingSources s;
    const QString text = config::AssembleConfigText(s);
    // Comparing the whole list catches a piece that is skipped, read twice or read out of turn.
    // The text check after it shows that each answer also landed in its own place.
    EXPECT_EQ(s.reads, (QStringList{"field 1", "Form4", "field 2", "Form6", "field 3", "Form7", "field 4", "Form8",
                                    "field 5", "Form9"}));

    const QString values[5] = {"<field 1>", "<field 2>", "<field 3>", "<field 4>", "<field 5>"};
    const QString blocks[5] = {"<Form4>\r\n", "<Form6>\r\n", "<Form7>\r\n", "<Form8>\r\n", "<Form9>\r\n"};
    EXPECT_EQ(text, Expected(values, blocks));
}

TEST(ConfigText, RebuildsReplaceRatherThanGrow)
{
    FixedSources s;
    const QString first = config::AssembleConfigText(s);
    EXPECT_EQ(config::AssembleConfigText(s), first);

    s.serverName = QStringLiteral("Second");
    const QString second = config::AssembleConfigText(s);
    EXPECT_EQ(second, Expected(s));
    EXPECT_FALSE(second.contains(QLatin1String("Utilitled")));
    // "Second" has 6 characters in place of 23, so the text shrinks from 5847 to 5830. Text left
    // over from the first build would make it longer.
    EXPECT_EQ(second.size(), first.size() - qsizetype(qstrlen("Utilitled Tarnok Server")) + 6);

    s.serverName = FixedSources{}.serverName;
    // Going back to the initial name must give the first text again, so nothing of the second
    // build may linger.
    EXPECT_EQ(config::AssembleConfigText(s), first);
}

TEST(ConfigText, NewPasswordChangesOnlyItsLine)
{
    FixedSources s;
    const QStringList before = LinesOf(config::AssembleConfigText(s));
    s.adminPass = QStringLiteral("changed");
    QStringList after = LinesOf(config::AssembleConfigText(s));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[70], QLatin1String("AdminPass changed"));
    after[70] = before[70];
    EXPECT_EQ(after, before);
}

} // namespace
