// The skin object: outlines from pictures, the drag, the recorded rate.
#include "platform/probe.h"
#include "skin/cGfX.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using namespace plat;

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload must sit in the global
// namespace next to QPoint; inside the unnamed namespace below it would not be found.
void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }

namespace plat::probe {

// Stands in plat::probe, the namespace of Call, for the same lookup. A mismatch in a recorded call
// then prints its name, arguments and result.
void PrintTo(const Call& c, std::ostream* os)
{
    *os << c.name << "(window " << c.window << ", args";
    for (std::int64_t a : c.args)
        *os << " " << a;
    *os << ") -> " << c.value;
}

} // namespace plat::probe

namespace {

constexpr QRgb White = 0xFFFFFFFF;

tk::Picture picture(const QImage& image) { return std::make_shared<tk::PictureData>(image.convertToFormat(QImage::Format_RGB32)); }

// A picture drawn from rows of characters: '.' is white, anything else a colour.
QImage drawn(std::initializer_list<const char*> rows)
{
    // The first row sets the width for the whole picture, so the list must not be empty and every
    // row must be at least as long as the first; a shorter one would be read past its end. An 'f'
    // pixel is 0xFE, 0xFF, 0xFF: one bit of red away from White.
    const int h = int(rows.size());
    const int w = int(std::strlen(*rows.begin()));
    QImage image(w, h, QImage::Format_RGB32);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, row[x] == '.' ? White : row[x] == 'f' ? qRgb(0xFE, 0xFF, 0xFF) : qRgb(40, 90, 100));
        ++y;
    }
    return image;
}

// The starting sizes fit none of the test pictures, so a size that matches afterwards must have
// come from PolyTrans. Members are built in the order they are declared: picback has to come
// before strip, which is placed inside it.
struct Skinned : tk::Form {
    explicit Skinned(tk::Picture p)
        : tk::Form({.caption = "Skinned", .borderStyle = tk::BorderStyle::None, .client = {0, 0, 3000, 3000}}),
          picback(*this, {.rect = {0, 0, 2000, 1000}, .picture = std::move(p)})
    {
    }
    tk::PictureBox picback;
    tk::Label strip{picback, {.rect = {0, 0, 600, 150}}};
    cGfX gfx;
};

// The rows of a region as "y:x0-x1" runs (x1 exclusive), top to bottom.
std::vector<std::string> runs(const QRegion& region)
{
    // An empty region has a bounding box whose bottom lies above its top, so the loop does not run
    // and the result is an empty list. A row ".x.x." at y = 2 gives two entries, "2:1-2" and
    // "2:3-4".
    std::vector<std::string> out;
    const QRect box = region.boundingRect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int x = box.left();
        while (x <= box.right()) {
            if (!region.contains(QPoint(x, y))) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x <= box.right() && region.contains(QPoint(x, y)))
                ++x;
            out.push_back(std::to_string(y) + ":" + std::to_string(x0) + "-" + std::to_string(x));
        }
    }
    return out;
}

// How often each graphics call ran.
struct GraphicsCounts {
    std::uint64_t getPixel = 0;
    std::uint64_t createRectRgn = 0;
    std::uint64_t combineRgn = 0;
    std::uint64_t deleteObject = 0;
    // Compares all four counts. A test that names only some of them in braces therefore demands
    // zero for the rest.
    bool operator==(const GraphicsCounts&) const = default;
};

void PrintTo(const GraphicsCounts& c, std::ostream* os)
{
    *os << "{GetPixel " << c.getPixel << ", CreateRectRgn " << c.createRectRgn << ", CombineRgn " << c.combineRgn
        << ", DeleteObject " << c.deleteObject << "}";
}

// One PolyTrans with the pixel reads counted and the region calls recorded
// in order.
struct Scan {
    std::vector<probe::Call> calls;
    GraphicsCounts counts;
};

// The window is built by the caller, so the graphics calls of its construction stay out of the
// record. Pixel reads come from a counter of their own, reset before the scan.
Scan polyTrans(Skinned& w)
{
    probe::ResetPixelReads();
    probe::StartRecording();
    w.gfx.PolyTrans(w.picback, w);
    Scan scan;
    scan.calls = probe::StopRecording();
    scan.counts.getPixel = probe::PixelReads();
    for (const probe::Call& c : scan.calls) {
        scan.counts.createRectRgn += c.name == "CreateRectRgn";
        scan.counts.combineRgn += c.name == "CombineRgn";
        scan.counts.deleteObject += c.name == "DeleteObject";
    }
    return scan;
}

// The calls of an outline scan: one read of the key pixel and one of every
// pixel; one CreateRectRgn per run, in the order the rows are scanned; every
// run after the first united into the first and freed at once.
void expectScanCalls(const Scan& scan, int width, int height, const std::vector<std::string>& runs)
{
    // The count is unsigned: for a picture without runs, n - 1 would wrap round to a huge number,
    // hence the tests for zero below.
    const std::uint64_t n = runs.size();
    EXPECT_EQ(scan.counts.getPixel, std::uint64_t(width) * std::uint64_t(height) + 1) << "pixel reads";
    EXPECT_EQ(scan.counts.createRectRgn, n) << "regions made";
    EXPECT_EQ(scan.counts.combineRgn, n ? n - 1 : 0) << "regions united";
    EXPECT_EQ(scan.counts.deleteObject, n ? n - 1 : 0) << "regions freed";

    std::vector<std::string> made; // "y:x0-x1", as created
    const auto& calls = scan.calls;
    // The handle of the first run's region, which gathers all later runs and so must be both
    // target and first source of every CombineRgn.
    std::int64_t first = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const probe::Call& c = calls[i];
        // The size is checked before the four arguments are read. Any recorded call that breaks
        // the pattern ends the check here, since the positions of the later ones would no longer
        // fit.
        if (c.name != "CreateRectRgn" || c.args.size() != 4) {
            ADD_FAILURE() << "call " << i << " is " << c.name << ", not the next run's CreateRectRgn";
            return;
        }
        const std::int64_t left = c.args[0], top = c.args[1], right = c.args[2], bottom = c.args[3];
        EXPECT_EQ(bottom, top + 1) << "a run is one row high";
        made.push_back(std::to_string(top) + ":" + std::to_string(left) + "-" + std::to_string(right));
        if (i == 0) {
            first = c.value;
            continue;
        }
        // ADD_FAILURE does not leave the function, so the return is what keeps calls[i + 1] and
        // calls[i + 2] within the list.
        if (i + 2 >= calls.size()) {
            ADD_FAILURE() << "the calls end after the CreateRectRgn of run " << made.back();
            return;
        }
        const probe::Call& combine = calls[i + 1];
        EXPECT_EQ(combine.name, "CombineRgn") << "after run " << made.back();
        EXPECT_EQ(combine.args, (std::vector<std::int64_t>{first, first, c.value, RGN_OR})) << "after run " << made.back();
        // The whole record is compared, so the window and the result must match as well, not only
        // the freed handle.
        EXPECT_EQ(calls[i + 2], (probe::Call{"DeleteObject", 0, 1, {c.value}})) << "after run " << made.back();
        // Skips the CombineRgn and DeleteObject just checked. With three runs there are seven
        // calls, and the loop stops at 0, 1 and 4.
        i += 2;
    }
    EXPECT_EQ(made, runs);
}

class Skin : public ::testing::Test {
protected:
    void TearDown() override { tk::UnloadAll(); }
};

TEST_F(Skin, NewObjectHoldsRateZeroAndSetCurrentRateTouchesNoWindow)
{
    Skinned w(picture(drawn({"..", ".x"})));
    EXPECT_EQ(w.gfx.CurrentRate, 0);
    // The layered style has to be set first, because SetLayeredWindowAttributes fails on a window
    // without it. The alpha of 77 differs from both rates tried below, so a rate that reached the
    // window would show.
    SetWindowLongA(w.hWnd(), GWL_EXSTYLE, WS_EX_LAYERED);
    SetLayeredWindowAttributes(w.hWnd(), 0, 77, LWA_ALPHA);
    for (std::uint8_t rate : {std::uint8_t(0), std::uint8_t(255)}) {
        w.gfx.SetCurrentRate(rate);
        EXPECT_EQ(w.gfx.CurrentRate, rate);
        EXPECT_EQ(GetWindowLongA(w.hWnd(), GWL_EXSTYLE), WS_EX_LAYERED);
        EXPECT_EQ(probe::EffectiveAlpha(w.hWnd()), BYTE(77));
    }
}

struct OutlineCase {
    const char* name;
    QImage image;
    std::vector<std::string> expected; // empty: no region, whole rectangle shows
};

TEST_F(Skin, OutlineOfSmallPictures)
{
    // The key is the colour of the top-left pixel, whatever it is: in "x..", "xx." the dots are
    // what remains, columns 1 to 2 of row 0 and column 2 of row 1. "Last pixel differs" has a run
    // that touches the right edge and one that starts the next row; they must stay two runs.
    const OutlineCase cases[] = {
        {"one colour", drawn({"xxxx", "xxxx"}), {}},
        {"1x1", drawn({"x"}), {}},
        {"key-coloured hole", drawn({".....", ".xxx.", ".x.x.", ".xxx."}), {"1:1-4", "2:1-2", "2:3-4", "3:1-4"}},
        {"last pixel differs", drawn({"...x", "x..."}), {"0:3-4", "1:0-1"}},
        {"one bit off white", drawn({".f.", "..."}), {"0:1-2"}},
        {"key is the top-left colour", drawn({"x..", "xx."}), {"0:1-3", "1:2-3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = probe::LiveRegions();
        Skinned w(picture(c.image));
        const Scan scan = polyTrans(w);
        expectScanCalls(scan, c.image.width(), c.image.height(), c.expected);
        // Form sizes are in twips, 15 to the pixel: the picture five pixels wide makes the form 75
        // wide.
        EXPECT_EQ(w.Width(), c.image.width() * 15);
        EXPECT_EQ(w.Height(), c.image.height() * 15);
        const HRGN owned = probe::RegionOwnedBy(w.hWnd());
        if (c.expected.empty()) {
            EXPECT_EQ(owned, 0u);
            EXPECT_TRUE(w.widget()->mask().isEmpty());
            EXPECT_EQ(probe::LiveRegions(), before) << "nothing left alive";
        } else {
            // Must be an ASSERT: the lines below dereference the region of this handle.
            ASSERT_NE(owned, 0u);
            EXPECT_EQ(runs(*probe::RegionOf(owned)), c.expected);
            EXPECT_EQ(w.widget()->mask(), *probe::RegionOf(owned));
            EXPECT_EQ(probe::LiveRegions(), before + 1) << "only the window's own region is alive";
        }
    }
}

TEST_F(Skin, PolyTransSetsThePictureBoxUp)
{
    Skinned w(picture(drawn({"...", ".x.", "..."})));
    w.gfx.PolyTrans(w.picback, w);
    EXPECT_EQ(w.picback.scaleMode(), tk::ScaleMode::Pixel);
    EXPECT_TRUE(w.picback.autoRedraw());
    EXPECT_TRUE(w.picback.autoSize());
    EXPECT_EQ(w.picback.borderStyle(), tk::BorderStyle::None);
    // Three pixels at 15 twips each; the box started out 2000 wide.
    EXPECT_EQ(w.picback.Width(), 45);
}

TEST_F(Skin, ScaleZeroReadsOnlyTheKeyPixel)
{
    // Without a picture the scale width is 0, so there are no pixels to scan, yet the key pixel is
    // still read once.
    Skinned w(nullptr);
    const Scan scan = polyTrans(w);
    EXPECT_EQ(scan.counts, (GraphicsCounts{.getPixel = 1}));
    EXPECT_TRUE(scan.calls.empty()) << "no region made";
    EXPECT_EQ(w.picback.ScaleWidth(), 0.f);
    EXPECT_EQ(probe::RegionOwnedBy(w.hWnd()), 0u);
    EXPECT_TRUE(w.widget()->mask().isEmpty());
}

TEST_F(Skin, ReloadingGivesAFreshRegionAndFreesTheOld)
{
    Skinned w(picture(drawn({"..", ".x"})));
    const std::size_t before = probe::LiveRegions();
    w.gfx.PolyTrans(w.picback, w);
    const HRGN first = probe::RegionOwnedBy(w.hWnd());
    w.gfx.PolyTrans(w.picback, w);
    EXPECT_NE(probe::RegionOwnedBy(w.hWnd()), first);
    // The window owns the region it was given, so replacing it must free the old one. A leak would
    // also leave two more live regions than before, not one.
    EXPECT_FALSE(probe::RegionOf(first).has_value());
    EXPECT_EQ(probe::LiveRegions(), before + 1);
}

// The outline of the shipped background, row by row (inclusive columns).
std::vector<std::string> shippedOutline()
{
    // One run for each of the rows 0 to 278, 279 in all; the picture's rows below that are wholly
    // key-coloured and have no entry. Row 0 becomes "0:7-391" and row 277 becomes "277:0-385", as
    // add turns the inclusive last column into an exclusive end.
    std::vector<std::string> rows;
    auto add = [&](int y, int first, int last) {
        rows.push_back(std::to_string(y) + ":" + std::to_string(first) + "-" + std::to_string(last + 1));
    };
    for (int y = 0; y <= 7; ++y) add(y, 7 - y, 390);
    for (int y = 8; y <= 16; ++y) add(y, 0, 390);
    for (int y = 17; y <= 18; ++y) add(y, 2, 390);
    for (int y = 19; y <= 271; ++y) add(y, 0, 390);
    for (int y = 272; y <= 277; ++y) add(y, 0, 389 - (y - 272));
    add(278, 0, 380);
    return rows;
}

TEST_F(Skin, ShippedBackgroundGivesTheOutline)
{
    const QImage shipped(QStringLiteral(TARNOK_SOURCE_DIR "/assets/background.bmp"));
    if (shipped.isNull())
        GTEST_SKIP() << "background picture not generated yet";
    const std::size_t before = probe::LiveRegions();
    Skinned w(picture(shipped));
    const Scan scan = polyTrans(w);
    // 415 x 306 pixels plus the key pixel make 126991 reads. With one run per row, 279 regions are
    // made and 278 of them are united into the first and freed.
    EXPECT_EQ(scan.counts, (GraphicsCounts{.getPixel = 126991, .createRectRgn = 279, .combineRgn = 278,
                                                  .deleteObject = 278}));
    expectScanCalls(scan, 415, 306, shippedOutline());
    // The window keeps the full size of the picture; the outline only masks it.
    EXPECT_EQ(w.widget()->size(), QSize(415, 306));
    EXPECT_EQ(w.Width(), 6225);
    EXPECT_EQ(w.Height(), 4590);
    const HRGN owned = probe::RegionOwnedBy(w.hWnd());
    ASSERT_NE(owned, 0u);
    const auto got = runs(*probe::RegionOf(owned));
    EXPECT_EQ(got.size(), 279u);
    EXPECT_EQ(got, shippedOutline());
    EXPECT_EQ(probe::LiveRegions(), before + 1);
}

TEST_F(Skin, MoveFormDragsTheWindowFromAnyControl)
{
    Skinned w(picture(drawn({"xx", "xx"})));
    w.widget()->move(50, 60);
    w.widget()->show();
    w.strip.MouseDown = [&](auto...) { w.gfx.MoveForm(w); };
    QWidget* strip = w.strip.widget();
    const QPoint pressed = strip->mapToGlobal(QPoint(3, 3));
    // The strip travels with the window, so each local position is worked out when its event is
    // sent. Before the move the offset (-20, 15) maps to (-17, 18) in the strip; once the window
    // has followed, the same screen point maps to (3, 3) again.
    auto at = [&](QPoint offset) { return strip->mapFromGlobal(pressed + offset); };
    QTest::mousePress(strip, Qt::MiddleButton, Qt::ControlModifier, at({0, 0}));
    QTest::mouseMove(strip, at({-20, 15}));
    QTest::mouseRelease(strip, Qt::MiddleButton, {}, at({-20, 15}));
    EXPECT_EQ(w.widget()->pos(), QPoint(30, 75));

    // Once the button is up the pointer moves on its own.
    const QPointF later(pressed + QPoint(25, 30));
    // Sent by hand with no button held. If the drag were still on, the window would follow to (75,
    // 90).
    QMouseEvent motion(QEvent::MouseMove, strip->mapFromGlobal(later), later, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &motion);
    EXPECT_EQ(w.widget()->pos(), QPoint(30, 75)) << "the drag ends with the release";
}

TEST_F(Skin, HelpMeShowsItsMessage)
{
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Has to be queued before HelpMe is called, which blocks in the message box's own event loop.
    // The timer fires inside that loop, reads the box and then accepts it; without the accept the
    // test would hang.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                text = box->text();
                title = box->windowTitle();
                icon = box->icon();
                box->accept();
            }
    });
    cGfX().HelpMe();
    EXPECT_EQ(text, QStringLiteral("Check your Debug window!"));
    EXPECT_EQ(title, QStringLiteral("HelpMe!"));
    EXPECT_EQ(icon, QMessageBox::Information);
}

} // namespace
