// What users paste into the fields goes into the text exactly as pasted,
// shows in the Script window and copies back, whatever it is.
#include "editor/Form1.h"
#include "editor/Form10.h"
#include "editor/Form5.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

class PastedValues : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture::SetUpWindows(); }
    void TearDown() override { tk::UnloadAll(); }
};

// The name labels a failure through SCOPED_TRACE, since values such as a NUL or a lone surrogate
// do not print legibly.
struct Pasted {
    const char* name;
    QString value;
};

TEST_F(PastedValues, GoThroughUnchanged)
{
    const Pasted cases[] = {
        {"combining marks", QStringLiteral("Se\u0301rver e\u0308\u0323 \u1E9B\u0323")},
        {"right to left", QStringLiteral("\u05E9\u05E8\u05EA \u0645\u0631\u062D\u0628\u0627 abc \u202E123")},
        {"emoji and other planes", QStringLiteral("\U0001F600\U0001F1E9\U0001F1EA \U0001F468\u200D\U0001F469 \U00020000")},
        {"control characters", QStringLiteral("a\tb\x01\x07\x1B[31m\x7F end")},
        {"line ends inside a value", QStringLiteral("one\r\ntwo\rthree\nfour\u2028five\u2029six")},
        {"a NUL", QString(QStringLiteral("before")) + QChar(0) + QStringLiteral("after")},
        {"lone surrogates", QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDFFF)},
    };
    Form1& main = tk::the<Form1>();
    main.Show();
    // A single-line text box is a QLineEdit underneath. The cast gives access to its paste(), the
    // route a user's own paste takes.
    auto* field = static_cast<QLineEdit*>(main.Text1.widget());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(c.value);
        // Selecting first makes the paste replace the value of the previous case instead of adding
        // to it.
        field->selectAll();
        field->paste();
        EXPECT_EQ(main.Text1.Text(), c.value) << "the field holds what was pasted";
        const QString copied = fixture::BuildAndCopy(main);
        EXPECT_EQ(copied, tk::the<Form5>().Text1.Text()) << "the copy gives back the text as built";
        // The search includes the line before and the start of the next entry, so a value that was
        // cut, escaped or given extra characters at either end would not match.
        EXPECT_TRUE(copied.contains(QStringLiteral("\r\nServerName ") + c.value + QStringLiteral("\r\n\r\n\r\n# ServerPort")));
        // The same value again by the second route, set from code instead of pasted, must give the
        // same line.
        main.Text1.setText(c.value);
        EXPECT_EQ(main.Text1.Text(), c.value) << "a field holds a value set as it is";
        const QString copiedSet = fixture::BuildAndCopy(main);
        EXPECT_TRUE(copiedSet.contains(QStringLiteral("\r\nServerName ") + c.value + QStringLiteral("\r\n\r\n\r\n# ServerPort")));
        EXPECT_EQ(copiedSet, tk::the<Form5>().Text1.Text());
    }
}

TEST_F(PastedValues, TenMegabytes)
{
    Form1& main = tk::the<Form1>();
    main.Show();
    QString big(10 * 1000 * 1000, QLatin1Char('x'));
    // One character outside ASCII in the middle, so the ten million characters are not a uniform
    // run: a loss or shift there breaks the match.
    big[5000000] = QChar(0x00E9);
    // Text2 feeds the ServerPort line, so a second field is covered besides the Text1 of the test
    // above.
    main.Text2.setText(big);
    const QString copied = fixture::BuildAndCopy(main);
    EXPECT_EQ(copied, tk::the<Form5>().Text1.Text());
    EXPECT_TRUE(copied.contains(QStringLiteral("\r\nServerPort ") + big + QStringLiteral("\r\n\r\n")));
}

} // namespace
