// The main window's design, its skinning at load and its start-up with the backdrop.
#include "editor/Form1.h"
#include "editor/Form10.h"
#include "editor/Form11.h"
#include "editor/Form3.h"
#include "platform/probe.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

class MainWindow : public ::testing::Test {
protected:
    // Fonts go in before a form is loaded, since CaptionsFitTheirLabels measures text in the fonts
    // the labels really have.
    static void SetUpTestSuite() { tk::InstallFonts(); }
    void TearDown() override { tk::UnloadAll(); }
};

TEST_F(MainWindow, LoadShapesTheWindowToItsPicture)
{
    // Counted before the first reference to Form1, because that reference loads the window and
    // builds its region.
    const std::size_t regions = plat::probe::LiveRegions();
    Form1& f = tk::the<Form1>();
    EXPECT_FALSE(f.Visible()) << "loading does not show it";
    EXPECT_EQ(f.widget()->size(), QSize(415, 306));
    // Widths and heights of controls are in twips, 15 to a pixel: 415 * 15 = 6225 and 306 * 15 =
    // 4590.
    EXPECT_EQ(f.Width(), 6225);
    EXPECT_EQ(f.Height(), 4590);
    EXPECT_EQ(f.picback.Width(), 6225);
    EXPECT_EQ(f.picback.Height(), 4590);
    EXPECT_TRUE(f.gfx.created());
    EXPECT_EQ(f.gfx->CurrentRate, 255);
    // At the full rate of 255 the window stays an ordinary one, without the layered style.
    EXPECT_FALSE(plat::GetWindowLongA(f.hWnd(), plat::GWL_EXSTYLE) & plat::WS_EX_LAYERED);

    const plat::HRGN owned = plat::probe::RegionOwnedBy(f.hWnd());
    // Must stop the test on 0, since the optional that RegionOf returns for this handle is
    // dereferenced below without a check.
    ASSERT_NE(owned, 0u);
    // Any helper region used while the outline was put together has to be freed by now; a
    // forgotten one would raise the count past regions + 1.
    EXPECT_EQ(plat::probe::LiveRegions(), regions + 1) << "exactly the window's region is alive";
    const QRegion outline = *plat::probe::RegionOf(owned);
    EXPECT_EQ(f.widget()->mask(), outline);
    // The outline is smaller than the 415 x 306 picture: 24 columns on the right and 27 rows at
    // the bottom fall outside it, which is where (405, 300) lies.
    EXPECT_EQ(outline.boundingRect(), QRect(0, 0, 391, 279));
    EXPECT_FALSE(outline.contains(QPoint(0, 0))) << "the top-left corner is cut off";
    EXPECT_FALSE(outline.contains(QPoint(405, 300))) << "the white margin is outside";
    EXPECT_TRUE(outline.contains(QPoint(200, 12))) << "the title strip is inside";
}

TEST_F(MainWindow, FieldsHoldTheirInitialTexts)
{
    Form1& f = tk::the<Form1>();
    const std::pair<tk::TextBox*, const char*> fields[] = {
        {&f.Text1, "Utilitled Tarnok Server"}, {&f.Text2, "22003"}, {&f.Text3, "16"},
        {&f.Text4, "44003"}, {&f.Text5, "0"}, {&f.Text6, "Dein Nick/Name"},
    };
    for (const auto& [box, text] : fields) {
        EXPECT_EQ(box->Text(), QString::fromLatin1(text));
        EXPECT_FALSE(box->multiLine());
        EXPECT_FALSE(box->locked());
        // 1455 x 285 twips are 97 x 19 pixels.
        EXPECT_EQ(box->Width(), 1455);
        EXPECT_EQ(box->Height(), 285);
    }
    const std::pair<tk::Label*, const char*> captions[] = {
        {&f.Label5, "Server Name"}, {&f.Label6, "Port"}, {&f.Label7, "Maximale Spieler"},
        {&f.Label8, "Admin Port"}, {&f.Label9, "Respawn Zeit:"}, {&f.Label11, "Author"},
        {&f.Label3, "Close"}, {&f.Label4, "About"}, {&f.Label10, "Erstellen"},
    };
    for (const auto& [label, caption] : captions)
        EXPECT_EQ(label->Caption(), QString::fromLatin1(caption));
    EXPECT_EQ(f.Label1.Caption(), QString::fromLatin1(ToolTitle));
    // Label2 is the title strip and carries no text of its own; the title is the caption of
    // Label1.
    EXPECT_EQ(f.Label2.Caption(), QString());
}

TEST_F(MainWindow, FieldTextsAcceptAnythingOfAnyLength)
{
    Form1& f = tk::the<Form1>();
    // Longer than 32767 characters, the length at which a QLineEdit cuts its text unless its limit
    // is raised.
    const QString long_(100000, QLatin1Char('x'));
    // Text3 starts out holding a number, yet empty text, outer spaces and letters must come back
    // unchanged: nothing is trimmed, filtered or converted.
    for (const QString& text : {QString(), QStringLiteral("  # 99 abc "), long_}) {
        f.Text3.setText(text);
        EXPECT_EQ(f.Text3.Text(), text);
    }
}

TEST_F(MainWindow, CaptionsFitTheirLabels)
{
    Form1& f = tk::the<Form1>();
    for (tk::Label* label : {&f.Label1, &f.Label3, &f.Label4, &f.Label5, &f.Label6, &f.Label7, &f.Label8,
                             &f.Label9, &f.Label10, &f.Label11}) {
        const QFontMetricsF m(label->widget()->font());
        // Allows less than one pixel of excess, so a label 97 pixels wide takes an advance of 97.9
        // but not 98.
        EXPECT_LT(m.horizontalAdvance(label->Caption()), label->widget()->width() + 1.0)
            << label->Caption().toStdString() << " breaks onto a second line";
    }
}

TEST_F(MainWindow, TabVisitsTheFieldsFromAuthorToServerName)
{
    Form1& f = tk::the<Form1>();
    f.Show();
    // Qt reports a focus widget for the active window, so without this the calls to focusWidget()
    // below could return null.
    QApplication::setActiveWindow(f.widget());
    f.picback.widget()->setFocus();
    ASSERT_TRUE(f.picback.widget()->hasFocus());
    // The order runs against the numbering of the fields, from Text6 down to Text1, and then wraps
    // round to picback, where the walk began.
    const std::vector<QWidget*> expected = {f.Text6.widget(), f.Text5.widget(), f.Text4.widget(), f.Text3.widget(),
                                            f.Text2.widget(), f.Text1.widget(), f.picback.widget()};
    for (QWidget* next : expected) {
        // The key goes to whatever has the focus now, so one wrong step also shifts the steps
        // after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // The walk forward ended on picback, the last entry. Going back therefore starts one before
    // it, at Text1, and stops at Text6.
    for (auto it = expected.rbegin() + 1; it != expected.rend(); ++it) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), *it);
    }
}

TEST_F(MainWindow, BackdropSizesItsPictureAndShowsTheMainWindowInFront)
{
    // This one reference loads two windows: Form11, and through its load Form1. The reference to
    // Form1 below finds it loaded already.
    Form11& backdrop = tk::the<Form11>();
    ASSERT_TRUE(tk::IsLoaded<Form1>()) << "the backdrop's load opens the main window";
    Form1& main = tk::the<Form1>();
    // Visible() tells what the program asked for, while widget()->isVisible() tells what is on the
    // screen. The two differ here until the backdrop itself is shown.
    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(backdrop.Visible()) << "shown once its load has returned";
    EXPECT_FALSE(main.widget()->isVisible())
        << "not on the screen before its owner: window managers place an owned window by its owner";
    EXPECT_EQ(backdrop.Image1.Width(), backdrop.Width());
    EXPECT_EQ(backdrop.Image1.Height(), backdrop.Height());
    // 480 twips are 32 pixels. The picture is as wide and high as the backdrop, so this offset
    // carries it 32 pixels past the right and bottom edges.
    EXPECT_EQ(backdrop.Image1.Left(), 480);
    EXPECT_EQ(backdrop.Image1.Top(), 480);
    // With stretch off the control takes the backdrop's size while the picture keeps its own 1024
    // pixels of width.
    EXPECT_FALSE(backdrop.Image1.stretch());
    EXPECT_EQ(backdrop.Image1.picture()->width(), 1024);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Integer division rounds the position down: on a 1920 x 1080 screen the window stands at
    // (752, 387).
    EXPECT_EQ(main.widget()->geometry(),
              QRect((screen.width() - 415) / 2, (screen.height() - 306) / 2, 415, 306))
        << "centred at the size its load gave it";

    backdrop.Show();
    EXPECT_EQ(backdrop.widget()->size(), screen.size());
    EXPECT_EQ(backdrop.Image1.Width(), tk::ToTwips(screen.width())) << "resize sizes the picture again";
    EXPECT_EQ(backdrop.Image1.Height(), tk::ToTwips(screen.height()));
    // The main window may come up from the event loop after Show() has returned, so its state is
    // polled for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.widget()->isVisible(); }, 2000))
        << "on the screen once the backdrop is";
    EXPECT_EQ(main.widget()->geometry().size(), QSize(415, 306));
    EXPECT_TRUE(main.Visible());
}

TEST_F(MainWindow, FixedSizeWindowsSaySoAndTheBackdropDoesNot)
{
    // Window managers read a window's size limits: equal ones mean a window
    // the user cannot resize, which a tiling window manager floats.
    const QSize panel(415, 306);
    auto fixedAt = [](const tk::Form& f, QSize size) {
        return f.widget()->minimumSize() == size && f.widget()->maximumSize() == size;
    };
    // Form3 and Form10 are loaded here but not shown; the limits must be in place from loading on.
    EXPECT_TRUE(fixedAt(tk::the<Form1>(), panel));
    EXPECT_TRUE(fixedAt(tk::the<Form3>(), panel));
    EXPECT_TRUE(fixedAt(tk::the<Form10>(), panel));
    Form11& backdrop = tk::the<Form11>();
    // These are Qt's own defaults for a widget without size limits.
    EXPECT_EQ(backdrop.widget()->minimumSize(), QSize(0, 0));
    EXPECT_EQ(backdrop.widget()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// The keyboard stays in the field the user typed in: a press on a label, a
// field frame or a button goes to a control that takes no focus, and the
// About and Script windows give the keyboard back when they close.
TEST_F(MainWindow, KeyboardStaysInTheFieldAcrossPressesAndModalWindows)
{
    // The suite's set-up installs just the fonts; this test also opens the About and Script
    // windows and so needs the fuller set-up.
    fixture::SetUpWindows();
    Form1& f = tk::the<Form1>();
    f.Show();
    QApplication::setActiveWindow(f.widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.widget()));
    // Both objects are made before the first press and outlive the loop, since their counters are
    // read after it.
    fixture::WhileUp<Form3> about;
    fixture::WhileUp<Form10> script;
    const std::pair<const char*, QWidget*> presses[] = {
        {"the title strip", f.Label2.widget()},   {"the title", f.Label1.widget()},
        {"a field caption", f.Label6.widget()},   {"a field frame", f.Image4.widget()},
        {"the About caption", f.Label4.widget()}, {"the About frame", f.Image2.widget()},
        {"the Erstellen caption", f.Label10.widget()},
    };
    for (const auto& [what, widget] : presses) {
        SCOPED_TRACE(what);
        // The focus is put back before each press, so a press that moves it fails alone and does
        // not upset the next one.
        f.Text2.widget()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f.Text2.widget());
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
        // Activation returns to the main window through events after a modal window closes. Until
        // then the application may have no focus widget at all, so the check on the field has to
        // wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f.widget(); }, 2000));
        EXPECT_EQ(QApplication::focusWidget(), f.Text2.widget());
    }
    // The About caption and the About frame each open Form3, which makes 2; the Erstellen caption
    // opens Form10 once. The other four presses open neither.
    EXPECT_EQ(about.shown, 2);
    EXPECT_EQ(script.shown, 1);
}

} // namespace
