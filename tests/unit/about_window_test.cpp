// The About window: shown modal from the main window, its credits laid out
// one item a line, and its drag strip.
#include "editor/Form1.h"
#include "editor/Form3.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <unistd.h>

// Readable QStrings in failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

#include "editor_fixture.h"

namespace {

// Our labels break a caption at blanks and count one that overshoots their
// width by less than a pixel as fitting.
qreal LineWidth(const tk::Label& label) { return label.widget()->width() + 0.999; }

// The lines a label shows its caption in, as our labels break it.
QStringList BrokenLines(const tk::Label& label)
{
    QTextLayout layout(label.Caption(), label.widget()->font(), label.widget());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(LineWidth(label));
        lines << label.Caption().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Set when the About round trip does not leave the process running: the
// tests that close the window in this process could end the run as if it
// had passed, so they stand down.
bool closeEndsTheTool = false;

class AboutWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tk::InstallFonts(); }
    void SetUp() override
    {
        if (closeEndsTheTool)
            GTEST_SKIP() << "the About round trip ended the process";
    }
    void TearDown() override { tk::UnloadAll(); }
};

// Runs first, in a child process.
class AboutWindowDeathTest : public AboutWindow {};

// Each About is a fresh window: skinned at its load, shown modal and centred
// on the screen wherever the last one was moved to, and unloaded by Close,
// which leaves the main window as it was.
TEST_F(AboutWindow, AboutShowsAFreshModalWindowEachTime)
{
    Form1& main = tk::the<Form1>();
    main.Show();
    const QRegion outline = main.widget()->mask();
    ASSERT_FALSE(outline.isEmpty());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centred((screen.width() - 415) / 2, (screen.height() - 306) / 2);

    int opened = 0;
    fixture::WhileUp<Form3> about([&](Form3& w) {
        ++opened;
        SCOPED_TRACE(opened);
        EXPECT_TRUE(w.Visible());
        EXPECT_TRUE(w.widget()->isModal());
        EXPECT_EQ(w.widget()->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(w.gfx.created());
        EXPECT_EQ(w.gfx->CurrentRate, 255);
        EXPECT_EQ(w.widget()->size(), QSize(415, 306));
        EXPECT_EQ(w.widget()->mask(), outline) << "the outline of the same panel as the main window";
        EXPECT_EQ(w.widget()->pos(), centred);
        w.widget()->move(centred + QPoint(-60, 45));
        if (opened == 2) // closed with its image this time
            QTest::mouseClick(w.Image1.widget(), Qt::RightButton);
    });
    for (tk::Control* trigger : std::initializer_list<tk::Control*>{&main.Label4, &main.Image2}) {
        QTest::mouseClick(trigger->widget(), Qt::LeftButton);
        EXPECT_FALSE(tk::IsLoaded<Form3>()) << "Close unloads the About window";
        ASSERT_TRUE(tk::IsLoaded<Form1>());
        EXPECT_EQ(&tk::the<Form1>(), &main);
        EXPECT_TRUE(main.Visible());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(about.shown, 2);
}

TEST_F(AboutWindow, CreditsAreFourItemsOnOneLine)
{
    const QString credits = Credits();
    EXPECT_EQ(tk::the<Form3>().Label3.Caption(), credits);
    EXPECT_FALSE(credits.contains(QLatin1Char('\n')) || credits.contains(QLatin1Char('\r')));

    const QString title = QStringLiteral("..:::::///") + QString::fromLatin1(ToolTitle) +
                          QString(3, QLatin1Char('\\')) + QStringLiteral(":::::..");
    ASSERT_TRUE(credits.startsWith(title + QLatin1Char(' '))) << credits.toStdString();
    const QStringList rest = credits.mid(title.size() + 1).split(QLatin1Char(' '));
    ASSERT_EQ(rest.size(), 3) << "the items after the title are joined by single blanks";
    const char* const patterns[] = {
        "^BY\\.{33}[^.\\s]+$",                    // BY, 33 full stops, the handle
        "^eMail\\.{12}[^.\\s@][^\\s@]*@[^\\s@]+$", // eMail, 12 full stops, the address
        "^RELASES\\.{5}[^.\\s]\\S*$",             // RELASES, 5 full stops, the web address
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(patterns[i])).match(rest[i]).hasMatch())
            << rest[i].toStdString();
}

// At the label's font and width the credits break into four lines, one
// item each: every item fits alone and no two neighbours fit together.
TEST_F(AboutWindow, CreditsBreakIntoOneItemALine)
{
    const tk::Label& label = tk::the<Form3>().Label3;
    const QFont font = label.widget()->font();
    ASSERT_EQ(QFontInfo(font).family(), QStringLiteral("Tahoma")) << "needs Tahoma (fonts-wine)";
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75);
    EXPECT_EQ(label.widget()->width(), 193);

    const QString credits = label.Caption();
    const int titleEnd = int(credits.indexOf(QStringLiteral(":::::.."))) + 7;
    QStringList items = credits.mid(titleEnd + 1).split(QLatin1Char(' '));
    items.prepend(credits.left(titleEnd));
    ASSERT_EQ(items.size(), 4);

    EXPECT_EQ(BrokenLines(label), items);
    const QFontMetricsF metrics(font, label.widget());
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(metrics.horizontalAdvance(items[i]), LineWidth(label)) << items[i].toStdString();
        if (i > 0) {
            EXPECT_GT(metrics.horizontalAdvance(items[i - 1] + QLatin1Char(' ') + items[i]), LineWidth(label))
                << items[i - 1].toStdString() << " and " << items[i].toStdString() << " fit on one line";
        }
    }
    EXPECT_LE(4 * QFontMetricsF(font, label.widget()).lineSpacing(), label.widget()->height() + 1.0)
        << "the four lines show in the label";
}

// Close leaves the tool running: the About round trip happens in a child
// process that then reports it lived on.
TEST_F(AboutWindowDeathTest, CloseNeverEndsTheTool)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int Survived = 42;
    EXPECT_EXIT(
        {
            fixture::WhileUp<Form3> about;
            QTest::mouseClick(tk::the<Form1>().Label4.widget(), Qt::LeftButton);
            std::fflush(nullptr);
            ::_exit(about.shown == 1 && !tk::IsLoaded<Form3>() ? Survived : 1);
        },
        ::testing::ExitedWithCode(Survived), "");
    closeEndsTheTool = HasFailure();
}

// The drag strip lies over the title: a press there moves the window with
// the mouse; a press on the credits does not.
TEST_F(AboutWindow, DragStripLiesOverTheTitle)
{
    Form3& f = tk::the<Form3>();
    EXPECT_EQ(f.Label1.Caption(), QStringLiteral("About"));
    EXPECT_TRUE(f.Label2.widget()->geometry().contains(f.Label1.widget()->geometry()));
    f.Show();
    QWindow* window = f.widget()->windowHandle();
    ASSERT_NE(window, nullptr);
    auto at = [&](const tk::Control& c) { return c.widget()->mapTo(f.widget(), c.widget()->rect().center()); };

    struct Case {
        const char* name;
        QPoint pressAt;
        bool moves;
    };
    const Case cases[] = {
        {"the title", at(f.Label1), true},
        {"the strip beside the title", f.Label2.widget()->mapTo(f.widget(), QPoint(300, 12)), true},
        {"the credits", at(f.Label3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* under = f.widget()->childAt(c.pressAt);
        EXPECT_EQ(under == f.Label2.widget(), c.moves);
        const QPoint before = f.widget()->pos();
        const QPoint by(37, -21);
        const QPoint releaseAt = window->mapToGlobal(c.pressAt + by); // on the screen
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, c.pressAt);
        QTest::mouseMove(window, c.pressAt + by);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(releaseAt));
        EXPECT_EQ(f.widget()->pos(), c.moves ? before + by : before);
        EXPECT_TRUE(tk::IsLoaded<Form3>());
    }
}

} // namespace
