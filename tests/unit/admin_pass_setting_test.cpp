// AdminPassSetting: where the admin password comes from, and how a settings
// file typed by hand is read.
#include "editor/AdminPassSetting.h"
#include "editor/TemplateBlocks.h"
#include "unprivileged.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Readable QStrings in failure messages, cut short for the huge ones.
void PrintTo(const QString& s, std::ostream* os)
{
    // A string of exactly 200 characters still prints whole. The megabyte password, 1048579
    // characters long, prints its first 200 and then its full length.
    constexpr qsizetype Shown = 200;
    *os << '"' << s.left(Shown).toStdString() << '"';
    if (s.size() > Shown)
        *os << "... (" << s.size() << " chars)";
}

namespace {

// Collects whatever Qt or we log, to prove the password never shows up.
QStringList* g_logged = nullptr;

// Qt takes a plain function as message handler, so the running test's list is reached through
// g_logged. Messages arriving while that is null are dropped, and none are passed on to the
// handler that was there before.
void CollectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_logged)
        *g_logged << message;
}

// Each test gets its own temporary folder, with the store two levels below it. Neither the tarnok
// folder nor the file exists until a test makes them, so a test that writes nothing sees a user
// without a store.
class AdminPassStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Set before the handler goes in, so that the first message it receives already has a list
        // to land in.
        g_logged = &logged;
        previousHandler = qInstallMessageHandler(CollectMessage);
    }

    void TearDown() override
    {
        // The handler goes back before the list is read, so nothing can be appended while the loop
        // walks it. The pointer is cleared because logged dies with this fixture object.
        qInstallMessageHandler(previousHandler);
        g_logged = nullptr;
        for (const QString& message : logged)
            EXPECT_FALSE(message.contains(QLatin1String(Secret))) << message.toStdString();
        // Gives the folder its owner rights back in case a test stopped while they were withdrawn;
        // without them QTemporaryDir could not clear it away. Where the folder was not created the
        // call fails, and its result is ignored on purpose of that.
        QFile::setPermissions(QFileInfo(path).path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
    }

    // Replaces the whole store, creating its folder on first use. The QFile closes on return, so a
    // Read() after it sees all the bytes. A failed ASSERT leaves just this helper: the calling
    // test goes on, with the failure recorded.
    void Write(const QByteArray& content) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    config::AdminPassResult Read() const { return config::ReadAdminPassSetting(path); }

    // An error must name the file and what is wrong, and keep the password
    // to itself.
    void ExpectError(const config::AdminPassResult& r, const QString& problem,
                     const QStringList& secrets = {QLatin1String(Secret)}) const
    {
        EXPECT_FALSE(r.ok);
        // A refused setting must not hand back a partly read password that a caller could use by
        // mistake.
        EXPECT_TRUE(r.value.isEmpty());
        EXPECT_TRUE(r.error.contains(QDir::toNativeSeparators(path))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(problem)) << r.error.toStdString();
        // Callers whose file splits the password pass its pieces: a message quoting one half would
        // not contain the whole and would slip past the default list.
        for (const QString& secret : secrets)
            EXPECT_FALSE(r.error.contains(secret)) << r.error.toStdString();
    }

    static constexpr const char* Secret = "s3cretHarbor";

    QTemporaryDir dir;
    // Must stay declared after dir: members are initialised in order of declaration, and this
    // initialiser calls dir.
    QString path = dir.filePath(QStringLiteral("tarnok/tarnok-config.conf"));
    QStringList logged;
    // Stays null if SetUp stops early. TearDown runs even then, and installing a null handler
    // gives Qt its default one.
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(AdminPassStore, MissingStoreGivesDefaultAndWritesNothing)
{
    const config::AdminPassResult r = Read();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, QLatin1String("quietharborlamp"));
    EXPECT_FALSE(QFileInfo::exists(path));
    // The folder is checked as well, since a read that created just the folder would pass the line
    // above.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path()));
}

// Every password reaches the AdminPass line exactly as it was written after
// "AdminPassSetting=", to the end of its line; a value in double quotes, as
// the format always allowed, keeps its meaning.
TEST_F(AdminPassStore, PasswordIsTakenAsWritten)
{
    // 1048576 letters, then a semicolon, a hash and a backslash. The special characters come last
    // so that a value cut short, or a tail taken for a comment, makes the comparison fail.
    const QString megabyte = QString(1 << 20, QLatin1Char('k')) + QStringLiteral(";#\\");
    struct Case {
        const char* name;
        // Raw bytes, so a case can hold line ends, a byte order mark or UTF-8 sequences just as
        // they would lie on disk; password is the decoded text expected from them.
        QByteArray file;
        QString password;
    } const cases[] = {
        {"plain", "[General]\nAdminPassSetting=s3cretHarbor\n", "s3cretHarbor"},
        {"no section line", "AdminPassSetting=s3cretHarbor\n", "s3cretHarbor"},
        {"semicolon, backslash, hash", "[General]\nAdminPassSetting=se;cret\\q #1\n", "se;cret\\q #1"},
        {"starts with a semicolon", "[General]\nAdminPassSetting=;rest\n", ";rest"},
        {"starts with a hash", "[General]\nAdminPassSetting=#rest\n", "#rest"},
        {"backslash escapes stay", "[General]\nAdminPassSetting=a\\tb\\\\c\\\n", "a\\tb\\\\c\\"},
        {"a double quote inside", "[General]\nAdminPassSetting=pa\"ss\n", "pa\"ss"},
        {"a double quote at one end", "[General]\nAdminPassSetting=\"pass\n", "\"pass"},
        {"equals signs", "[General]\nAdminPassSetting==a=b=\n", "=a=b="},
        {"a tab", "[General]\nAdminPassSetting=a\tb\t\n", "a\tb\t"},
        {"blanks at both ends", "[General]\nAdminPassSetting=  two words  \n", "  two words  "},
        {"a comma", "[General]\nAdminPassSetting=one,two\n", "one,two"},
        {"non-ASCII", "[General]\nAdminPassSetting=P\xc3\xa4ssw\xc3\xb6rt\xe2\x82\xac\xf0\x9f\x94\x91\n",
         QStringLiteral(u"Pässwört€\U0001F511")},
        {"empty", "[General]\nAdminPassSetting=\n", ""},
        {"empty in quotes", "[General]\nAdminPassSetting=\"\"\n", ""},
        {"quoted with a comma", "[General]\nAdminPassSetting=\"a, b\"\n", "a, b"},
        {"quoted with blanks at the ends", "[General]\nAdminPassSetting=\" spaced \"\n", " spaced "},
        {"quoted with its two escapes", "[General]\nAdminPassSetting=\"\\\"q\\\" \\\\o/\"\n", "\"q\" \\o/"},
        {"a lone double quote", "[General]\nAdminPassSetting=\"\n", "\""},
        {"CR LF line ends", "[General]\r\nAdminPassSetting=crlf end\r\n", "crlf end"},
        {"no line end at the end", "[General]\nAdminPassSetting=last", "last"},
        {"indented", "[General]\n  AdminPassSetting=x y\n", "x y"},
        {"byte order mark", "\xef\xbb\xbf[General]\nAdminPassSetting=bom\n", "bom"},
        {"LF ends the password", "[General]\nAdminPassSetting=ab\nother=cd\n", "ab"},
        {"other settings and comments around it",
         "; mine\n[General]\nother=1\n# note\nAdminPassSetting=v\n[Other]\nAdminPassSettingX=2\nx=3\n", "v"},
        {"the section heading with blanks", "[ General ]\nAdminPassSetting=v\n", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file);
        const config::AdminPassResult r = Read();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.value, c.password);
        if (r.ok) {
            // The line ends on both sides pin the password down exactly. An empty one must give
            // "AdminPass " with its blank and then CR LF, and one that starts with two blanks must
            // show three after the name.
            EXPECT_TRUE(config::Form8Block(r.value).contains(QStringLiteral("\r\nAdminPass ") + c.password +
                                                             QStringLiteral("\r\n")));
        }
    }
    SCOPED_TRACE("a megabyte");
    Write("[General]\nAdminPassSetting=" + megabyte.toUtf8() + "\n");
    const config::AdminPassResult r = Read();
    EXPECT_TRUE(r.ok) << r.error.left(200).toStdString();
    EXPECT_EQ(r.value, megabyte);
}

// Where the password cannot be taken exactly as written, nothing is guessed:
// the message names the file and the line and says what to write.
TEST_F(AdminPassStore, PasswordThatCannotBeTakenExactlyIsRefused)
{
    struct Case {
        const char* name;
        QByteArray file;
        const char* says;
    } const cases[] = {
        {"a CR inside", "[General]\nAdminPassSetting=s3cret\rHarbor\n", "line 2: it holds a carriage return"},
        {"old CR line ends", "[General]\rAdminPassSetting=s3cretHarbor\r", "line 1: it holds a carriage return"},
        {"the password runs on to the next line", "[General]\nAdminPassSetting=s3cret\nHarbor\n",
         "line 3: it is neither a name=value line"},
        {"a blank before =", "[General]\nAdminPassSetting =s3cretHarbor\n", "line 2: write AdminPassSetting= with no blank"},
        {"the name in other capitals", "[General]\nadminpasssetting=s3cretHarbor\n", "line 2: write the name as AdminPassSetting"},
        {"under another section", "[Server]\nAdminPassSetting=s3cretHarbor\n", "line 2: AdminPassSetting belongs under [General]"},
        {"set twice", "[General]\nAdminPassSetting=s3cretHarbor\n\nAdminPassSetting=s3cretHarbor\n",
         "line 4: AdminPassSetting is set a second time (first on line 2)"},
        {"quoted, another escape", "[General]\nAdminPassSetting=\"s3cret\\tHarbor\"\n", "line 2: inside double quotes"},
        {"quoted, a bare quote inside", "[General]\nAdminPassSetting=\"s3cret\"Harbor\"\n", "line 2: inside double quotes"},
        {"quoted, a backslash at the end", "[General]\nAdminPassSetting=\"s3cretHarbor\\\"\n", "line 2: inside double quotes"},
        {"a section line left open", "[General\nAdminPassSetting=s3cretHarbor\n", "line 1: a [section] line must end with ]"},
        {"not UTF-8", "[General]\nAdminPassSetting=s3cretHarbor\xff\n", "it is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file);
        // Looks for both halves, because some of these files break the password in the middle.
        ExpectError(Read(), QString::fromUtf8(c.says), {QStringLiteral("s3cret"), QStringLiteral("Harbor")});
    }
}

TEST_F(AdminPassStore, NoPasswordLineGivesTheDefault)
{
    for (const QByteArray& file : {QByteArray(""), QByteArray("\n\n"), QByteArray("[General]\nOther=1\n"),
                                   QByteArray("; AdminPassSetting=commented out\n"),
                                   QByteArray("[General]\nAdminPassSettingOld=x\n")}) {
        SCOPED_TRACE(file.toStdString());
        Write(file);
        const config::AdminPassResult r = Read();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        // A file without the setting counts like an absent store. That differs from a line with
        // nothing after the equals sign, which sets an empty password.
        EXPECT_EQ(r.value, QLatin1String("quietharborlamp"));
    }
}

// QSettings notices a changed file by its size and modification time; the
// reading here must not depend on either: a user's edit of the same size
// at the same second still counts.
TEST_F(AdminPassStore, ReadAfreshEachTime)
{
    Write("[General]\nAdminPassSetting=first\n");
    EXPECT_EQ(Read().value, QLatin1String("first"));
    // Taken before the second write, to be put back after it. "first" and "again" both have five
    // letters, so size and time then match the earlier file and the content alone differs.
    const QDateTime stamp = QFileInfo(path).lastModified();
    Write("[General]\nAdminPassSetting=again\n");
    {
        QFile file(path);
        // ReadWrite opens the file without emptying it, which WriteOnly by itself would do.
        // setFileTime needs an open file, and the enclosing block closes it before the next read.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Read().value, QLatin1String("again"));
    Write("[General]\nAdminPassSetting=\n");
    // The line is there but empty, so the value is empty; the default returns once the file itself
    // is gone, as the last check shows.
    EXPECT_EQ(Read().value, QString());
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(Read().value, QLatin1String("quietharborlamp"));
}

TEST_F(AdminPassStore, DirectoryInPlaceOfFile)
{
    // Makes a directory under the store's own file name, so the path exists but has no text to
    // read.
    ASSERT_TRUE(QDir().mkpath(path));
    ExpectError(Read(), QStringLiteral("not a regular file"));
}

// A store out of the user's reach is an error, never the default: neither
// a file without read permission nor one in a folder that may not be
// searched. As root this runs as an unprivileged user.
TEST_F(AdminPassStore, UnreadableStore)
{
    const QString folder = QFileInfo(path).path();
    // The owner bits serve a run as an ordinary user, the bits for others a reader who does not
    // own the files.
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;
    struct Case {
        const char* name;
        QFileDevice::Permissions file;
        // Read and write without the execute bit: names in the folder may be listed, but nothing
        // in it can be opened, even though the file itself is readable.
        QFileDevice::Permissions folder;
    } const cases[] = {
        {"a file without read permission", QFileDevice::WriteOwner, everyone},
        {"a folder that may not be searched", everyone, QFileDevice::ReadOwner | QFileDevice::WriteOwner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(QByteArray("[General]\nAdminPassSetting=") + Secret + "\n");
        // The unprivileged reader must get as far as the folder.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), everyone));
        // The file comes before its folder: once the folder loses its search permission, an
        // ordinary user can no longer reach the file to change it.
        ASSERT_TRUE(QFile::setPermissions(path, c.file));
        ASSERT_TRUE(QFile::setPermissions(folder, c.folder));
        unprivileged::Run([this] { ExpectError(Read(), QStringLiteral("cannot be read")); });
        // Undone in the opposite order, folder first, for the same reason. The next round's
        // Write() needs both open again.
        ASSERT_TRUE(QFile::setPermissions(folder, everyone));
        ASSERT_TRUE(QFile::setPermissions(path, everyone));
    }
}

TEST(AdminPassStorePath, UserScopeFile)
{
    // Checks the form of the path and opens nothing. The part before the ending depends on the
    // user's environment, so it need only be absolute.
    const QString path = config::AdminPassStorePath();
    EXPECT_TRUE(QFileInfo(path).isAbsolute()) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QLatin1String("/tarnok/tarnok-config.conf"))) << path.toStdString();
}

} // namespace
