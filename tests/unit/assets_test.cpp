// Checks the committed pictures in assets/ pixel by pixel against the shapes
// the windows rely on, and that make-assets reproduces them byte for byte.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

const QStringList kAssetFiles = {
    "background.bmp",          "backdrop.bmp",           "field_frame.gif",         "button_small_released.gif",
    "button_small_pressed.gif", "button_wide_released.gif", "button_wide_pressed.gif", "icon.ico",
};

QString assetPath(const QString& name)
{
    return QStringLiteral(TARNOK_SOURCE_DIR "/assets/") + name;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

unsigned byteAt(const QByteArray& b, qsizetype off)
{
    return off < b.size() ? static_cast<unsigned char>(b[off]) : 0u;
}
unsigned le16(const QByteArray& b, qsizetype off) { return byteAt(b, off) | byteAt(b, off + 1) << 8; }
unsigned le32(const QByteArray& b, qsizetype off) { return le16(b, off) | le16(b, off + 2) << 16; }

QImage loadArgb(const QString& name)
{
    return QImage(assetPath(name)).convertToFormat(QImage::Format_ARGB32);
}

constexpr QRgb kWhite = qRgb(255, 255, 255);

bool isBlack(QRgb p) { return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0; }
int maxChannel(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}); }

// Collects mismatches and reports the first few, so a broken picture gives
// one readable failure instead of thousands.
class Mismatches {
public:
    void add(const std::string& what)
    {
        if (count_++ < 12)
            text_ += "  " + what + "\n";
    }
    int count() const { return count_; }
    std::string report() const { return std::to_string(count_) + " mismatches, first ones:\n" + text_; }

private:
    int count_ = 0;
    std::string text_;
};

std::string at(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

std::string rgbText(QRgb p)
{
    return std::to_string(qRed(p)) + "," + std::to_string(qGreen(p)) + "," + std::to_string(qBlue(p)) +
           (qAlpha(p) == 255 ? "" : " alpha " + std::to_string(qAlpha(p)));
}

// ---------------------------------------------------------------------------
// Both BMPs
// ---------------------------------------------------------------------------

struct BmpCase {
    const char* file;
    int width, height;
    QRgb topLeft;
};

// Named by file in test output (the struct has padding gtest would print).
void PrintTo(const BmpCase& c, std::ostream* os) { *os << c.file; }

class BmpFile : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpFile, IsUncompressed24BitOfTheRightSize)
{
    const BmpCase& c = GetParam();
    const QByteArray bytes = readBytes(assetPath(c.file));
    ASSERT_GE(bytes.size(), 54) << c.file;
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(bytes, 2), static_cast<unsigned>(bytes.size())) << "file size field";
    EXPECT_EQ(le32(bytes, 18), static_cast<unsigned>(c.width));
    EXPECT_EQ(le32(bytes, 22), static_cast<unsigned>(c.height));
    EXPECT_EQ(le16(bytes, 28), 24u) << "bits per pixel";
    EXPECT_EQ(le32(bytes, 30), 0u) << "compression";

    const QImage img = loadArgb(c.file);
    ASSERT_EQ(img.size(), QSize(c.width, c.height));
    EXPECT_EQ(img.pixel(0, 0), c.topLeft);
}

INSTANTIATE_TEST_SUITE_P(Assets, BmpFile,
                         ::testing::Values(BmpCase{"background.bmp", 415, 306, qRgb(255, 255, 255)},
                                           BmpCase{"backdrop.bmp", 1024, 768, qRgb(0, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 8); });

// ---------------------------------------------------------------------------
// background.bmp: the dialog panel; pure white marks "outside"
// ---------------------------------------------------------------------------

// The panel's outline as bands of rows whose first/last column move by a
// fixed step per row.
struct Band {
    int firstRow, lastRow;
    int start, startStep;
    int end, endStep;
};
constexpr std::array<Band, 6> kPanelBands{{
    {0, 7, 7, -1, 390, 0},      // top-left corner cut at 45 degrees
    {8, 16, 0, 0, 390, 0},
    {17, 18, 2, 0, 390, 0},     // the notch in the left edge
    {19, 271, 0, 0, 390, 0},
    {272, 277, 0, 0, 389, -1},  // bottom-right corner cut at 45 degrees
    {278, 278, 0, 0, 380, 0},
}};

std::optional<std::pair<int, int>> expectedPanelRun(int y)
{
    for (const Band& b : kPanelBands)
        if (y >= b.firstRow && y <= b.lastRow)
            return std::pair{b.start + b.startStep * (y - b.firstRow), b.end + b.endStep * (y - b.firstRow)};
    return std::nullopt;
}

// Runs of pixels that are not pure white, as inclusive column ranges.
std::vector<std::pair<int, int>> nonWhiteRuns(const QImage& img, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < img.width(); ++x) {
        if (img.pixel(x, y) == kWhite)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

TEST(Background, PanelIsExactlyTheOutlineAndNeverPureWhiteInside)
{
    const QImage img = loadArgb("background.bmp");
    ASSERT_EQ(img.size(), QSize(415, 306));
    long panelPixels = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto runs = nonWhiteRuns(img, y);
        const auto expected = expectedPanelRun(y);
        if (!expected) {
            EXPECT_TRUE(runs.empty()) << "row " << y << " should be all white";
            continue;
        }
        // One run from the first to the last panel column means every panel
        // pixel is non-white and every other pixel of the row is white.
        ASSERT_EQ(runs.size(), 1u) << "row " << y;
        EXPECT_EQ(runs[0], *expected) << "row " << y;
        panelPixels += runs[0].second - runs[0].first + 1;
    }
    std::cout << "background panel pixels: " << panelPixels << "\n";
    ::testing::Test::RecordProperty("panel_pixels", static_cast<int>(panelPixels));
    // 8 cut rows (3100) + 9 (3519) + notch 2 x 389 + 253 x 391 + 6 cut rows (2325) + 381
    EXPECT_EQ(panelPixels, 109026);
}

TEST(Background, TitleBarIsTeal)
{
    const QImage img = loadArgb("background.bmp");
    Mismatches bad;
    for (int y = 2; y <= 25; ++y) {
        for (int x = 12; x <= 378; ++x) {
            const QRgb p = img.pixel(x, y);
            if (!(qGreen(p) > qRed(p) + 30 && qBlue(p) > qRed(p) + 30))
                bad.add(at(x, y) + " is " + rgbText(p));
        }
    }
    EXPECT_EQ(bad.count(), 0) << bad.report();
}

TEST(Background, AreaUnderTheFieldsAndButtonsIsCalmAndLight)
{
    // Black 8-9 pt labels go anywhere here: it must be light and free of
    // texture (only a gentle gradient).
    const QImage img = loadArgb("background.bmp");
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int y = 40; y <= 262; ++y) {
        for (int x = 14; x <= 376; ++x) {
            const QRgb p = img.pixel(x, y);
            const int ch[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], ch[i]);
                hi[i] = std::max(hi[i], ch[i]);
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(lo[i], 150) << "channel " << i << " too dark for black text";
        EXPECT_LE(hi[i] - lo[i], 24) << "channel " << i << " varies too much";
    }
}

// ---------------------------------------------------------------------------
// backdrop.bmp: black, with the title and a street picture top right
// ---------------------------------------------------------------------------

const QRect kTitleBox(QPoint(114, 104), QPoint(432, 132));
const QRect kStreetBox(QPoint(626, 0), QPoint(1023, 322));

bool isBright(QRgb p) { return qRed(p) >= 200 && qGreen(p) >= 200 && qBlue(p) >= 200; }

TEST(Backdrop, TitleLettersFillTheTitleBoxAndNothingElseLeftOfTheStreetIsBright)
{
    const QImage img = loadArgb("backdrop.bmp");
    ASSERT_EQ(img.size(), QSize(1024, 768));
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < 600; ++x)
            if (isBright(img.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isNull()) << "no title lettering found";
    EXPECT_NEAR(ink.left(), kTitleBox.left(), 3);
    EXPECT_NEAR(ink.right(), kTitleBox.right(), 3);
    EXPECT_NEAR(ink.top(), kTitleBox.top(), 3);
    EXPECT_NEAR(ink.bottom(), kTitleBox.bottom(), 3);

    // Lettering, not a filled box: a fair share of the box stays dark.
    int bright = 0;
    for (int y = kTitleBox.top(); y <= kTitleBox.bottom(); ++y)
        for (int x = kTitleBox.left(); x <= kTitleBox.right(); ++x)
            bright += isBright(img.pixel(x, y)) ? 1 : 0;
    const int area = kTitleBox.width() * kTitleBox.height();
    EXPECT_GT(bright, area / 10);
    EXPECT_LT(bright, area / 2);
}

TEST(Backdrop, IsPureBlackOutsideTheTitleAndTheStreet)
{
    const QImage img = loadArgb("backdrop.bmp");
    ASSERT_EQ(img.size(), QSize(1024, 768));
    const QRect titleMargin = kTitleBox.adjusted(-2, -2, 2, 2);  // antialiased edges
    Mismatches bad;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!titleMargin.contains(x, y) && !kStreetBox.contains(x, y) && !isBlack(img.pixel(x, y)))
                bad.add(at(x, y) + " is " + rgbText(img.pixel(x, y)));
    EXPECT_EQ(bad.count(), 0) << bad.report();
}

TEST(Backdrop, StreetFadesIntoBlackTowardsItsLeftAndBottomEdges)
{
    const QImage img = loadArgb("backdrop.bmp");
    ASSERT_EQ(img.size(), QSize(1024, 768));
    const int left = kStreetBox.left(), bottom = kStreetBox.bottom();

    int lit = 0;
    for (int y = kStreetBox.top(); y <= bottom; ++y)
        for (int x = left; x <= kStreetBox.right(); ++x)
            lit += isBlack(img.pixel(x, y)) ? 0 : 1;
    EXPECT_GT(lit, kStreetBox.width() * kStreetBox.height() / 2) << "the street picture is mostly missing";

    for (int y = kStreetBox.top(); y <= bottom; ++y)
        EXPECT_LE(maxChannel(img.pixel(left, y)), 3) << "left edge at row " << y;
    for (int x = left; x <= kStreetBox.right(); ++x)
        EXPECT_LE(maxChannel(img.pixel(x, bottom)), 3) << "bottom edge at column " << x;

    // No hard edge: the last few columns and rows before each edge are
    // nearly black too, while well inside the picture is lit.
    for (int y = kStreetBox.top(); y <= bottom; ++y)
        for (int x = left; x < left + 8; ++x)
            EXPECT_LE(maxChannel(img.pixel(x, y)), 8) << at(x, y);
    for (int y = bottom - 7; y <= bottom; ++y)
        for (int x = left; x <= kStreetBox.right(); ++x)
            EXPECT_LE(maxChannel(img.pixel(x, y)), 8) << at(x, y);
    long inside = 0;
    for (int y = 20; y <= 200; ++y)
        inside += maxChannel(img.pixel(left + 200, y));
    EXPECT_GT(inside / 181, 40) << "the middle of the street picture is too dark";
}

TEST(Backdrop, SkyGoesFromVioletAtTheTopToAWarmGlowAtTheHorizon)
{
    // Also catches swapped red/blue channels.
    const QImage img = loadArgb("backdrop.bmp");
    ASSERT_EQ(img.size(), QSize(1024, 768));
    auto mean = [&](QRect r) {
        long sum[3] = {0, 0, 0};
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = img.pixel(x, y);
                sum[0] += qRed(p);
                sum[1] += qGreen(p);
                sum[2] += qBlue(p);
            }
        }
        const long n = static_cast<long>(r.width()) * r.height();
        return std::array<long, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    const auto top = mean(QRect(QPoint(840, 2), QPoint(880, 20)));
    EXPECT_GT(top[2], top[1] + 15) << "upper sky should be violet";
    EXPECT_GT(top[0], top[1]) << "upper sky should be violet";
    const auto horizon = mean(QRect(QPoint(858, 146), QPoint(866, 158)));  // between the far houses
    EXPECT_GT(horizon[0], horizon[2] + 40) << "horizon should glow warm";
    EXPECT_GT(horizon[0], 150);
}

// ---------------------------------------------------------------------------
// GIF frames
// ---------------------------------------------------------------------------

// What a GIF file's blocks say, read straight from the bytes.
struct GifFacts {
    QByteArray signature;
    unsigned width = 0, height = 0;
    bool globalTable = false;
    unsigned globalEntries = 0;
    int images = 0;
    int controlBlocks = 0;
    bool transparentFlag = false;
    unsigned transparentIndex = 0, disposal = 99, delay = 99;
    unsigned left = 99, top = 99, imageWidth = 0, imageHeight = 0;
    bool interlaced = true, localTable = true;
    bool trailer = false;
    std::string error;
};

GifFacts readGif(const QByteArray& b)
{
    GifFacts g;
    if (b.size() < 13) {
        g.error = "too short";
        return g;
    }
    g.signature = b.left(6);
    g.width = le16(b, 6);
    g.height = le16(b, 8);
    const unsigned packed = byteAt(b, 10);
    g.globalTable = packed & 0x80;
    g.globalEntries = 2u << (packed & 7);
    qsizetype pos = 13 + (g.globalTable ? 3 * g.globalEntries : 0);
    auto skipSubBlocks = [&] {
        while (pos < b.size() && byteAt(b, pos) != 0)
            pos += byteAt(b, pos) + 1;
        ++pos;
    };
    while (pos < b.size()) {
        const unsigned kind = byteAt(b, pos);
        if (kind == 0x21) {
            const unsigned label = byteAt(b, pos + 1);
            pos += 2;
            if (label == 0xF9) {
                ++g.controlBlocks;
                if (byteAt(b, pos) != 4)
                    g.error = "graphics control block of the wrong size";
                const unsigned flags = byteAt(b, pos + 1);
                g.transparentFlag = flags & 1;
                g.disposal = (flags >> 2) & 7;
                g.delay = le16(b, pos + 2);
                g.transparentIndex = byteAt(b, pos + 4);
            }
            skipSubBlocks();
        } else if (kind == 0x2C) {
            ++g.images;
            g.left = le16(b, pos + 1);
            g.top = le16(b, pos + 3);
            g.imageWidth = le16(b, pos + 5);
            g.imageHeight = le16(b, pos + 7);
            const unsigned flags = byteAt(b, pos + 9);
            g.localTable = flags & 0x80;
            g.interlaced = flags & 0x40;
            pos += 10 + (g.localTable ? 3 * (2 << (flags & 7)) : 0);
            ++pos;  // LZW minimum code size
            skipSubBlocks();
        } else if (kind == 0x3B) {
            g.trailer = true;
            break;
        } else {
            g.error = "unknown block " + std::to_string(kind) + " at " + std::to_string(pos);
            break;
        }
    }
    return g;
}

struct GifCase {
    const char* file;
    unsigned width, height;
};

// Named by file in test output (the struct has padding gtest would print).
void PrintTo(const GifCase& c, std::ostream* os) { *os << c.file; }

class GifFrameFile : public ::testing::TestWithParam<GifCase> {};

TEST_P(GifFrameFile, IsOneFullFrameGif89aWithIndexFiveTransparent)
{
    const GifCase& c = GetParam();
    const QByteArray bytes = readBytes(assetPath(c.file));
    const GifFacts g = readGif(bytes);
    ASSERT_EQ(g.error, "");
    EXPECT_EQ(g.signature, QByteArray("GIF89a"));
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_TRUE(g.globalTable);
    EXPECT_EQ(g.globalEntries, 256u);
    EXPECT_EQ(g.controlBlocks, 1);
    EXPECT_TRUE(g.transparentFlag);
    EXPECT_EQ(g.transparentIndex, 5u);
    EXPECT_EQ(g.disposal, 0u);
    EXPECT_EQ(g.delay, 0u);
    EXPECT_EQ(g.images, 1);
    EXPECT_EQ(g.left, 0u);
    EXPECT_EQ(g.top, 0u);
    EXPECT_EQ(g.imageWidth, c.width);
    EXPECT_EQ(g.imageHeight, c.height);
    EXPECT_FALSE(g.interlaced);
    EXPECT_FALSE(g.localTable);
    EXPECT_TRUE(g.trailer);

    const QImage img = loadArgb(c.file);
    EXPECT_EQ(img.size(), QSize(static_cast<int>(c.width), static_cast<int>(c.height)));
}

INSTANTIATE_TEST_SUITE_P(Assets, GifFrameFile,
                         ::testing::Values(GifCase{"button_small_released.gif", 60, 23},
                                           GifCase{"button_small_pressed.gif", 60, 23},
                                           GifCase{"button_wide_released.gif", 100, 23},
                                           GifCase{"button_wide_pressed.gif", 100, 23},
                                           GifCase{"field_frame.gif", 100, 23}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// --- button frames ---------------------------------------------------------

enum class Px { Clear, Outer, Inner, Shade, Fill };

const char* pxName(Px p)
{
    switch (p) {
    case Px::Clear: return "transparent";
    case Px::Outer: return "outer line";
    case Px::Inner: return "inner line";
    case Px::Shade: return "cut shading";
    case Px::Fill: return "fill";
    }
    return "?";
}

// The frame drawing as rules, first match wins; pixels no rule covers are fill.
struct Rule {
    Px px;
    std::function<bool(int x, int y, int w)> covers;
};

const std::vector<Rule>& buttonRules()
{
    static const std::vector<Rule> rules{
        {Px::Clear, [](int x, int y, int) { return y <= 6 && x < 7 - y; }},
        {Px::Clear, [](int x, int y, int w) { return y >= 16 && x >= w + 15 - y; }},
        {Px::Outer, [](int x, int y, int w) { return y == 0 && x >= 7 && x <= w - 1; }},
        {Px::Outer, [](int x, int y, int w) { return y == 22 && x <= w - 8; }},
        {Px::Outer, [](int x, int y, int) { return x == 0 && y >= 7; }},
        {Px::Outer, [](int x, int y, int w) { return x == w - 1 && y <= 15; }},
        {Px::Outer, [](int x, int y, int) { return y <= 7 && x == 7 - y; }},
        {Px::Outer, [](int x, int y, int w) { return y >= 15 && x == w + 14 - y; }},
        {Px::Inner, [](int x, int y, int w) { return y == 1 && x >= 7 && x <= w - 2; }},
        {Px::Inner, [](int x, int y, int w) { return y == 21 && x >= 1 && x <= w - 8; }},
        {Px::Inner, [](int x, int y, int) { return x == 1 && y >= 8 && y <= 21; }},
        {Px::Inner, [](int x, int y, int w) { return x == w - 2 && y >= 1 && y <= 14; }},
        {Px::Inner, [](int x, int y, int) { return y >= 1 && y <= 7 && x == 8 - y; }},
        {Px::Inner, [](int x, int y, int w) { return y >= 15 && y <= 21 && x == w + 13 - y; }},
        {Px::Shade, [](int x, int y, int) { return y >= 2 && y <= 7 && x == 9 - y; }},
        {Px::Shade, [](int x, int y, int w) { return y >= 15 && y <= 20 && x == w + 12 - y; }},
    };
    return rules;
}

Px expectedButtonPx(int x, int y, int w)
{
    for (const Rule& r : buttonRules())
        if (r.covers(x, y, w))
            return r.px;
    return Px::Fill;
}

TEST(ButtonFrameRules, NoPixelIsClaimedByTwoDifferentRules)
{
    // "First match wins" must never matter: overlapping rules agree.
    for (int w : {60, 100}) {
        std::array<int, 5> perClass{};
        for (int y = 0; y < 23; ++y) {
            for (int x = 0; x < w; ++x) {
                QSet<int> claims;
                for (const Rule& r : buttonRules())
                    if (r.covers(x, y, w))
                        claims.insert(static_cast<int>(r.px));
                EXPECT_LE(claims.size(), 1) << "width " << w << " pixel " << at(x, y);
                ++perClass[static_cast<size_t>(expectedButtonPx(x, y, w))];
            }
        }
        EXPECT_EQ(perClass[static_cast<size_t>(Px::Clear)], 56) << "28 transparent pixels at each corner";
        EXPECT_EQ(perClass[static_cast<size_t>(Px::Shade)], 12);
    }
}

struct ButtonCase {
    const char* file;
    int width;
    QRgb outer, inner, shade, fill;
};

constexpr QRgb kReleasedShade = qRgb(180, 193, 201), kReleasedFill = qRgb(214, 229, 238);
constexpr QRgb kPressedShade = qRgb(134, 147, 153), kPressedFill = qRgb(159, 174, 182);

const std::array<ButtonCase, 4> kButtons{{
    {"button_small_released.gif", 60, qRgb(154, 178, 192), qRgb(64, 86, 97), kReleasedShade, kReleasedFill},
    {"button_small_pressed.gif", 60, qRgb(154, 178, 192), qRgb(64, 86, 97), kPressedShade, kPressedFill},
    {"button_wide_released.gif", 100, qRgb(156, 177, 190), qRgb(67, 86, 99), kReleasedShade, kReleasedFill},
    {"button_wide_pressed.gif", 100, qRgb(156, 177, 190), qRgb(67, 86, 99), kPressedShade, kPressedFill},
}};

// Named by file in test output (the struct has padding gtest would print).
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.file; }

class ButtonFrame : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonFrame, EveryPixelHasItsClassColour)
{
    const ButtonCase& c = GetParam();
    const QImage img = loadArgb(c.file);
    ASSERT_EQ(img.size(), QSize(c.width, 23));
    Mismatches bad;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const Px want = expectedButtonPx(x, y, c.width);
            const QRgb got = img.pixel(x, y);
            bool ok = false;
            switch (want) {
            case Px::Clear: ok = qAlpha(got) == 0; break;
            case Px::Outer: ok = got == c.outer; break;
            case Px::Inner: ok = got == c.inner; break;
            case Px::Shade: ok = got == c.shade; break;
            case Px::Fill: ok = got == c.fill; break;
            }
            if (!ok)
                bad.add(at(x, y) + " should be " + pxName(want) + ", is " + rgbText(got));
        }
    }
    EXPECT_EQ(bad.count(), 0) << c.file << ": " << bad.report();
}

INSTANTIATE_TEST_SUITE_P(Assets, ButtonFrame, ::testing::ValuesIn(kButtons), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

TEST(ButtonFrame, PressedDiffersFromReleasedOnlyInFillAndCutShading)
{
    for (auto [released, pressed, w] : {std::tuple{"button_small_released.gif", "button_small_pressed.gif", 60},
                                        std::tuple{"button_wide_released.gif", "button_wide_pressed.gif", 100}}) {
        const QImage a = loadArgb(released);
        const QImage b = loadArgb(pressed);
        ASSERT_EQ(a.size(), b.size()) << pressed;
        Mismatches bad;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const Px px = expectedButtonPx(x, y, w);
                const bool mayDiffer = px == Px::Fill || px == Px::Shade;
                const bool differs = a.pixel(x, y) != b.pixel(x, y);
                if (differs != mayDiffer)
                    bad.add(at(x, y) + " (" + pxName(px) + ") " + (differs ? "differs" : "is the same"));
            }
        }
        EXPECT_EQ(bad.count(), 0) << pressed << ": " << bad.report();
    }
}

// --- field frame -------------------------------------------------------------

constexpr std::array<int, 8> kFieldLeadingCut{7, 6, 5, 4, 3, 2, 1, 1};   // transparent at the start of rows 0..7
constexpr std::array<int, 8> kFieldTrailingCut{1, 2, 3, 4, 5, 6, 7, 8};  // transparent at the end of rows 15..22
constexpr QRgb kFieldOuter = qRgb(153, 178, 194), kFieldInner = qRgb(66, 86, 95);
constexpr QRgb kFieldShade = qRgb(160, 174, 182), kFieldFill = qRgb(254, 255, 254);

class FieldFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        img = loadArgb("field_frame.gif");
        ASSERT_EQ(img.size(), QSize(100, 23));
    }
    bool opaque(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qAlpha(img.pixel(x, y)) != 0;
    }
    QRgb colour(int x, int y) const { return opaque(x, y) ? img.pixel(x, y) : 0; }
    bool fourNeighbour(int x, int y, const std::function<bool(int, int)>& pred) const
    {
        return pred(x - 1, y) || pred(x + 1, y) || pred(x, y - 1) || pred(x, y + 1);
    }
    QImage img;
};

TEST_F(FieldFrame, CornersAreCutByExactlyTheseTransparentCounts)
{
    Mismatches bad;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool clear = (y <= 7 && x < kFieldLeadingCut[y]) || (y >= 15 && x >= 100 - kFieldTrailingCut[y - 15]);
            if (clear == opaque(x, y))
                bad.add(at(x, y) + (clear ? " should be transparent" : " should be opaque"));
            if (opaque(x, y) && qAlpha(img.pixel(x, y)) != 255)
                bad.add(at(x, y) + " is partly transparent");
        }
    }
    EXPECT_EQ(bad.count(), 0) << bad.report();
}

TEST_F(FieldFrame, UsesOnlyItsFourColoursAndIsMostlyFill)
{
    QSet<QRgb> colours;
    int fill = 0, opaqueCount = 0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (!opaque(x, y))
                continue;
            ++opaqueCount;
            colours.insert(img.pixel(x, y));
            fill += img.pixel(x, y) == kFieldFill ? 1 : 0;
        }
    }
    EXPECT_EQ(colours, (QSet<QRgb>{kFieldOuter, kFieldInner, kFieldShade, kFieldFill}));
    EXPECT_GT(fill, opaqueCount * 3 / 4);
}

TEST_F(FieldFrame, OuterAndInnerLinesRunAllAroundTheEdge)
{
    // Outer line: exactly the opaque pixels touching the outside (or the
    // image border). Inner line: exactly the other pixels touching the outer
    // line. Both therefore follow the cuts too, without gaps.
    auto outside = [&](int x, int y) { return !opaque(x, y); };
    auto outer = [&](int x, int y) { return colour(x, y) == kFieldOuter && opaque(x, y); };
    Mismatches bad;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (!opaque(x, y))
                continue;
            const bool onEdge = fourNeighbour(x, y, outside);
            const bool nextToOuter = !onEdge && fourNeighbour(x, y, outer);
            const QRgb c = img.pixel(x, y);
            if (onEdge != (c == kFieldOuter))
                bad.add(at(x, y) + (onEdge ? " on the edge is not outer line" : " is outer line off the edge"));
            if (nextToOuter != (c == kFieldInner))
                bad.add(at(x, y) + (nextToOuter ? " should be inner line" : " is inner line away from the edge"));
        }
    }
    EXPECT_EQ(bad.count(), 0) << bad.report();

    // Where the lines turn at the ends of each cut.
    const struct {
        int x, y;
        QRgb c;
    } spots[] = {{7, 0, kFieldOuter}, {6, 1, kFieldOuter}, {1, 6, kFieldOuter}, {1, 7, kFieldOuter},
                 {0, 8, kFieldOuter}, {7, 1, kFieldInner}, {2, 7, kFieldInner}, {1, 8, kFieldInner},
                 {99, 14, kFieldOuter}, {98, 15, kFieldOuter}, {92, 21, kFieldOuter}, {91, 22, kFieldOuter},
                 {98, 14, kFieldInner}, {97, 15, kFieldInner}, {91, 21, kFieldInner}, {2, 8, kFieldFill}};
    for (const auto& s : spots)
        EXPECT_EQ(colour(s.x, s.y), s.c) << at(s.x, s.y) << " is " << rgbText(colour(s.x, s.y));
}

TEST_F(FieldFrame, ShadingSitsJustInsideTheInnerLineAlongBothCuts)
{
    auto inner = [&](int x, int y) { return opaque(x, y) && colour(x, y) == kFieldInner; };
    int topLeft = 0, bottomRight = 0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (!opaque(x, y) || img.pixel(x, y) != kFieldShade)
                continue;
            EXPECT_TRUE(fourNeighbour(x, y, inner)) << at(x, y) << " is not next to the inner line";
            if (x + y < 16)
                ++topLeft;
            else if ((99 - x) + (22 - y) < 16)
                ++bottomRight;
            else
                ADD_FAILURE() << "shading " << at(x, y) << " is away from the cuts";
        }
    }
    EXPECT_GE(topLeft, 4);
    EXPECT_GE(bottomRight, 4);
}

// ---------------------------------------------------------------------------
// icon.ico
// ---------------------------------------------------------------------------

TEST(Icon, HeaderDescribesOne32x32SixteenColourImage)
{
    const QByteArray b = readBytes(assetPath("icon.ico"));
    ASSERT_GE(b.size(), 22 + 40 + 64);
    EXPECT_EQ(le16(b, 0), 0u);
    EXPECT_EQ(le16(b, 2), 1u) << "type icon";
    EXPECT_EQ(le16(b, 4), 1u) << "one image";
    EXPECT_EQ(byteAt(b, 6), 32u);
    EXPECT_EQ(byteAt(b, 7), 32u);
    EXPECT_EQ(byteAt(b, 8), 16u) << "colour count";
    EXPECT_EQ(le16(b, 10), 1u) << "planes";
    EXPECT_EQ(le16(b, 12), 4u) << "bit count";
    const unsigned size = le32(b, 14), offset = le32(b, 18);
    EXPECT_EQ(offset + size, static_cast<unsigned>(b.size()));
    // 40 header + 64 palette + 32 rows x 16 bytes colour + 32 rows x 4 bytes mask
    EXPECT_EQ(size, 40u + 64u + 512u + 128u);

    EXPECT_EQ(le32(b, offset), 40u);
    EXPECT_EQ(le32(b, offset + 4), 32u);
    EXPECT_EQ(le32(b, offset + 8), 64u) << "height covers colour bitmap and mask";
    EXPECT_EQ(le16(b, offset + 12), 1u);
    EXPECT_EQ(le16(b, offset + 14), 4u);
    EXPECT_EQ(le32(b, offset + 16), 0u) << "uncompressed";

    // Only the 16 standard VGA colours.
    const QSet<QRgb> vga{qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),     qRgb(128, 128, 0),
                         qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),   qRgb(192, 192, 192),
                         qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),     qRgb(255, 255, 0),
                         qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255),   qRgb(255, 255, 255)};
    QSet<QRgb> palette;
    for (int i = 0; i < 16; ++i) {
        const qsizetype e = offset + 40 + 4 * i;
        palette.insert(qRgb(byteAt(b, e + 2), byteAt(b, e + 1), byteAt(b, e)));
    }
    EXPECT_EQ(palette, vga);
}

TEST(Icon, QtReadsItWithTransparentCorners)
{
    const QImage img = loadArgb("icon.ico");
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(img.pixel(31, 31)), 0);
    EXPECT_EQ(qAlpha(img.pixel(16, 16)), 255);
}

// ---------------------------------------------------------------------------
// The generator reproduces the committed files
// ---------------------------------------------------------------------------

TEST(Generator, RemakesEveryCommittedFileByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("out");
    QProcess proc;
    proc.start(QStringLiteral(MAKE_ASSETS), {out});
    ASSERT_TRUE(proc.waitForFinished(120000)) << "make-assets did not finish";
    ASSERT_EQ(proc.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();

    QStringList made = QDir(out).entryList(QDir::Files, QDir::Name);
    QStringList expected = kAssetFiles;
    expected.sort();
    EXPECT_EQ(made, expected);

    for (const QString& name : kAssetFiles) {
        const QByteArray fresh = readBytes(QDir(out).filePath(name));
        const QByteArray committed = readBytes(assetPath(name));
        ASSERT_FALSE(committed.isEmpty()) << name.toStdString() << " is missing from assets/";
        if (fresh != committed) {
            qsizetype i = 0;
            while (i < fresh.size() && i < committed.size() && fresh[i] == committed[i])
                ++i;
            ADD_FAILURE() << name.toStdString() << " differs from the committed file at byte " << i << " (sizes "
                          << fresh.size() << " and " << committed.size() << ")";
        }
        const QFileInfo info(QDir(out).filePath(name));
        EXPECT_TRUE(info.permissions() & QFileDevice::ReadOther) << name.toStdString() << " is not world-readable";
    }
}

}  // namespace
