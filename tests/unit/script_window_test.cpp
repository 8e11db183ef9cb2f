// The Erstellen action and the Script window: the build into the output
// buffer, the window that shows it read-only, and the admin password store
// read at every build.
#include "editor/AdminPassSetting.h"
#include "editor/Form1.h"
#include "editor/Form10.h"
#include "editor/Form4.h"
#include "editor/Form5.h"
#include "editor/Form6.h"
#include "editor/Form7.h"
#include "editor/Form8.h"
#include "editor/Form9.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <unistd.h>

// Readable QStrings in failure messages, cut short for the long ones.
void PrintTo(const QString& s, std::ostream* os)
{
    constexpr qsizetype Shown = 300;
    *os << '"' << s.left(Shown).toStdString() << '"';
    if (s.size() > Shown)
        *os << "... (" << s.size() << " chars)";
}

#include "editor_fixture.h"
#include "unprivileged.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Answers every message box that comes up while it lives with OK, and keeps
// what it said.
class MessageBoxes final : public QObject {
public:
    MessageBoxes() { qApp->installEventFilter(this); }
    ~MessageBoxes() override { qApp->removeEventFilter(this); }

    QStringList texts;
    QStringList titles;
    QList<QMessageBox::Icon> icons;
    QList<QWidget*> parents; // the window each box stood in front of

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(object)) {
                texts << box->text();
                titles << box->windowTitle();
                icons << box->icon();
                parents << box->parentWidget();
                QTimer::singleShot(0, box, [box] {
                    if (box->isVisible())
                        box->accept();
                });
            }
        }
        return false;
    }
};

// The lines of a text whose every line ends with CR LF, without the ends.
QStringList LinesOf(const QString& text)
{
    QStringList lines = text.split(CrLf);
    EXPECT_TRUE(lines.last().isEmpty()) << "the text does not end with CR LF";
    lines.removeLast();
    return lines;
}

// What the Script window showed of one build.
struct Shown {
    QString text;     // Form10.Text1.Text() at the time
    QString document; // what its box displays
};

// Runs the Erstellen action with a click on the given control of the main
// window and returns what the Script window showed, if it came up.
std::optional<Shown> Erstellen(tk::Control& control)
{
    std::optional<Shown> shown;
    fixture::WhileUp<Form10> script([&](Form10& w) {
        shown = Shown{w.Text1.Text(), static_cast<QPlainTextEdit*>(w.Text1.widget())->toPlainText()};
    });
    QTest::mouseClick(control.widget(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(script.shown, shown ? 1 : 0);
    return shown;
}

QString Build()
{
    const std::optional<Shown> shown = Erstellen(tk::the<Form1>().Label10);
    EXPECT_TRUE(shown) << "the Script window did not come up";
    return shown ? shown->text : QString();
}

// Set when a build and Close do not leave the process running: the tests
// that close the Script window in this process could end the run as if it
// had passed, so they stand down.
bool closeEndsTheTool = false;

class ScriptWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture::SetUpWindows(); }

    void SetUp() override
    {
        if (closeEndsTheTool)
            GTEST_SKIP() << "a build and Close ended the process";
        // Every build reads the store: never the user's own.
        storePath_ = config::AdminPassStorePath();
        ASSERT_TRUE(storePath_.startsWith(fixture::TestSettingsDir() + QLatin1Char('/'))) << storePath_.toStdString();
        ClearStore();
    }
    void TearDown() override
    {
        tk::UnloadAll();
        ClearStore();
        if (!boxesExpected_) {
            EXPECT_EQ(unexpected_.texts, QStringList()) << "a message box came up";
        }
    }

    void ClearStore()
    {
        if (storePath_.isEmpty())
            return; // SetUp stood down before it was known
        QFile(storePath_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(storePath_);
        QDir().rmdir(storePath_); // the store made a directory, empty
        ASSERT_FALSE(QFileInfo::exists(storePath_));
    }

    // As a user types it: the password right after the =, to the line end.
    void WritePassword(const QString& password)
    {
        WriteStore("[General]\nAdminPassSetting=" + password.toUtf8() + "\n");
    }

    void WriteStore(const QByteArray& content)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(storePath_).path()));
        QFile file(storePath_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QString storePath_;
    MessageBoxes unexpected_; // answers a box no test waits for, so that none hangs
    bool boxesExpected_ = false;
};

// Runs first, in a child process.
class ScriptWindowDeathTest : public ScriptWindow {};

// A build and Close leave the tool running: the round trip happens in a
// child process that then reports it lived on.
TEST_F(ScriptWindowDeathTest, CloseNeverEndsTheTool)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int Survived = 42;
    EXPECT_EXIT(
        {
            const std::optional<Shown> shown = Erstellen(tk::the<Form1>().Label10);
            std::fflush(nullptr);
            ::_exit(shown && !tk::IsLoaded<Form10>() ? Survived : 1);
        },
        ::testing::ExitedWithCode(Survived), "");
    closeEndsTheTool = HasFailure();
}

TEST_F(ScriptWindow, ErstellenShowsTheBufferInAModalScriptWindow)
{
    Form1& main = tk::the<Form1>();
    const QRegion outline = main.widget()->mask();
    ASSERT_FALSE(outline.isEmpty());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_FALSE(tk::IsLoaded<Form5>());
    EXPECT_FALSE(tk::IsLoaded<Form4>() || tk::IsLoaded<Form6>() || tk::IsLoaded<Form7>() || tk::IsLoaded<Form8>() ||
                 tk::IsLoaded<Form9>())
        << "the template windows load at the first build";

    for (tk::Control* trigger : std::initializer_list<tk::Control*>{&main.Label10, &main.Image8}) {
        SCOPED_TRACE(trigger == &main.Image8 ? "Image8" : "Label10");
        int inside = 0;
        fixture::WhileUp<Form10> script([&](Form10& w) {
            ++inside;
            ASSERT_TRUE(tk::IsLoaded<Form5>());
            Form5& buffer = tk::the<Form5>();
            EXPECT_EQ(buffer.Caption(), QStringLiteral("WRITE"));
            EXPECT_FALSE(buffer.Visible());
            EXPECT_FALSE(buffer.Text1.Text().isEmpty());
            EXPECT_EQ(w.Text1.Text(), buffer.Text1.Text());
            const QString document = static_cast<QPlainTextEdit*>(w.Text1.widget())->toPlainText();
            EXPECT_EQ(document, QString(buffer.Text1.Text()).replace(CrLf, QStringLiteral("\n")));
            EXPECT_FALSE(document.contains(QStringLiteral("<!Script>")));
            EXPECT_TRUE(w.Text1.multiLine());
            EXPECT_TRUE(w.Text1.locked());

            const tk::Form* templates[] = {&tk::the<Form4>(), &tk::the<Form6>(), &tk::the<Form7>(),
                                           &tk::the<Form8>(), &tk::the<Form9>()};
            for (const tk::Form* t : templates)
                EXPECT_FALSE(t->Visible()) << t->Caption().toStdString();

            EXPECT_TRUE(w.Visible());
            EXPECT_TRUE(w.widget()->isModal());
            EXPECT_EQ(w.widget()->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(w.widget()->size(), QSize(415, 306));
            EXPECT_EQ(w.widget()->mask(), outline) << "the outline of the same panel as the main window";
            EXPECT_TRUE(w.gfx.created());
            EXPECT_EQ(w.gfx->CurrentRate, 255);
            EXPECT_EQ(w.widget()->focusWidget(), w.Text1.widget())
                << "the text has the focus: Ctrl+A and Ctrl+C work with no click first";
            EXPECT_EQ(w.widget()->pos(), QPoint((screen.width() - 415) / 2, (screen.height() - 306) / 2));
        });
        QTest::mouseClick(trigger->widget(), Qt::LeftButton);
        EXPECT_EQ(script.shown, 1);
        EXPECT_EQ(inside, 1);
        EXPECT_FALSE(tk::IsLoaded<Form10>()) << "Close unloads the Script window";
        EXPECT_TRUE(tk::IsLoaded<Form4>() && tk::IsLoaded<Form6>() && tk::IsLoaded<Form7>() &&
                    tk::IsLoaded<Form8>() && tk::IsLoaded<Form9>() && tk::IsLoaded<Form5>())
            << "the template windows and the buffer stay loaded";
    }
}

TEST_F(ScriptWindow, TextWithTheInitialValues)
{
    const QString text = Build();
    EXPECT_EQ(text.count(CrLf), 189);
    EXPECT_EQ(text.count(QLatin1Char('\n')), 189) << "no line end but CR LF";
    EXPECT_EQ(text.count(QLatin1Char('\r')), 189) << "no line end but CR LF";
    EXPECT_TRUE(text.startsWith(QStringLiteral("# ServerName\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("RCON unmute 2\r\n")));
    const QStringList lines = LinesOf(text);
    for (const char* line : {"ServerName Utilitled Tarnok Server", "ServerPort 22003", "MaxPlayers 16",
                             "AdminPort 44003", "DefaultRespawnTime 0", "AdminPass quietharborlamp"})
        EXPECT_EQ(lines.count(QString::fromLatin1(line)), 1) << line;
    QFile expected(QStringLiteral(TARNOK_SOURCE_DIR "/tests/x/data/script_default.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.toUtf8(), expected.readAll()) << "the text a user copies with the initial values";
    EXPECT_EQ(Build(), text) << "a second build gives the same text";
}

// A field changed before the build shows its new value on its own line, and
// nothing else changes; the author field does not go into the text.
TEST_F(ScriptWindow, FieldChangedBeforeTheBuildShowsItsNewValue)
{
    const QStringList initial = LinesOf(Build());
    Form1& f = tk::the<Form1>();
    struct Case {
        tk::TextBox* box;
        const char* line;  // in the text with the initial values
        const char* value; // typed in
        const char* shows; // the line with the new value
    };
    const Case cases[] = {
        {&f.Text1, "ServerName Utilitled Tarnok Server", "  Mein Server # 2 ", "ServerName   Mein Server # 2 "},
        {&f.Text2, "ServerPort 22003", "27015", "ServerPort 27015"},
        {&f.Text3, "MaxPlayers 16", "", "MaxPlayers "},
        {&f.Text4, "AdminPort 44003", "44004", "AdminPort 44004"},
        {&f.Text5, "DefaultRespawnTime 0", "-5", "DefaultRespawnTime -5"},
        {&f.Text6, nullptr, "Someone Else", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QString before = c.box->Text();
        c.box->setText(QString::fromLatin1(c.value));
        QStringList expected = initial;
        if (c.line) {
            ASSERT_EQ(expected.count(QString::fromLatin1(c.line)), 1);
            expected.replace(expected.indexOf(QString::fromLatin1(c.line)), QString::fromLatin1(c.shows));
        }
        EXPECT_EQ(LinesOf(Build()), expected);
        c.box->setText(before);
    }
}

TEST_F(ScriptWindow, ScriptTextCannotBeEdited)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    int inside = 0;
    fixture::WhileUp<Form10> script([&](Form10& w) {
        ++inside;
        const QString built = tk::the<Form5>().Text1.Text();
        auto* box = static_cast<QPlainTextEdit*>(w.Text1.widget());
        const QString document = box->toPlainText();
        QApplication::setActiveWindow(w.widget());
        box->setFocus();

        clipboard->setText(QStringLiteral("PASTED"));
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        const Key keys[] = {{Qt::Key_X, Qt::NoModifier},         {Qt::Key_Backspace, Qt::NoModifier},
                            {Qt::Key_Delete, Qt::NoModifier},    {Qt::Key_Return, Qt::NoModifier},
                            {Qt::Key_Tab, Qt::NoModifier},       {Qt::Key_V, Qt::ControlModifier},
                            {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_X, Qt::ControlModifier},
                            {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_Z, Qt::ControlModifier}};
        // At the start, in the middle of a line, and over a selection of all.
        for (int position : {0, 5, -1}) {
            QTextCursor cursor = box->textCursor();
            if (position < 0)
                cursor.select(QTextCursor::Document);
            else
                cursor.setPosition(position);
            box->setTextCursor(cursor);
            for (const Key& k : keys) {
                QTest::keyClick(box, k.key, k.modifiers);
                EXPECT_EQ(w.Text1.Text(), built) << "key " << k.key << " at " << position;
                EXPECT_EQ(box->toPlainText(), document) << "key " << k.key << " at " << position;
            }
            QTest::keyClicks(box, QStringLiteral("typed"));
            EXPECT_EQ(w.Text1.Text(), built) << "typing at " << position;
        }
        box->cut();
        box->paste();
        EXPECT_EQ(w.Text1.Text(), built);

        clipboard->clear();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), built) << "the whole text, with CR LF line ends";
    });
    QTest::mouseClick(tk::the<Form1>().Label10.widget(), Qt::LeftButton);
    EXPECT_EQ(inside, 1);
}

// Each build opens a fresh Script window, centred on the screen wherever
// the last one was moved to.
TEST_F(ScriptWindow, CloseUnloadsAndTheNextBuildOpensAFreshCentredWindow)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centred((screen.width() - 415) / 2, (screen.height() - 306) / 2);
    std::vector<QPoint> at;
    fixture::WhileUp<Form10> script([&](Form10& w) {
        at.push_back(w.widget()->pos());
        w.widget()->move(7, 11);
        EXPECT_EQ(w.Text1.Text(), tk::the<Form5>().Text1.Text());
        if (at.size() == 2) // the second one is closed with its image
            QTest::mouseClick(w.Image1.widget(), Qt::LeftButton);
    });
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(tk::the<Form1>().Image8.widget(), Qt::LeftButton);
        EXPECT_FALSE(tk::IsLoaded<Form10>());
    }
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], centred);
    EXPECT_EQ(at[1], centred);
}

// A store that cannot be used stops the build with a warning that names no
// password, in front of the main window; the buffer keeps the text of the
// last build.
TEST_F(ScriptWindow, UnreadableStoreStopsTheBuild)
{
    boxesExpected_ = true;
    const QString previous = QStringLiteral("Pv7qLx2Tn");
    struct Case {
        const char* name;
        std::function<void()> breakStore;
        QStringList passwords; // what must not show in the message
        bool asOrdinaryUser = false; // root would read it anyway
    };
    const Case cases[] = {
        {"a directory", [&] { ASSERT_TRUE(QDir().mkpath(storePath_)); }, {}},
        {"a password line that cannot be taken as written",
         [&] { WriteStore("[General]\nAdminPassSetting =Kq4Zr8w\n"); },
         {QStringLiteral("Kq4Zr8w")}},
        {"a file without read permission",
         [&] {
             WriteStore("[General]\nAdminPassSetting=Jd5Wc9s\n");
             ASSERT_TRUE(QFile(storePath_).setPermissions(QFile::WriteOwner));
         },
         {QStringLiteral("Jd5Wc9s")},
         true},
    };
    auto expectRefused = [&](const Case& c, const QString& built) {
        MessageBoxes boxes;
        const std::optional<Shown> shown = Erstellen(tk::the<Form1>().Label10);
        EXPECT_FALSE(shown) << "the Script window came up";
        EXPECT_FALSE(tk::IsLoaded<Form10>());
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.titles[0], QString::fromLatin1(ToolTitle));
        EXPECT_EQ(boxes.icons[0], QMessageBox::Warning);
        EXPECT_TRUE(boxes.texts[0].contains(QDir::toNativeSeparators(storePath_))) << boxes.texts[0].toStdString();
        const QStringList passwords = QStringList(c.passwords) << previous << QLatin1String(config::AdminPassDefault);
        for (const QString& password : passwords)
            EXPECT_FALSE(boxes.texts[0].contains(password)) << password.toStdString();
        EXPECT_EQ(tk::the<Form5>().Text1.Text(), built) << "the buffer keeps the last build";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStore();
        WritePassword(previous);
        const QString built = Build();
        ASSERT_TRUE(LinesOf(built).contains(QStringLiteral("AdminPass ") + previous));
        ClearStore();
        c.breakStore();
        if (!c.asOrdinaryUser) {
            expectRefused(c, built);
            continue;
        }
        // An ordinary user must reach the store's folder.
        for (QString dir = QFileInfo(storePath_).path(); dir.startsWith(fixture::TestSettingsDir());
             dir = QFileInfo(dir).path())
            ASSERT_TRUE(QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
        unprivileged::Run([&] { expectRefused(c, built); });
    }
}

TEST_F(ScriptWindow, ChangedPasswordShowsOnTheNextBuild)
{
    const QStringList initial = LinesOf(Build());
    ASSERT_EQ(initial.count(QStringLiteral("AdminPass quietharborlamp")), 1);
    const int line = int(initial.indexOf(QStringLiteral("AdminPass quietharborlamp")));
    for (const char* password :
         {"n3w-pass", "two words", "comma,inside", "", "quietharborlamp2", "se;cret\\q #1", " both ends\t "}) {
        SCOPED_TRACE(password);
        WritePassword(QString::fromLatin1(password));
        QStringList expected = initial;
        expected[line] = QStringLiteral("AdminPass ") + QString::fromLatin1(password);
        EXPECT_EQ(LinesOf(Build()), expected);
    }
    ClearStore();
    EXPECT_EQ(LinesOf(Build()), initial) << "no store: the default again";
}

} // namespace
