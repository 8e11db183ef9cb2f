// The layer's calls against the effects the skin and the windows rely on.
#include "platform/forms.h"
#include "platform/probe.h"
#include "platform/win.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

using namespace plat;

// Lets googletest print a QPoint in a failure message. It finds the function by argument-dependent
// lookup in the namespace of QPoint, the global one, so it would not be found inside the unnamed
// namespace below.
void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }

namespace {

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A QImage made from a size has undefined pixels until it is filled.
    image.fill(colour);
    return image;
}

tk::Picture picture(const QImage& image) { return std::make_shared<tk::PictureData>(image); }

// A 200 x 200 pixel window with a 100 x 100 picture box, given as 3000 and 1500 twips. The labels
// take box as their parent, so box must be declared before them: members are built in the order of
// declaration.
struct Canvas : tk::Form {
    Canvas() : tk::Form({.caption = "Canvas", .borderStyle = tk::BorderStyle::None, .client = {0, 0, 3000, 3000}}) {}
    tk::PictureBox box{*this, {.rect = {0, 0, 1500, 1500}, .picture = picture(solid(40, 30, qRgb(10, 20, 30)))}};
    tk::Label left{box, {.rect = {0, 0, 300, 300}, .caption = "L"}};
    tk::Label right{box, {.rect = {600, 0, 300, 300}, .caption = "R"}};
};

class Layer : public ::testing::Test {
protected:
    // Unloads forms opened through tk::the. A Canvas or Box declared in a test is destroyed at the
    // end of its scope instead.
    void TearDown() override { tk::UnloadAll(); }
};

TEST_F(Layer, RectRegionCoversHalfOpenRectangle)
{
    const std::size_t before = probe::LiveRegions();
    // Right and bottom edges are excluded: x from 2 up to 5 and y from 3 up to 4 give 3 columns
    // and 1 row.
    const HRGN r = CreateRectRgn(2, 3, 5, 4);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(probe::LiveRegions(), before + 1);
    const QRegion q = *probe::RegionOf(r);
    EXPECT_EQ(q, QRegion(2, 3, 3, 1));
    EXPECT_TRUE(q.contains(QPoint(4, 3)));
    EXPECT_FALSE(q.contains(QPoint(5, 3)));
    EXPECT_FALSE(q.contains(QPoint(2, 4)));
    EXPECT_EQ(DeleteObject(r), 1);
    EXPECT_EQ(probe::LiveRegions(), before);
    EXPECT_FALSE(probe::RegionOf(r).has_value());
    EXPECT_EQ(DeleteObject(r), 0) << "a freed handle names nothing";
}

TEST_F(Layer, CombineOrUnitesIntoDestination)
{
    const HRGN a = CreateRectRgn(0, 0, 2, 1);
    const HRGN b = CreateRectRgn(5, 1, 7, 2);
    // The destination is also the first source, the way a region is grown piece by piece. Two
    // rectangles that do not touch make the result complex, not simple.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(*probe::RegionOf(a), QRegion(0, 0, 2, 1).united(QRegion(5, 1, 2, 1)));
    EXPECT_EQ(*probe::RegionOf(b), QRegion(5, 1, 2, 1)) << "sources other than the destination stay";
    EXPECT_EQ(CombineRgn(a, a, 0xDEAD, RGN_OR), RGN_ERROR);
    // Neither region was handed to a window, so the test still owns both and has to free them.
    DeleteObject(a);
    DeleteObject(b);
}

TEST_F(Layer, GetPixelReadsThePictureBoxSurface)
{
    QImage image = solid(4, 3, qRgb(255, 255, 255));
    // A single odd pixel in the last column and row shows whether x and y are swapped or counted
    // from 1.
    image.setPixel(3, 2, qRgb(0x12, 0x34, 0x56));
    Canvas canvas;
    // Without a border and sized to its picture, the box has a surface of exactly 4 x 3 pixels,
    // which makes (4, 0) the first point outside it.
    canvas.box.setBorderStyle(tk::BorderStyle::None);
    canvas.box.setAutoSize(true);
    canvas.box.setPicture(picture(image));
    const HDC dc = canvas.box.hDC();
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 3, 2), RGB(0x12, 0x34, 0x56));
    // The literal spells the byte order out: red 0x12 is the lowest byte, then green 0x34, then
    // blue 0x56. The QRgb set above has red and blue the other way round.
    EXPECT_EQ(GetPixel(dc, 3, 2), 0x00563412u) << "COLORREF is 0x00BBGGRR";
    EXPECT_EQ(GetPixel(dc, 4, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    // Neither 0 nor a number that names no surface may be read; both give the same answer as a
    // point outside the picture.
    EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(0xFFFF, 0, 0), CLR_INVALID);
}

TEST_F(Layer, PictureBoxAutoSizeBorderAndScale)
{
    Canvas canvas;
    tk::PictureBox& box = canvas.box;
    EXPECT_EQ(box.Width(), 1500) << "design size until sized to its picture";
    // The border takes 2 pixels on each side, so 100 pixels leave 96, which are 1440 twips.
    EXPECT_FLOAT_EQ(box.ScaleWidth(), float((100 - 4) * 15)) << "twips inside a 2-pixel border";
    // The scale mode changes the unit of ScaleWidth and ScaleHeight; Width and Height stay in
    // twips, as the checks below show.
    box.setScaleMode(tk::ScaleMode::Pixel);
    EXPECT_FLOAT_EQ(box.ScaleWidth(), 96.f);
    box.setAutoSize(true);
    // 40 pixels of picture and 4 of border are 44 pixels, or 660 twips.
    EXPECT_EQ(box.Width(), (40 + 4) * 15) << "picture plus border";
    box.setBorderStyle(tk::BorderStyle::None);
    EXPECT_EQ(box.Width(), 40 * 15);
    EXPECT_EQ(box.Height(), 30 * 15);
    EXPECT_FLOAT_EQ(box.ScaleWidth(), 40.f);
    EXPECT_FLOAT_EQ(box.ScaleHeight(), 30.f);
    // Sized to no picture, the box has no inside left, and its device context has no pixel to
    // read.
    box.setPicture(nullptr);
    EXPECT_FLOAT_EQ(box.ScaleWidth(), 0.f);
    EXPECT_EQ(GetPixel(box.hDC(), 0, 0), CLR_INVALID);
}

TEST_F(Layer, WindowOwnsItsRegionAndFreesIt)
{
    const std::size_t before = probe::LiveRegions();
    {
        Canvas canvas;
        const HWND w = canvas.hWnd();
        const HRGN first = CreateRectRgn(0, 0, 10, 10);
        // A successful call hands the region to the window. From here on the window frees it, and
        // the caller must not.
        EXPECT_EQ(SetWindowRgn(w, first, 1), 1);
        EXPECT_EQ(probe::RegionOwnedBy(w), first);
        EXPECT_EQ(canvas.widget()->mask(), QRegion(0, 0, 10, 10));
        // A refused DeleteObject returns 0 and leaves the region in place, so the mask of the
        // window stays valid.
        EXPECT_EQ(DeleteObject(first), 0) << "the window's region is not the caller's to free";

        const HRGN second = CreateRectRgn(1, 1, 3, 3);
        SetWindowRgn(w, second, 1);
        EXPECT_FALSE(probe::RegionOf(first).has_value()) << "the replaced region is freed";
        // Still one region, not two: the second took the place of the first.
        EXPECT_EQ(probe::LiveRegions(), before + 1);

        // Taking the region away also frees it, which brings the count back to where it began.
        SetWindowRgn(w, 0, 1);
        EXPECT_TRUE(canvas.widget()->mask().isEmpty()) << "region 0 shows the whole rectangle";
        EXPECT_EQ(probe::LiveRegions(), before);

        // Gives the window a region again, so that its destruction at the closing brace has
        // something to free.
        SetWindowRgn(w, CreateRectRgn(0, 0, 5, 5), 1);
        EXPECT_EQ(probe::LiveRegions(), before + 1);
    }
    EXPECT_EQ(probe::LiveRegions(), before) << "a destroyed window frees its region";
}

TEST_F(Layer, UnknownWindowHandleIsAQuietNoOp)
{
    const HWND nobody = 0x7FFF0000;
    const HRGN r = CreateRectRgn(0, 0, 1, 1);
    // A failed call does not take the region over. The caller keeps it and must free it, as the
    // next lines do.
    EXPECT_EQ(SetWindowRgn(nobody, r, 1), 0);
    EXPECT_TRUE(probe::RegionOf(r).has_value()) << "still the caller's";
    DeleteObject(r);
    EXPECT_EQ(GetWindowLongA(nobody, GWL_EXSTYLE), 0);
    EXPECT_EQ(SetWindowLongA(nobody, GWL_EXSTYLE, WS_EX_LAYERED), 0);
    EXPECT_EQ(SetLayeredWindowAttributes(nobody, 0, 10, LWA_ALPHA), 0);
    EXPECT_EQ(SendMessageA(nobody, WM_NCLBUTTONDOWN, HTCAPTION, 0), 0);
    // Succeeds even though nothing holds the mouse.
    EXPECT_EQ(ReleaseCapture(), 1);
}

TEST_F(Layer, LayeredStyleAndAlphaDecideTheOpacity)
{
    Canvas canvas;
    const HWND w = canvas.hWnd();
    EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE), 0);
    // An alpha is refused while the window lacks the layered style, so the style has to be set
    // first.
    EXPECT_EQ(SetLayeredWindowAttributes(w, 0, 100, LWA_ALPHA), 0) << "not layered yet";
    EXPECT_DOUBLE_EQ(canvas.widget()->windowOpacity(), 1.0);

    // The second bit checks that the style word is kept whole and that the layered bit is picked
    // out of it.
    SetWindowLongA(w, GWL_EXSTYLE, WS_EX_LAYERED | 0x8);
    EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE), WS_EX_LAYERED | 0x8);
    EXPECT_FALSE(probe::EffectiveAlpha(w).has_value()) << "opaque until an alpha is set";
    EXPECT_DOUBLE_EQ(canvas.widget()->windowOpacity(), 1.0);

    EXPECT_EQ(SetLayeredWindowAttributes(w, 0, 51, LWA_ALPHA), 1);
    EXPECT_EQ(probe::EffectiveAlpha(w), BYTE(51));
    // Alpha runs from 0 to 255, so 51 is 51 / 255 = 0.2; the tolerance leaves room for rounding.
    EXPECT_NEAR(canvas.widget()->windowOpacity(), 0.2, 0.01);

    SetWindowLongA(w, GWL_EXSTYLE, 0x8);
    EXPECT_DOUBLE_EQ(canvas.widget()->windowOpacity(), 1.0) << "an ordinary window is opaque";
    // The alpha of 51 was dropped together with the layered style, so setting the style again does
    // not bring 0.2 back.
    SetWindowLongA(w, GWL_EXSTYLE, WS_EX_LAYERED);
    EXPECT_DOUBLE_EQ(canvas.widget()->windowOpacity(), 1.0) << "layered again: waits for a new alpha";
}

TEST_F(Layer, ReleaseGoesToTheControlThatTookThePress)
{
    Canvas canvas;
    canvas.widget()->show();
    std::vector<std::string> events;
    // Button and modifiers arrive as numbers: the right button is 2, and Shift (1) with Alt (4)
    // gives 5, hence "L down 2/5".
    canvas.left.MouseDown = [&](short b, short s, float, float) { events.push_back("L down " + std::to_string(b) + "/" + std::to_string(s)); };
    canvas.left.MouseUp = [&](short b, short, float, float) { events.push_back("L up " + std::to_string(b)); };
    // Records a release that reaches the wrong label; the expected list has no such entry.
    canvas.right.MouseUp = [&](auto...) { events.push_back("R up"); };

    QWidget* l = canvas.left.widget();
    QWidget* r = canvas.right.widget();
    QTest::mousePress(l, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier, QPoint(5, 5));
    // The pointer is over the other label when the button comes up.
    QTest::mouseRelease(l, Qt::RightButton, Qt::NoModifier, l->mapFrom(canvas.widget(), r->geometry().center()));
    EXPECT_EQ(events, (std::vector<std::string>{"L down 2/5", "L up 2"}));
}

TEST_F(Layer, ImageStretchOffTakesThePictureSize)
{
    Canvas canvas;
    // Without stretch the declared 1500 x 1500 gives way to the 7 x 9 pixel picture, 105 x 135
    // twips. With stretch the declared size holds.
    tk::Image fixed{canvas.box, {.rect = {0, 0, 1500, 1500}, .picture = picture(solid(7, 9, 0)), .stretch = false}};
    tk::Image stretched{canvas.box, {.rect = {0, 0, 1500, 1500}, .picture = picture(solid(7, 9, 0)), .stretch = true}};
    EXPECT_EQ(fixed.Width(), 7 * 15);
    EXPECT_EQ(fixed.Height(), 9 * 15);
    EXPECT_EQ(stretched.Width(), 1500);
    fixed.setWidth(3000);
    EXPECT_EQ(fixed.Width(), 3000) << "the control grows; its picture is not scaled";

    const tk::Picture shared = picture(solid(2, 2, 0));
    fixed.setPicture(shared);
    stretched.setPicture(shared);
    // Compares addresses, not pixels: both controls hold the same picture object, and no copy was
    // made.
    EXPECT_EQ(fixed.picture().get(), stretched.picture().get()) << "set by reference";
}

// The multi-line, locked text box these tests share. Its widget is a QPlainTextEdit, which the
// casts below rely on.
struct Box : tk::Form {
    Box() : tk::Form({.caption = "Box", .borderStyle = tk::BorderStyle::None, .client = {0, 0, 6000, 4500}}) {}
    tk::TextBox text{*this, {.rect = {0, 0, 4500, 3000}, .text = "", .multiLine = true, .locked = true}};
};

// A QPlainTextEdit turns line breaks into blocks and gives them back as "\n", so the difference
// between "\r\n", "\r" and "\n" is lost in the widget. The box therefore has to keep the text
// itself and map a copied selection back to it.
TEST_F(Layer, MultiLineBoxKeepsAndCopiesItsTextExactly)
{
    const QString cases[] = {
        QStringLiteral("a\r\nb\r\n"),
        QStringLiteral("lone\rcr and lone\nlf\r\n\r\nend"),
        QStringLiteral("para\u2029graph \u00e9\u0301 \u05d0\u05d1 \U0001F600 \t\x01\r\n"),
    };
    Box box;
    box.widget()->show();
    auto* edit = static_cast<QPlainTextEdit*>(box.text.widget());
    for (const QString& text : cases) {
        box.text.setText(text);
        EXPECT_EQ(box.text.Text(), text);
        edit->selectAll();
        edit->copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text) << "whole selection copies exactly";
    }
    box.text.setText(QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    QTextCursor c = edit->textCursor();
    // The first call sets both ends of the selection; the second, with KeepAnchor, moves one end.
    // The 8 shown positions from 2 to 10 stand for 10 characters of the kept text, since both
    // breaks are two characters there.
    c.setPosition(2);
    c.setPosition(10, QTextCursor::KeepAnchor); // "e", break, "two", break, "th"
    edit->setTextCursor(c);
    edit->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("e\r\ntwo\r\nth"));

    // Empty text must replace the old text, not be ignored.
    box.text.setText(QString());
    EXPECT_EQ(box.text.Text(), QString());
}

TEST_F(Layer, VeryLongLinesShowInPiecesAndCopyWhole)
{
    Box box;
    box.widget()->show();
    auto* edit = static_cast<QPlainTextEdit*>(box.text.widget());
    QString longLine; // no stretch of it stands twice
    // Numbers in brackets, "[0][1][2]" and so on, make the place of a copied stretch unambiguous,
    // so indexOf below can tell where it came from.
    for (int i = 0; longLine.size() < 20000; ++i)
        longLine.append(QLatin1Char('[') + QString::number(i) + QLatin1Char(']'));
    // The pair fills units 4095 and 4096 of the line, so a cut after 4096 units would part its two
    // halves.
    longLine.insert(4095, QStringLiteral("\U0001F600")); // a surrogate pair across a piece's end
    const QString text = QStringLiteral("head\r\n") + longLine + QStringLiteral("\r\ntail\r\n");
    box.text.setText(text);
    // Unsplit, the text would have exactly 4 blocks: head, the long line, tail and the empty one
    // after the last break.
    EXPECT_GT(edit->document()->blockCount(), 4) << "the long line is shown in pieces";
    edit->selectAll();
    edit->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    // A selection maps back to its own stretch of the kept text: shown
    // positions count one character for "\r\n" and one for each piece's end.
    struct Case { int from, to; qsizetype keptFrom; };
    // Shown and kept positions drift apart. After "head\r\n" a kept position is one higher, so 6
    // is kept at 7 and 4090 at 4091. A piece's end takes a shown position that the kept text
    // lacks, so past the first one the two cancel out and 8190 is kept at 8190.
    for (const auto& [from, to, keptFrom] : {Case{0, 20, 0}, {4090, 4200, 4091}, {6, 8200, 7}, {8190, 20030, 8190}}) {
        QTextCursor c = edit->textCursor();
        c.setPosition(0);
        c.movePosition(QTextCursor::End);
        const int end = c.position();
        // QTextCursor refuses a position beyond the end and stays where it was, so both ends are
        // limited to the last valid position.
        c.setPosition(std::min(from, end));
        c.setPosition(std::min(to, end), QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
        edit->copy();
        const QString got = QGuiApplication::clipboard()->text();
        // A stretch that does not stand in the text at all, for example with a break added at a
        // piece's end, gives -1 here.
        EXPECT_EQ(text.indexOf(got), keptFrom) << from << ".." << to;
        EXPECT_EQ(text.mid(keptFrom, got.size()), got);
    }
    EXPECT_EQ(box.text.Text(), text);
}

TEST_F(Layer, LockedBoxRefusesTyping)
{
    Box box;
    box.text.setText(QStringLiteral("keep\r\n"));
    box.widget()->show();
    QWidget* edit = box.text.widget();
    edit->setFocus();
    QTest::keyClicks(edit, "xyz");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    // Selecting everything first gives the cut and the paste the most to destroy: either would
    // remove the whole text if the lock let it through.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText("pasted");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text.Text(), QStringLiteral("keep\r\n"));
    // The kept text and the shown text are checked separately, since a key could change the widget
    // while Text() still gave the old value.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(edit)->toPlainText(), QStringLiteral("keep\n"));
}

// Counts its loads in a static member, because the count has to outlive the form objects it is
// about.
struct Counted : tk::Form {
    static inline int loads = 0;
    Counted() : tk::Form({.caption = "Counted", .borderStyle = tk::BorderStyle::None, .client = {0, 0, 1500, 1500}}) {}
    void Load() override { ++loads; }
};

TEST_F(Layer, WindowLoadsAtFirstReferenceAndAnewAfterUnload)
{
    // Other tests load this form as well, so the count starts afresh here.
    Counted::loads = 0;
    const std::size_t windows = probe::LiveWindows();
    EXPECT_FALSE(tk::IsLoaded<Counted>());
    tk::Form& first = tk::the<Counted>();
    EXPECT_EQ(Counted::loads, 1);
    EXPECT_FALSE(first.Visible()) << "loaded hidden";
    // A second reference returns the same object and does not run Load again.
    EXPECT_EQ(&tk::the<Counted>(), &first);
    EXPECT_EQ(Counted::loads, 1);
    EXPECT_EQ(probe::LiveWindows(), windows + 1);

    // The handle is saved before the unload, since first refers to a form that is gone afterwards
    // and must not be used again.
    const HWND old = first.hWnd();
    tk::Unload(first);
    EXPECT_FALSE(tk::IsLoaded<Counted>());
    EXPECT_EQ(probe::WidgetOf(old), nullptr) << "its handle names nothing any more";
    // The live count is read after the queue has run, so the window may finish going away through
    // the event loop.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(probe::LiveWindows(), windows);
    tk::the<Counted>();
    EXPECT_EQ(Counted::loads, 2);
}

TEST_F(Layer, ModalShowReturnsOnceTheWindowIsUnloaded)
{
    bool sawModal = false;
    // Queued before the modal Show, which does not return until the window is unloaded; the timer
    // fires from the loop that runs inside it.
    QTimer::singleShot(0, [&] {
        // Finds the form already loaded, so this is the very window being shown and not a second
        // one.
        tk::Form& f = tk::the<Counted>();
        sawModal = f.Visible() && f.widget()->isModal();
        tk::Unload(f);
    });
    // No reference to the form is kept, because it no longer exists once Show returns.
    tk::the<Counted>().Show(tk::vbModal);
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(tk::IsLoaded<Counted>());
}

TEST_F(Layer, OwnedWindowComesUpOnceItsOwnerIsOnTheScreen)
{
    Canvas owner;
    Canvas owned;
    // The owner is loaded but not yet shown, so the request is remembered until it is.
    owned.Show(tk::vbModeless, &owner);
    EXPECT_TRUE(owned.Visible()) << "shown, as far as the program is concerned";
    EXPECT_FALSE(owned.widget()->isVisible()) << "not mapped before its owner";
    tk::Form& dropped = tk::the<Counted>(); // shown before its owner, unloaded before that is on the screen
    dropped.Show(tk::vbModeless, &owner);
    // A QPointer turns null when its widget is deleted. The check below can then accept either
    // outcome, a deleted window or a hidden one, without touching freed memory.
    QPointer<QWidget> droppedWindow = dropped.widget();
    tk::Unload(dropped);

    owner.Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return owned.widget()->isVisible(); }, 2000));
    // Gives a show still pending for the unloaded window its chance to happen before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(!droppedWindow || !droppedWindow->isVisible()) << "an unloaded window never comes up";

    Canvas later; // owner on the screen already: up at once
    later.Show(tk::vbModeless, &owner);
    EXPECT_TRUE(later.widget()->isVisible());
}

TEST_F(Layer, WindowsSizedInCodeTellTheirFixedSize)
{
    Canvas fixed;
    // 3000 twips are 200 pixels. Equal minimum and maximum sizes are how a widget declares a fixed
    // size.
    EXPECT_EQ(fixed.widget()->minimumSize(), QSize(200, 200));
    EXPECT_EQ(fixed.widget()->maximumSize(), QSize(200, 200));
    // Both limits have to move with the size; if they stayed at 200 x 200, Qt would hold the
    // window to that.
    fixed.setWidth(4500);
    fixed.setHeight(1500);
    EXPECT_EQ(fixed.widget()->size(), QSize(300, 100));
    EXPECT_EQ(fixed.widget()->minimumSize(), QSize(300, 100)) << "the declared size follows";
    EXPECT_EQ(fixed.widget()->maximumSize(), QSize(300, 100));

    // Differs from Canvas in its window state, which is what keeps the size limits off.
    struct Maximized : tk::Form {
        Maximized() : tk::Form({.caption = "M", .windowState = tk::WindowState::Maximized, .client = {0, 0, 1500, 1500}}) {}
    } screenSized;
    screenSized.setWidth(3000);
    // The width set in code is still applied, 3000 / 15 = 200, but it does not become a limit.
    EXPECT_EQ(screenSized.widget()->width(), 200);
    EXPECT_EQ(screenSized.widget()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        << "the window manager sizes a maximized window";
}

TEST_F(Layer, CentredOnTheScreenAtFirstShow)
{
    // 100 x 50 pixels, with unequal sides so that a mix-up of width and height would move the
    // centre.
    struct Centred : tk::Form {
        Centred() : tk::Form({.caption = "C", .borderStyle = tk::BorderStyle::None,
                              .startUpPosition = tk::StartUpPosition::CenterScreen, .client = {0, 0, 1500, 750}}) {}
    } centred;
    centred.Show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(centred.widget()->geometry().center(), screen.center());
}

// Pointer motion with no button held, as the window system reports it once
// the buttons are up.
void hover(QWidget* widget, QPoint global)
{
    // The local point is worked out from the global one, so the two positions in the event agree
    // wherever the window has moved to.
    const QPointF local = widget->mapFromGlobal(QPointF(global));
    QMouseEvent e(QEvent::MouseMove, local, QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

TEST_F(Layer, DragFollowsTheMouseWhereTheWindowSystemHasNoMove)
{
    // Headless there is no system move: every button is followed by the layer.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(testing::Message() << "button " << int(button));
        Canvas canvas;
        canvas.widget()->move(100, 100);
        canvas.widget()->show();
        // The usual way to drag a window by its content: give up the mouse capture, then report a
        // press on the title bar.
        canvas.left.MouseDown = [&](auto...) {
            ReleaseCapture();
            SendMessageA(canvas.hWnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        };
        QWidget* l = canvas.left.widget();
        // Read back from the window, so the test does not depend on it standing at exactly (100,
        // 100).
        const QPoint start = canvas.widget()->pos();
        const QPoint pressed = l->mapToGlobal(QPoint(2, 2));
        // Positions on the screen: the label moves with the window under the pointer.
        auto at = [&](QPoint offset) { return l->mapFromGlobal(pressed + offset); };
        QTest::mousePress(l, button, {}, at({0, 0}));
        QTest::mouseMove(l, at({30, 20}));
        EXPECT_EQ(canvas.widget()->pos(), start + QPoint(30, 20));
        // The local point is computed anew for each step. After the first move the label has gone
        // along by (30, 20), so the offset (60, 40) is local (32, 22) and not (62, 42).
        QTest::mouseMove(l, at({60, 40}));
        QTest::mouseRelease(l, button, {}, at({60, 40}));
        EXPECT_EQ(canvas.widget()->pos(), start + QPoint(60, 40));
        // Motion after the release is tried in two ways, through QTest and as a plain event with
        // no button held; neither may move the window.
        QTest::mouseMove(l, at({90, 90}));
        hover(l, pressed + QPoint(-40, 70));
        EXPECT_EQ(canvas.widget()->pos(), start + QPoint(60, 40)) << "the move ends with the release";
    }
}

TEST_F(Layer, WindowsShareOneIconObjectPerFile)
{
    // A window loaded again and again must not decode its icon anew each
    // time (Qt caches every icon object's pixmaps).
    struct WithIcon : tk::Form {
        WithIcon() : tk::Form({.caption = "I", .client = {0, 0, 1500, 1500}, .icon = TARNOK_SOURCE_DIR "/assets/icon.ico"}) {}
    };
    WithIcon a, b;
    // Null icons would have equal keys too, so the comparison below means something only once the
    // icon is known to have loaded.
    ASSERT_FALSE(a.widget()->windowIcon().isNull());
    // Icons loaded separately from the same file would have different cache keys; equal keys show
    // one shared object.
    EXPECT_EQ(a.widget()->windowIcon().cacheKey(), b.widget()->windowIcon().cacheKey());
}

TEST_F(Layer, DoEventsCountsItsYields)
{
    // The counter runs on across tests, so the difference is checked and not the value itself.
    const auto before = probe::Yields();
    tk::DoEvents();
    tk::DoEvents();
    EXPECT_EQ(probe::Yields(), before + 2);
}

} // namespace
