// make-assets OUTDIR: draws every picture the windows load and writes them
// into OUTDIR. The output is byte-for-byte the same on every run: shapes are
// rasterised here with fixed supersampling in plain double arithmetic, text
// comes from outlines of a font file at a fixed path, and the files are
// written with fixed headers (BMP via QImage, GIF via giflib, ICO by hand).
// The backdrop's lettering is the tool's title as the windows have it.
#include "editor/Pictures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QVector>

#include <gif_lib.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Both writeAll's early check and drawTitle read this path, so the check tests the very file that
// is loaded later.
constexpr const char* kTitleFont = "/usr/share/wine/fonts/tahomabd.ttf";

// Throws instead of exiting: main catches the exception, prints the message and returns 1. Files
// that writeAll finished before the failure stay on disk.
[[noreturn]] void fail(const std::string& message)
{
    throw std::runtime_error(message);
}

// ---------------------------------------------------------------------------
// Colour arithmetic
// ---------------------------------------------------------------------------

struct Rgb {
    // Channels use the 0..255 scale but are not limited to it. Added light may push them past 255,
    // and toByte cuts them back when a picture is turned into bytes.
    double r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// t = 0 gives a and t = 1 gives b. t is not clamped, so a value outside 0..1 would extrapolate
// past either colour.
Rgb mix(Rgb a, Rgb b, double t) { return a * (1.0 - t) + b * t; }

double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// Rises from 0 at edge0 to 1 at edge1 with zero slope at both ends, so a fade starts and stops
// without a visible crease. The edges must differ, as their distance is the divisor. With edges 0
// and 170, x = 85 gives t = 0.5 and a result of 0.25 * 2 = 0.5.
double smoothstep(double edge0, double edge1, double x)
{
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

// Clamping comes before rounding, so an overbright channel such as 364.75 becomes 255 rather than
// wrapping when it is packed into a byte.
int toByte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

// Piecewise linear gradient through (position, colour) stops.
Rgb gradient(const std::vector<std::pair<double, Rgb>>& stops, double x)
{
    // The list must hold at least one stop, with positions strictly ascending: front() needs an
    // element, and two equal positions would make the divisor below zero. Positions before the
    // first stop take its colour.
    if (x <= stops.front().first)
        return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (x <= stops[i].first) {
            // Between skyAt's stops at 55 and 105, x = 80 gives t = 25 / 50 = 0.5, the even mix of
            // the two colours.
            const double t = (x - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
            return mix(stops[i - 1].second, stops[i].second, t);
        }
    }
    return stops.back().second;
}

// Small deterministic generator (splitmix64), so the scene never depends on
// the standard library's distributions.
class Rng {
public:
    // A given seed yields the same sequence on every platform. Each draw advances the state, so
    // adding, removing or reordering a call changes everything drawn afterwards from the same
    // generator.
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next()
    {
        // The addition and the multiplications rely on unsigned 64-bit wraparound, which is well
        // defined; signed arithmetic would not be.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The
    // result is at least 0 and below 1.
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

// ---------------------------------------------------------------------------
// Polygon coverage with fixed supersampling (non-zero winding)
// ---------------------------------------------------------------------------

struct Pt {
    double x = 0, y = 0;
};
using Contour = std::vector<Pt>;

// The box is in canvas pixels and already clipped. A shape with nothing to paint leaves w and h at
// 0 and value empty, so a caller's loops simply do not run.
struct Coverage {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<double> value;  // 0..1 per pixel of the box
};

// Runs `samples` scanlines through each pixel row, finds where the edges cross each one, and
// counts the sample columns between crossings where the winding is not zero. Contours running the
// same way merge where they overlap, while one running the opposite way inside another cuts a
// hole.
Coverage rasterize(const std::vector<Contour>& contours, int clipW, int clipH, int samples)
{
    struct Edge {
        double x0, y0, x1, y1;
        // +1 for an edge running towards larger y, -1 for one running towards smaller y. Their
        // running sum along a scanline is the winding number.
        int dir;
    };
    std::vector<Edge> edges;
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    for (const Contour& c : contours) {
        for (size_t i = 0; i < c.size(); ++i) {
            const Pt a = c[i];
            // The modulo joins the last point to the first, so contours are closed implicitly and
            // need not repeat their starting point.
            const Pt b = c[(i + 1) % c.size()];
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, a.y);
            // A horizontal edge never crosses a scanline, and keeping it would bring a division by
            // zero into the crossing formula. It still counts towards the bounding box.
            if (a.y != b.y)
                edges.push_back({a.x, a.y, b.x, b.y, b.y > a.y ? 1 : -1});
        }
    }
    Coverage cov;
    // Must come before the box is computed: with no points at all the limits are still 1e30, which
    // does not fit the int casts below.
    if (edges.empty())
        return cov;
    cov.x0 = std::max(0, static_cast<int>(std::floor(minX)));
    cov.y0 = std::max(0, static_cast<int>(std::floor(minY)));
    // x1 and y1 are exclusive. A shape reaching to 10.5 gives floor 10 plus 1 = 11, so column 10
    // is the last one in the box.
    const int x1 = std::min(clipW, static_cast<int>(std::floor(maxX)) + 1);
    const int y1 = std::min(clipH, static_cast<int>(std::floor(maxY)) + 1);
    // The shape lies wholly outside the clip area, and w and h are still 0 at this point.
    if (x1 <= cov.x0 || y1 <= cov.y0)
        return cov;
    cov.w = x1 - cov.x0;
    cov.h = y1 - cov.y0;
    cov.value.assign(static_cast<size_t>(cov.w) * cov.h, 0.0);

    // Each sample's share of a pixel: 1/16 with 4 samples per side, 1/64 with 8. Both are exact in
    // binary, so a fully covered pixel sums to exactly 1.
    const double weight = 1.0 / (samples * samples);
    std::vector<std::pair<double, int>> crossings;
    for (int py = cov.y0; py < y1; ++py) {
        double* row = &cov.value[static_cast<size_t>(py - cov.y0) * cov.w];
        for (int s = 0; s < samples; ++s) {
            // Scanlines sit at the middle of their slice of the row: with 4 samples, at 0.125,
            // 0.375, 0.625 and 0.875 below the pixel's top.
            const double sy = py + (s + 0.5) / samples;
            crossings.clear();
            for (const Edge& e : edges) {
                // The interval includes the upper end and leaves out the lower one. Where an
                // outline passes through a vertex lying exactly on the scanline, one of the two
                // edges counts; counting both would upset the winding for the rest of the line.
                const bool down = e.y0 <= sy && sy < e.y1;
                const bool up = e.y1 <= sy && sy < e.y0;
                if (down || up)
                    crossings.emplace_back(e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir);
            }
            // The winding is summed from left to right, so the crossings must be in x order first.
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            // Stops one short of the end because each span needs a right-hand neighbour. Closed
            // contours bring the winding back to zero at the last crossing anyway.
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                if (winding == 0)
                    continue;
                // Sample columns k sit at (k + 0.5) / samples.
                const double a = crossings[i].first * samples - 0.5;
                const double b = crossings[i + 1].first * samples - 0.5;
                // Rounding both ends up makes the span half-open, so two shapes sharing an edge
                // never both claim a sample. With 4 samples and crossings at 1.0 and 2.0, a = 3.5
                // and b = 7.5 give k = 4..7, which is the whole of pixel 1. The limits also keep k
                // inside the box, so the row index below stays valid.
                const long kFirst = std::max(static_cast<long>(std::ceil(a)), static_cast<long>(cov.x0) * samples);
                const long kEnd = std::min(static_cast<long>(std::ceil(b)), static_cast<long>(x1) * samples);
                for (long k = kFirst; k < kEnd; ++k)
                    row[k / samples - cov.x0] += weight;
            }
        }
    }
    return cov;
}

// ---------------------------------------------------------------------------
// A floating point RGB canvas
// ---------------------------------------------------------------------------

class Canvas {
public:
    Canvas(int w, int h, Rgb fill = {}) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

    int width() const { return w_; }
    int height() const { return h_; }
    // There is no bounds check here: x must lie in 0..width-1 and y in 0..height-1. The drawing
    // methods clip their ranges before calling it.
    Rgb& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Rgb& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // All contours go through one rasterisation, so overlaps within the list are painted once.
    // Filling them by separate calls would apply alpha twice where they overlap and would fill
    // holes instead of cutting them.
    void fill(const std::vector<Contour>& shape, Rgb colour, double alpha = 1.0, int samples = 4)
    {
        // The coverage is clipped to the canvas, so shapes may run past any edge.
        const Coverage cov = rasterize(shape, w_, h_, samples);
        for (int y = 0; y < cov.h; ++y) {
            for (int x = 0; x < cov.w; ++x) {
                const double a = cov.value[static_cast<size_t>(y) * cov.w + x] * alpha;
                if (a > 0) {
                    Rgb& p = at(cov.x0 + x, cov.y0 + y);
                    p = mix(p, colour, a);
                }
            }
        }
    }

    void fill(const Contour& shape, Rgb colour, double alpha = 1.0) { fill(std::vector<Contour>{shape}, colour, alpha); }

    // Paints the pixels of [x0, x1) x [y0, y1) by how many of their 4x4
    // samples satisfy inside(u, v).
    void fillWhere(int x0, int y0, int x1, int y1, Rgb colour, const std::function<bool(double, double)>& inside)
    {
        // The box given by the caller is clipped to the canvas but not fitted to the shape:
        // whatever inside() accepts beyond the box is cut off.
        constexpr int n = 4;
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) {
                int hits = 0;
                for (int sy = 0; sy < n; ++sy)
                    for (int sx = 0; sx < n; ++sx)
                        hits += inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n) ? 1 : 0;
                if (hits > 0)
                    at(x, y) = mix(at(x, y), colour, hits / double(n * n));
            }
        }
    }

    // Adds a soft round light: a bright core plus a wide faint halo.
    void glow(double cx, double cy, double radius, Rgb colour, double core, double halo)
    {
        // At 9 radii the halo term has fallen to exp(-9), about 0.0001 of its strength, so the
        // square edge of the treated area does not show.
        const double reach = radius * 9.0;
        const int xa = std::max(0, static_cast<int>(std::floor(cx - reach)));
        const int xb = std::min(w_ - 1, static_cast<int>(std::ceil(cx + reach)));
        const int ya = std::max(0, static_cast<int>(std::floor(cy - reach)));
        const int yb = std::min(h_ - 1, static_cast<int>(std::ceil(cy + reach)));
        for (int y = ya; y <= yb; ++y) {
            for (int x = xa; x <= xb; ++x) {
                // Distances run from the pixel's centre and are measured in radii. The core drops
                // to 1/e at one radius, the halo only at three.
                const double dx = (x + 0.5 - cx) / radius;
                const double dy = (y + 0.5 - cy) / radius;
                const double d2 = dx * dx + dy * dy;
                const double k = core * std::exp(-d2) + halo * std::exp(-d2 / 9.0);
                // Light is added, not mixed, so overlapping glows build up and may exceed 255
                // until the picture is converted.
                at(x, y) = at(x, y) + colour * k;
            }
        }
    }

private:
    int w_, h_;
    std::vector<Rgb> px_;
};

// Canvas pictures are rounded to bytes only at this step, so the many layers blended before it add
// no rounding steps of their own.
QImage toImage(const Canvas& c)
{
    QImage img(c.width(), c.height(), QImage::Format_RGB32);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Rgb& p = c.at(x, y);
            img.setPixel(x, y, qRgb(toByte(p.r), toByte(p.g), toByte(p.b)));
        }
    }
    return img;
}

// Pixel edges, not pixel indices: rect(2, 3, 5, 6) fully covers columns 2 to 4 and rows 3 to 5.
Contour rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// ---------------------------------------------------------------------------
// background.bmp: the dialog panel, white (the window's see-through key)
// everywhere outside it
// ---------------------------------------------------------------------------

constexpr int kBgW = 415, kBgH = 306;

// Inclusive column range of the panel on row y, or {-1, -1} below it.
std::pair<int, int> panelRow(int y)
{
    if (y < 0 || y > 278)
        return {-1, -1};
    // The top-left corner is cut at 45 degrees: row 0 starts at column 7, row 7 at column 0.
    if (y <= 7)
        return {7 - y, 390};
    // A notch two rows high and two columns deep in the left edge.
    if (y == 17 || y == 18)
        return {2, 390};
    if (y <= 271)
        return {0, 390};
    // The right edge steps in by one column per row, from 389 on row 272 to 384 on row 277. The
    // last panel row, 278, is handled separately and ends at 380.
    if (y <= 277)
        return {0, 389 - (y - 272)};
    return {0, 380};
}

bool inPanel(int x, int y)
{
    const auto [a, b] = panelRow(y);
    // A negative start marks a row without any panel. Without that test, column -1 would match the
    // {-1, -1} range and count as inside.
    return a >= 0 && x >= a && x <= b;
}

// The recessed area holding the fields and buttons, with the panel's cut
// corners repeated at a smaller size.
bool inContent(int x, int y)
{
    constexpr int left = 6, right = 384, top = 31, bottom = 273, cut = 6;
    if (x < left || x > right || y < top || y > bottom)
        return false;
    // Only the top-left and bottom-right corners are cut. On row 31 the vertical distance is 0, so
    // the area starts at column 6 + 6 = 12; on row 273 it ends at column 378.
    return (x - left) + (y - top) >= cut && (right - x) + (bottom - y) >= cut;
}

QImage drawBackground()
{
    // Distance (in 4-neighbour steps) from each panel pixel to the outside;
    // the border colours follow the outline, cuts and notch included.
    std::vector<int> dist(static_cast<size_t>(kBgW) * kBgH, 0);
    // Everything beyond the image counts as outside, so the panel gets its outline along the top
    // row and left column too, where it touches the image border.
    auto d = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= kBgW || y >= kBgH)
            return 0;
        return dist[static_cast<size_t>(y) * kBgW + x];
    };
    std::vector<std::pair<int, int>> frontier;
    // 1 << 20 stands for "in the panel, not reached yet" and is larger than any level handed out
    // below.
    for (int y = 0; y < kBgH; ++y)
        for (int x = 0; x < kBgW; ++x)
            dist[static_cast<size_t>(y) * kBgW + x] = inPanel(x, y) ? 1 << 20 : 0;
    // Each pass numbers the unreached pixels that touch the previous level, so the levels grow
    // inwards as rings. Pixels deeper than 4 keep the large value.
    for (int level = 1; level <= 4; ++level) {
        for (int y = 0; y < kBgH; ++y) {
            for (int x = 0; x < kBgW; ++x) {
                if (d(x, y) <= level)
                    continue;
                if (d(x - 1, y) == level - 1 || d(x + 1, y) == level - 1 || d(x, y - 1) == level - 1 ||
                    d(x, y + 1) == level - 1)
                    frontier.emplace_back(x, y);
            }
        }
        for (auto [x, y] : frontier)
            dist[static_cast<size_t>(y) * kBgW + x] = level;
        // Left in the list, these pixels would be written again on the next pass with the next
        // level's number.
        frontier.clear();
    }

    const Rgb outline{44, 60, 72};
    const Rgb bevelLight{214, 226, 233};
    const Rgb bevelDark{104, 124, 137};
    const Rgb contentEdgeDark{116, 136, 149};
    const Rgb contentEdgeLight{228, 236, 240};

    QImage img(kBgW, kBgH, QImage::Format_RGB32);
    for (int y = 0; y < kBgH; ++y) {
        for (int x = 0; x < kBgW; ++x) {
            if (!inPanel(x, y)) {
                img.setPixel(x, y, qRgb(255, 255, 255));
                continue;
            }
            const double ty = y / 278.0;
            Rgb c = mix(Rgb{172, 191, 203}, Rgb{146, 166, 180}, ty);
            // The outline and bevel must be tested first. The title bar is limited by rows only,
            // so its teal would otherwise run over both at the panel's sides.
            const int dv = d(x, y);
            if (dv == 1) {
                c = outline;
            } else if (dv == 2) {
                // The light comes from the top left: a pixel with the outline to its left or above
                // it is light, the others dark. Where both kinds of side meet, light wins.
                const bool litSide = d(x - 1, y) == 1 || d(x, y - 1) == 1;
                c = litSide ? bevelLight : bevelDark;
            } else if (y >= 2 && y <= 25) {
                // Title bar: a glassy teal strip, lighter in its upper half.
                if (y == 2)
                    c = {74, 160, 166};
                else if (y == 25)
                    c = {14, 66, 74};
                else if (y <= 13)
                    c = mix(Rgb{52, 142, 150}, Rgb{34, 122, 131}, (y - 3) / 10.0);
                else
                    c = mix(Rgb{24, 106, 116}, Rgb{18, 88, 99}, (y - 14) / 10.0);
                // A faint sheen fading out towards the right end.
                c = mix(c, Rgb{90, 170, 176}, 0.10 * (1.0 - x / 390.0));
            } else if (inContent(x, y)) {
                // Recessed, so the shading is the reverse of the panel's bevel: dark along the top
                // and left, light along the bottom and right. The top-left test is made first and
                // decides pixels that satisfy both.
                const bool topLeftEdge = !inContent(x - 1, y) || !inContent(x, y - 1);
                const bool bottomRightEdge = !inContent(x + 1, y) || !inContent(x, y + 1);
                if (topLeftEdge)
                    c = contentEdgeDark;
                else if (bottomRightEdge)
                    c = contentEdgeLight;
                else if (!inContent(x - 1, y - 1) || !inContent(x - 2, y) || !inContent(x, y - 2))
                    c = mix(Rgb{200, 213, 221}, Rgb{150, 168, 180}, 0.35);  // soft inner shadow
                else
                    c = mix(Rgb{206, 218, 226}, Rgb{194, 208, 217}, (y - 31) / 242.0);
            }
            int r = toByte(c.r), g = toByte(c.g), b = toByte(c.b);
            if (r == 255 && g == 255 && b == 255)
                r = g = b = 254;  // pure white is reserved for "outside"
            img.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return img;
}

// ---------------------------------------------------------------------------
// backdrop.bmp: black screen with the title and a street at dusk
// ---------------------------------------------------------------------------

constexpr int kBackW = 1024, kBackH = 768;
// The street picture's area, inclusive.
constexpr int kStreetX0 = 626, kStreetX1 = 1023, kStreetY0 = 0, kStreetY1 = 322;
// The title's box, inclusive.
constexpr int kTitleX0 = 114, kTitleX1 = 432, kTitleY0 = 104, kTitleY1 = 132;

// Outlines of `text` in the font file at `path`, laid out with design
// metrics and kerning plus `tracking` between letters, flattened at a large
// size so curves stay smooth.
std::vector<Contour> textOutline(const QString& path, const QString& text, double tracking = 0)
{
    if (!QFileInfo::exists(path))
        fail("font file " + path.toStdString() + " not found (install the Debian package fonts-wine)");
    // The size is arbitrary as far as the result goes, since drawTitle rescales the outlines.
    // Leaving hinting off keeps the letters from being bent to a pixel grid that does not exist
    // here.
    QRawFont font(path, 400.0, QFont::PreferNoHinting);
    if (!font.isValid())
        fail("cannot load font file " + path.toStdString());
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances =
        font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
    std::vector<Contour> contours;
    double penX = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPainterPath glyph = font.pathForGlyph(glyphs[i]);
        for (const QPolygonF& poly : glyph.toSubpathPolygons()) {
            Contour c;
            for (const QPointF& p : poly)
                c.push_back({p.x() + penX, p.y()});
            // rasterize closes contours itself, so a repeated end point is dropped. It must go
            // before the count below, or a closed two-point path would pass as three points.
            if (c.size() > 1 && c.front().x == c.back().x && c.front().y == c.back().y)
                c.pop_back();
            if (c.size() >= 3)
                contours.push_back(std::move(c));
        }
        // The pen also moves after the last glyph, which does no harm because Ink measures points
        // and not the pen.
        penX += advances[i].x() + tracking;
    }
    return contours;
}

// Bounding box of the outline points themselves, without the side bearings that glyph advances
// include. For an empty list minX stays above maxX, so the differences taken by drawTitle need at
// least one contour.
struct Ink {
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    explicit Ink(const std::vector<Contour>& contours)
    {
        for (const Contour& c : contours)
            for (const Pt& p : c) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
    }
};

void drawTitle(Canvas& canvas)
{
    const QString font = QString::fromLatin1(kTitleFont);
    const QString title = QString::fromLatin1(ToolTitle);
    // The letters take the title box's height with their own shape; spacing
    // between them stretches the title out to the box's width.
    const Ink plain(textOutline(font, title));
    // The box limits are inclusive, hence the + 1: the title is 132 + 1 - 104 = 29 pixels high.
    const double scale = (kTitleY1 + 1 - kTitleY0) / (plain.maxY - plain.minY);
    // The room left over, in outline units. If the ink were 290 high, the scale would be 0.1 and
    // the 319-pixel box 3190 units wide; ink 2590 wide would then leave 600 to share among the
    // gaps.
    const double spare = (kTitleX1 + 1 - kTitleX0) / scale - (plain.maxX - plain.minX);
    // n letters have n - 1 gaps. When the title is already too wide, spare is negative and the
    // tracking stays at 0, so letters are not pushed into each other; sx then narrows them
    // instead.
    std::vector<Contour> contours = textOutline(font, title, std::max(0.0, spare / double(title.size() - 1)));
    const Ink ink(contours);
    const double sx = (kTitleX1 + 1 - kTitleX0) / (ink.maxX - ink.minX);
    const double sy = scale;
    // Only reports measurements on stderr; the picture is the same with or without the variable.
    if (std::getenv("MAKE_ASSETS_DEBUG"))
        std::fprintf(stderr, "title ink %.1f x %.1f, scale x %.5f y %.5f\n", ink.maxX - ink.minX, ink.maxY - ink.minY, sx, sy);
    for (Contour& c : contours) {
        for (Pt& p : c) {
            // Subtracting the ink's own minimum puts the leftmost point exactly on the box's left
            // edge, whatever bearing the first letter has.
            p.x = kTitleX0 + (p.x - ink.minX) * sx;
            p.y = kTitleY0 + (p.y - ink.minY) * sy;
        }
    }
    // The whole title goes in one call because the holes inside letters depend on the winding of
    // all contours together.
    canvas.fill(contours, Rgb{255, 255, 255}, 1.0, 8);
}

// The street: a one-point perspective view down a road lined with houses and
// blocks of flats, lamps on both pavements, the sun just gone down behind
// the far end.
class StreetScene {
public:
    // The area's limits are inclusive, so the scene is 398 x 323 pixels. Inside the class,
    // coordinates start at the scene's own corner, and drawBackdrop shifts them.
    static constexpr int W = kStreetX1 - kStreetX0 + 1;
    static constexpr int H = kStreetY1 - kStreetY0 + 1;

    // Painted back to front, each layer over the last. Sky must come first because it overwrites
    // every pixel, and ground must follow skyline to cover the feet of the roofs.
    Canvas render()
    {
        Canvas c(W, H);
        sky(c);
        skyline(c);
        ground(c);
        objects(c);
        return c;
    }

private:
    // Camera: focal length in pixels, eye height in metres, vanishing point.
    static constexpr double f = 250.0, eye = 1.6, vpU = 236.0, vpV = 176.0;
    const Rgb haze{132, 66, 100};

    // X runs to the right of the road's centre, Y up from the road and Z away from the viewer. Z
    // must be above 0. The road point X = 4, Z = 10 lands at u = 236 + 100 = 336 and v = 176 + 40
    // = 216; points at eye height fall on row 176 at any distance.
    Pt project(double X, double Y, double Z) const { return {vpU + f * X / Z, vpV + f * (eye - Y) / Z}; }
    Rgb fog(Rgb c, double Z, double strength = 1.0) const
    {
        // The haze stays thin nearby and approaches its full strength far off. At Z = 110, t is
        // about 0.63 and the share of haze about 0.47 before the strength factor.
        const double t = 1.0 - std::exp(-Z / 110.0);
        return mix(c, haze, strength * t * t * (1.5 - 0.5 * t));
    }

    Rgb skyAt(double u, double v) const
    {
        Rgb c = gradient({{0, {18, 8, 42}},
                          {55, {38, 15, 74}},
                          {105, {92, 34, 110}},
                          {145, {176, 68, 104}},
                          {vpV, {250, 146, 74}}},
                         v);
        // The glow of the sun just below the horizon.
        const double dx = (u - vpU) / 120.0, dy = (v - vpV) / 40.0;
        // An ellipse of light, three times as wide as it is high, centred on the vanishing point.
        // There it lifts red from 250 to about 365, which is clamped only at the end.
        c = c + Rgb{255, 150, 70} * (0.45 * std::exp(-(dx * dx + dy * dy)));
        return c;
    }

    void sky(Canvas& c)
    {
        // Rows below the horizon take the horizon's colour; ground paints over them later.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                c.at(x, y) = skyAt(x + 0.5, std::min(y + 0.5, vpV));
        // A few stars high up where the sky is dark.
        Rng rng(7);
        for (int i = 0; i < 70; ++i) {
            const double u = rng.range(0, W), v = rng.range(0, 120);
            // Stars fade towards the horizon: at v = 120 the second factor is down to 0.04.
            const double bright = rng.range(0.25, 1.0) * (1.0 - v / 125.0);
            c.glow(u, v, 0.45, Rgb{210, 205, 255}, bright, 0.0);
        }
        // A thin crescent moon with a faint halo.
        c.glow(262, 30, 10, Rgb{120, 90, 140}, 0.0, 0.25);
        // Inside the moon's disc but outside a slightly smaller disc shifted up and to the right,
        // which leaves a crescent at the lower left. The disc spans 255..269 by 23..37 and so fits
        // the given box.
        c.fillWhere(250, 20, 275, 40, Rgb{255, 238, 206}, [](double u, double v) {
            const double lit = (u - 262) * (u - 262) + (v - 30) * (v - 30);
            const double shadow = (u - 265) * (u - 265) + (v - 27.5) * (v - 27.5);
            return lit < 7.0 * 7.0 && shadow > 6.2 * 6.2;
        });
    }

    // The town beyond the end of the street: two hazy layers of roofs.
    void skyline(Canvas& c)
    {
        Rng rng(11);
        for (int layer = 0; layer < 2; ++layer) {
            const Rgb tone = layer == 0 ? Rgb{150, 70, 104} : Rgb{92, 42, 86};
            // Starting left of the picture lets the first roof be cut by the edge instead of
            // always beginning on it.
            double u = -5;
            while (u < W) {
                const double w = rng.range(6, layer == 0 ? 16 : 22);
                const double h = layer == 0 ? rng.range(3, 14) : rng.range(2, 24);
                // The roofs reach one pixel below the horizon, so no gap can open between them and
                // the ground, which is painted over that row.
                c.fill(rect(u, vpV - h, u + w, vpV + 1), tone);
                if (layer == 1 && h > 8) {
                    for (double wy = vpV - h + 2; wy < vpV - 2; wy += 3)
                        for (double wx = u + 1.5; wx < u + w - 1.5; wx += 3)
                            if (rng.uniform() < 0.12)
                                c.fill(rect(wx, wy, wx + 1, wy + 1), Rgb{255, 190, 110}, 0.7);
                }
                // Roofs usually touch; about three in ten are followed by a gap of 1 to 5 pixels.
                u += w + (rng.uniform() < 0.3 ? rng.range(1, 5) : 0);
            }
        }
    }

    struct Lamp {
        double X, Z;
    };
    // The two sides are staggered: left lamps stand at 7, 22, ... 142 and right lamps at 14, 29,
    // ... 149.
    std::vector<Lamp> lamps() const
    {
        std::vector<Lamp> out;
        for (double z = 7; z < 150; z += 15)
            out.push_back({-5.6, z});
        for (double z = 14; z < 150; z += 15)
            out.push_back({5.6, z});
        return out;
    }
    // The arm reaches from the post towards the road, so a post at 5.6 carries its head at 4.4.
    // groundAt and drawLamp both compute that position, and must agree for the light pool to lie
    // under the head.
    static constexpr double lampHeight = 5.4, lampReach = 1.2;
    const Rgb lampLight{255, 184, 104};

    Rgb groundAt(double u, double v, const std::vector<Lamp>& ls) const
    {
        // The inverse of project for Y = 0, so v must be greater than vpV. u = 336, v = 216 gives
        // Z = 250 * 1.6 / 40 = 10 and X = 100 * 10 / 250 = 4.
        const double Z = f * eye / (v - vpV);
        const double X = (u - vpU) * Z / f;
        const double ax = std::fabs(X);
        Rgb c;
        // Bands outwards from the centre: the road up to 4, a kerb up to 4.22, the pavement up to
        // 6.8, then dark ground under the facades, which stand at 7.
        if (ax < 4.0) {
            c = {34, 28, 44};
            // The centre line is dashed: painted for 4 units out of every 9 along the road.
            if (ax < 0.1 && std::fmod(Z, 9.0) < 4.0)
                c = mix(c, Rgb{196, 176, 118}, 0.55);
        } else if (ax < 4.22) {
            c = {84, 72, 92};
        } else if (ax < 6.8) {
            c = {50, 42, 60};
        } else {
            c = {26, 20, 32};
        }
        // Light pools under the lamps.
        for (const Lamp& l : ls) {
            const double hx = l.X - (l.X < 0 ? -lampReach : lampReach);
            const double dx = X - hx, dz = Z - l.Z;
            c = c + lampLight * (0.42 * std::exp(-(dx * dx + dz * dz) / (2 * 2.3 * 2.3)));
        }
        // The evening sky reflected towards the far end.
        c = mix(c, Rgb{196, 104, 84}, 0.55 * std::exp(-(v - vpV) / 9.0));
        // Fog goes on last, so it also dims the markings and the light pools with distance.
        return fog(c, Z, 0.8);
    }

    void ground(Canvas& c)
    {
        // Built once here and handed down, since groundAt runs nine times for each pixel.
        const std::vector<Lamp> ls = lamps();
        constexpr int n = 3;
        for (int y = static_cast<int>(vpV); y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                Rgb acc;
                int count = 0;
                for (int sy = 0; sy < n; ++sy) {
                    const double v = y + (sy + 0.5) / n;
                    // At the horizon itself groundAt would divide by zero, so samples on or just
                    // below it are left out.
                    if (v <= vpV + 0.05)
                        continue;
                    for (int sx = 0; sx < n; ++sx) {
                        acc = acc + groundAt(x + (sx + 0.5) / n, v, ls);
                        ++count;
                    }
                }
                // Averages only the samples taken and blends the result in by their share of the
                // nine, so a partly sampled pixel keeps some of what is behind it.
                if (count > 0)
                    c.at(x, y) = mix(c.at(x, y), acc * (1.0 / count), count / double(n * n));
            }
        }
    }

    struct Building {
        int side;       // -1 left of the road, +1 right
        double z1, z2;  // near and far end along the street
        double height;
        double depth;
        double roof;    // gable height; 0 for a flat roof
        // Each building draws its windows from a generator of its own, so the number of windows on
        // one has no effect on the shape or position of the next.
        uint64_t seed;
    };

    std::vector<Building> buildings() const
    {
        std::vector<Building> out;
        for (int side : {-1, 1}) {
            // Separate seeds per side: changing one row of buildings leaves the other as it was.
            Rng rng(side < 0 ? 101 : 202);
            // The near ends start at positive distances, as project requires. The sides start at
            // different depths, so the two rows do not line up.
            double z = side < 0 ? 3.0 : 9.0;
            while (z < 170) {
                Building b;
                b.side = side;
                const bool house = rng.uniform() < 0.45;
                const double len = house ? rng.range(7, 11) : rng.range(10, 18);
                b.z1 = z;
                b.z2 = z + len;
                b.height = house ? rng.range(5.0, 7.0) : rng.range(10.0, 21.0);
                b.depth = rng.range(8, 12);
                b.roof = house ? rng.range(2.5, 3.6) : 0.0;
                b.seed = rng.next();
                out.push_back(b);
                // About one building in three is followed by a gap; the rest stand wall to wall.
                z = b.z2 + (rng.uniform() < 0.35 ? rng.range(1.5, 3.5) : 0.0);
            }
        }
        return out;
    }

    // Each orientation ignores one argument: X1 when alongZ is set, Z1 otherwise. That is why
    // callers pass 0 there. Every distance actually used must be above 0.
    Contour quad(double X0, double Y0, double Z0, double X1, double Y1, double Z1, bool alongZ) const
    {
        // A rectangle on a plane of constant X (alongZ) or constant Z.
        if (alongZ)
            return {project(X0, Y0, Z0), project(X0, Y0, Z1), project(X0, Y1, Z1), project(X0, Y1, Z0)};
        return {project(X0, Y0, Z0), project(X1, Y0, Z0), project(X1, Y1, Z0), project(X0, Y1, Z0)};
    }

    Rgb windowColour(Rng& rng, bool& lit) const
    {
        // Takes two draws whether or not the window is lit, so the share of lit windows can be
        // changed without shifting the sequence for later ones.
        lit = rng.uniform() < 0.26;
        if (!lit)
            return rng.uniform() < 0.5 ? Rgb{40, 30, 62} : Rgb{26, 20, 40};
        const double pick = rng.uniform();
        if (pick < 0.55)
            return {255, 196, 112};
        if (pick < 0.85)
            return {255, 168, 88};
        return {176, 202, 255};
    }

    void drawBuilding(Canvas& c, const Building& b) const
    {
        // Multiplying by side mirrors the X coordinates, so one set of positive measurements
        // serves both sides of the road.
        const double face = b.side * 7.0;
        const double back = b.side * (7.0 + b.depth);
        const double ridgeX = b.side * (7.0 + b.depth / 2);
        const double midZ = (b.z1 + b.z2) / 2;
        // Each surface gets a single fog value: long faces use the distance of their middle, the
        // near end its own distance.
        const Rgb wall = fog(Rgb{17, 11, 26}, midZ, 0.85);
        const Rgb end = fog(Rgb{25, 16, 34}, b.z1, 0.85);
        const Rgb roofTone = fog(Rgb{14, 9, 22}, midZ, 0.85);
        Rng rng(b.seed);

        // Only the slope facing the street is painted. The wall and the gable end come later and
        // cover it where they meet.
        if (b.roof > 0) {
            c.fill(Contour{project(face, b.height, b.z1), project(face, b.height, b.z2),
                           project(ridgeX, b.height + b.roof, b.z2), project(ridgeX, b.height + b.roof, b.z1)},
                   roofTone);
        }
        c.fill(quad(face, 0, b.z1, 0, b.height, b.z2, true), wall);
        c.fill(quad(face, 0, b.z1, back, b.height, 0, false), end);
        if (b.roof > 0) {
            c.fill(Contour{project(face, b.height, b.z1), project(back, b.height, b.z1),
                           project(ridgeX, b.height + b.roof, b.z1)},
                   end);
        } else {
            // A parapet catching the last of the light.
            c.fill(quad(face, b.height - 0.25, b.z1, 0, b.height, b.z2, true), fog(Rgb{70, 40, 70}, midZ));
        }

        // Windows on the street side, floor by floor.
        const int floors = std::max(1, static_cast<int>(b.height / 3.0));
        for (int fl = 0; fl < floors; ++fl) {
            const double y0 = 3.0 * fl + (fl == 0 ? 0.7 : 1.0);
            const double y1 = y0 + (fl == 0 ? 1.8 : 1.4);
            if (y1 > b.height - 0.5)
                break;
            // Windows are 1.3 long at a spacing of 2.6. They start 1.2 behind the near corner and
            // stop at least 0.6 short of the far one.
            for (double z = b.z1 + 1.2; z + 1.3 < b.z2 - 0.6; z += 2.6) {
                bool lit = false;
                const Rgb wc = windowColour(rng, lit);
                // Lit windows get about a third of the fog, so lights far down the street still
                // stand out from their walls.
                c.fill(quad(face, y0, z, 0, y1, z + 1.3, true), lit ? fog(wc, z, 0.35) : fog(wc, z));
            }
            // And on the end facing us.
            for (double x = 7.0 + 1.0; x + 1.2 < 7.0 + b.depth - 0.8; x += 2.4) {
                bool lit = false;
                const Rgb wc = windowColour(rng, lit);
                c.fill(quad(b.side * x, y0, b.z1, b.side * (x + 1.2), y1, 0, false),
                       lit ? fog(wc, b.z1, 0.35) : fog(wc, b.z1));
            }
        }
    }

    void drawLamp(Canvas& c, const Lamp& l) const
    {
        const double headX = l.X - (l.X < 0 ? -lampReach : lampReach);
        const Rgb pole = fog(Rgb{44, 34, 50}, l.Z, 0.8);
        // Beyond a distance of about 43 the second term takes over. At Z = 100 it gives 0.14, so
        // the post is 0.28 * 250 / 100 = 0.7 pixels wide; a true-to-scale post would fade away.
        const double halfW = std::max(0.06, 0.35 * l.Z / f);  // at least ~0.7 px wide
        c.fill(Contour{project(l.X - halfW, 0, l.Z), project(l.X + halfW, 0, l.Z),
                       project(l.X + halfW, lampHeight, l.Z), project(l.X - halfW, lampHeight, l.Z)},
               pole);
        c.fill(Contour{project(l.X, lampHeight - halfW, l.Z), project(headX, lampHeight - halfW, l.Z),
                       project(headX, lampHeight + halfW, l.Z), project(l.X, lampHeight + halfW, l.Z)},
               pole);
        const Pt head = project(headX, lampHeight - 0.15, l.Z);
        // The glow shrinks with distance, from about 11 pixels at Z = 7 to the lower limit of 0.8
        // from Z = 100 on.
        const double r = std::max(0.8, f * 0.32 / l.Z);
        c.glow(head.x, head.y, r, lampLight, 0.95, 0.28);
        // A smaller, nearly white light added on top of the warm one makes the centre of the lamp
        // look hottest.
        c.glow(head.x, head.y, r * 0.45, Rgb{255, 240, 210}, 0.9, 0.0);
    }

    void objects(Canvas& c) const
    {
        // Painter's order, far to near; a lamp stands in front of the facade
        // it is next to, so buildings sort by their far end.
        struct Item {
            // The sort key. Exactly one of the two pointers is set, and it points into bs or ls,
            // so those vectors must not change while items is in use.
            double z;
            const Building* building;
            const Lamp* lamp;
        };
        const std::vector<Building> bs = buildings();
        const std::vector<Lamp> ls = lamps();
        std::vector<Item> items;
        for (const Building& b : bs)
            items.push_back({b.z2, &b, nullptr});
        for (const Lamp& l : ls)
            items.push_back({l.Z, nullptr, &l});
        // A building from 3 to 13 sorts by 13 and is painted before a lamp at 7; sorted by its
        // near end it would cover the lamp. The stable sort keeps buildings ahead of lamps on
        // equal keys and makes the order of ties the same everywhere.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
        for (const Item& it : items) {
            if (it.building)
                drawBuilding(c, *it.building);
            else
                drawLamp(c, *it.lamp);
        }
    }
};

QImage drawBackdrop()
{
    Canvas canvas(kBackW, kBackH);
    drawTitle(canvas);

    StreetScene scene;
    const Canvas street = scene.render();
    for (int y = 0; y < StreetScene::H; ++y) {
        for (int x = 0; x < StreetScene::W; ++x) {
            // Fade into the black towards the left and bottom edges.
            const double fadeLeft = smoothstep(0.0, 170.0, x);
            // 0 on the last row and 1 from 120 rows above it, so the street's lower edge meets the
            // black without a line.
            const double fadeBottom = smoothstep(0.0, 120.0, (StreetScene::H - 1) - y);
            const double k = fadeLeft * fadeBottom;
            // The curve darkens the fade further and leaves full brightness alone: k = 0.5 gives
            // 0.25 * 1.5 = 0.375, k = 1 gives 1. The pixel is replaced, not blended, so the street
            // must not overlap the title.
            canvas.at(kStreetX0 + x, kStreetY0 + y) = street.at(x, y) * (k * k * (2.0 - k));
        }
    }
    return toImage(canvas);
}

// ---------------------------------------------------------------------------
// GIF frames: buttons and the text field plate
// ---------------------------------------------------------------------------

constexpr int kTransparentIndex = 5;

struct IndexedImage {
    int w, h;
    std::vector<GifByteType> index;  // row-major
    // Position in this list is the palette index, so the order must match the indices stored
    // above. writeGif leaves the unused palette entries black.
    std::vector<Rgb> colours;        // colour of each index used
};

enum ButtonClass { Transparent, Outer, Inner, CutShade, Fill };

// What the pixel (x, y) of a button frame of width w is drawn as.
ButtonClass buttonClass(int x, int y, int w)
{
    // Frames are 23 rows high. The tests run from the outside inwards and the first match wins. At
    // w = 60, row 0 is transparent left of column 7 and row 22 from column 53 on.
    if ((y <= 6 && x < 7 - y) || (y >= 16 && x >= w + 15 - y))
        return Transparent;
    if ((y == 0 && x >= 7) || (y == 22 && x <= w - 8) || (x == 0 && y >= 7) || (x == w - 1 && y <= 15) ||
        (y <= 7 && x == 7 - y) || (y >= 15 && x == w + 14 - y))
        return Outer;
    if ((y == 1 && x >= 7 && x <= w - 2) || (y == 21 && x >= 1 && x <= w - 8) || (x == 1 && y >= 8 && y <= 21) ||
        (x == w - 2 && y >= 1 && y <= 14) || (y >= 1 && y <= 7 && x == 8 - y) ||
        (y >= 15 && y <= 21 && x == w + 13 - y))
        return Inner;
    // The diagonal next to the inner line's. On row 2 the inner line is at column 6 and the
    // shading at column 7.
    if ((y >= 2 && y <= 7 && x == 9 - y) || (y >= 15 && y <= 20 && x == w + 12 - y))
        return CutShade;
    return Fill;
}

struct ButtonColours {
    Rgb outer, inner, shade, fill;
};

// Palette layout shared by every frame: 0 outer line, 1 inner line,
// 2 cut shading, 3 fill, 5 transparent.
GifByteType paletteIndex(ButtonClass c)
{
    switch (c) {
    case Transparent: return kTransparentIndex;
    case Outer: return 0;
    case Inner: return 1;
    case CutShade: return 2;
    case Fill: return 3;
    }
    // Reached only if c holds a value that is none of the enumerators.
    return kTransparentIndex;
}

IndexedImage drawButton(int w, const ButtonColours& colours)
{
    // The colours are listed in the order of indices 0 to 3 that paletteIndex returns; swapping
    // two would recolour the lines.
    IndexedImage img{w, 23, {}, {colours.outer, colours.inner, colours.shade, colours.fill}};
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < w; ++x)
            img.index.push_back(paletteIndex(buttonClass(x, y, w)));
    return img;
}

// The text field plate: top-left and bottom-right corners cut at 45 degrees,
// an outer and an inner line running all around the edge, the cuts shaded.
IndexedImage drawFieldFrame()
{
    constexpr int w = 100, h = 23;
    // Transparent pixels at the left end of each row. Row 7 still loses one, and in the table
    // below row 22 loses eight, so these cuts differ by a pixel from those in buttonClass.
    constexpr std::array<int, 8> leadingCut{7, 6, 5, 4, 3, 2, 1, 1};   // rows 0..7
    constexpr std::array<int, 8> trailingCut{1, 2, 3, 4, 5, 6, 7, 8};  // rows 15..22
    // Positions outside the frame count as not opaque, which makes pixels on the straight edges
    // part of the outer line too.
    auto opaque = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return false;
        if (y <= 7 && x < leadingCut[y])
            return false;
        if (y >= 15 && x >= w - trailingCut[y - 15])
            return false;
        return true;
    };
    auto touches = [&](int x, int y, auto&& pred) {
        return pred(x - 1, y) || pred(x + 1, y) || pred(x, y - 1) || pred(x, y + 1);
    };
    auto isOuter = [&](int x, int y) {
        return opaque(x, y) && touches(x, y, [&](int a, int b) { return !opaque(a, b); });
    };
    // Derived from isOuter, so both lines follow the cut tables: changing a table moves the
    // outline, the inner line and the shading with it.
    auto isInner = [&](int x, int y) {
        return opaque(x, y) && !isOuter(x, y) && touches(x, y, isOuter);
    };
    IndexedImage img{w, h, {}, {{153, 178, 194}, {66, 86, 95}, {160, 174, 182}, {254, 255, 254}}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            GifByteType idx = 3;
            if (!opaque(x, y))
                idx = kTransparentIndex;
            else if (isOuter(x, y))
                idx = 0;
            else if (isInner(x, y))
                idx = 1;
            else if ((y >= 2 && y <= 7 && isInner(x - 1, y)) || (y >= 15 && y <= 20 && isInner(x + 1, y)))
                idx = 2;  // one pixel inside the inner line along each cut
            img.index.push_back(idx);
        }
    }
    return img;
}

void writeGif(const QString& path, const IndexedImage& img)
{
    // Zero-filled and always 256 entries long, so the transparent index is a valid entry although
    // no colour is given for it.
    std::array<GifColorType, 256> table{};
    for (size_t i = 0; i < img.colours.size(); ++i) {
        table[i].Red = static_cast<GifByteType>(toByte(img.colours[i].r));
        table[i].Green = static_cast<GifByteType>(toByte(img.colours[i].g));
        table[i].Blue = static_cast<GifByteType>(toByte(img.colours[i].b));
    }
    const QByteArray file = QFile::encodeName(path);
    int error = 0;
    // The false lets an existing file be overwritten, so the tool can run again into the same
    // directory.
    GifFileType* gif = EGifOpenFileName(file.constData(), false, &error);
    if (!gif)
        fail("cannot create " + path.toStdString() + ": " + GifErrorString(error));
    auto check = [&](int rc, const char* what) {
        if (rc != GIF_OK) {
            // The message is built before closing because EGifCloseFile frees gif, and gif->Error
            // with it.
            const std::string msg = std::string(what) + " failed for " + path.toStdString() + ": " +
                                    GifErrorString(gif->Error);
            EGifCloseFile(gif, &error);
            fail(msg);
        }
    };
    // Selects GIF89a, the version that has the graphics control extension used for transparency.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(256, table.data());
    if (!map)
        fail("out of memory");
    // The result is kept and checked only after the map is freed, since check may throw.
    const int rc = EGifPutScreenDesc(gif, img.w, img.h, 8, 0, map);
    GifFreeMapObject(map);  // giflib keeps its own copy
    check(rc, "EGifPutScreenDesc");

    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    gcb.TransparentColor = kTransparentIndex;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // The extension applies to the image that follows it, so it must be written before the image
    // descriptor.
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof ext, ext), "EGifPutExtension");
    check(EGifPutImageDesc(gif, 0, 0, img.w, img.h, false, nullptr), "EGifPutImageDesc");
    // EGifPutLine takes a pointer to non-const pixels, while img is const, so each row goes
    // through this copy.
    std::vector<GifPixelType> row(static_cast<size_t>(img.w));
    for (int y = 0; y < img.h; ++y) {
        std::copy_n(img.index.begin() + static_cast<std::ptrdiff_t>(y) * img.w, img.w, row.begin());
        check(EGifPutLine(gif, row.data(), img.w), "EGifPutLine");
    }
    // gif is gone after this call even when it fails, so the reason is read from error.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        fail("cannot finish " + path.toStdString() + ": " + GifErrorString(error));
    // giflib creates its files readable by the owner only.
    if (::chmod(file.constData(), 0644) != 0)
        fail("cannot chmod " + path.toStdString());
}

// ---------------------------------------------------------------------------
// icon.ico: 32x32, 16 colours
// ---------------------------------------------------------------------------

// The standard 16-colour VGA palette.
constexpr std::array<std::array<uint8_t, 3>, 16> kVga{{{0, 0, 0},
                                                        {128, 0, 0},
                                                        {0, 128, 0},
                                                        {128, 128, 0},
                                                        {0, 0, 128},
                                                        {128, 0, 128},
                                                        {0, 128, 128},
                                                        {192, 192, 192},
                                                        {128, 128, 128},
                                                        {255, 0, 0},
                                                        {0, 255, 0},
                                                        {255, 255, 0},
                                                        {0, 0, 255},
                                                        {255, 0, 255},
                                                        {0, 255, 255},
                                                        {255, 255, 255}}};
// Values are positions in kVga and end up as the 4-bit pixel values in the icon.
enum Vga : uint8_t { Black = 0, Teal = 6, Grey = 8, Lime = 10, Yellow = 11, Aqua = 14, White = 15 };

// Returns the palette index of each pixel, -1 for transparent.
std::vector<int> drawIcon()
{
    constexpr int n = 32;
    // A square from 1 to 30 with its top-left and bottom-right corners cut, like the dialog panel.
    auto plate = [](int x, int y) {
        return x >= 1 && x <= 30 && y >= 1 && y <= 30 && (x - 1) + (y - 1) >= 6 && (30 - x) + (30 - y) >= 6;
    };
    // A bar 16 pixels wide over a stem 4 pixels wide, together a T.
    auto letter = [](int x, int y) {
        return (y >= 7 && y <= 10 && x >= 8 && x <= 23) || (x >= 14 && x <= 17 && y >= 11 && y <= 24);
    };
    std::vector<int> px(n * n, -1);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!plate(x, y))
                continue;
            int c = Teal;
            // The outline is tested first, then the highlight at the top and left, then the shade
            // at the bottom and right; a pixel that matches several takes the first.
            if (!plate(x - 1, y) || !plate(x + 1, y) || !plate(x, y - 1) || !plate(x, y + 1))
                c = Black;
            else if (!plate(x - 2, y) || !plate(x, y - 2))
                c = Aqua;
            else if (!plate(x + 2, y) || !plate(x, y + 2))
                c = Grey;
            // The letter covers whatever is below it, while its shadow and the lights replace only
            // plain teal and so never break the border.
            if (letter(x, y))
                c = White;
            else if (letter(x - 1, y - 1) && c == Teal)
                c = Black;  // drop shadow
            else if (c == Teal && (y == 23 || y == 24) && (x == 21 || x == 22))
                c = Lime;  // two status lights in the lower right
            else if (c == Teal && (y == 23 || y == 24) && (x == 24 || x == 25))
                c = Yellow;
            px[y * n + x] = c;
        }
    }
    return px;
}

void put16(QByteArray& b, unsigned v)
{
    // Low byte first whatever the machine's own byte order, as the ICO format requires. The 744
    // bytes of the image, 0x2E8, come out of put32 as E8 02 00 00.
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>((v >> 8) & 0xff));
}
void put32(QByteArray& b, unsigned v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

QByteArray encodeIcon(const std::vector<int>& px)
{
    constexpr int n = 32;
    // Rows are padded to whole 4-byte units. 32 pixels of 4 bits take 16 bytes; the 1-bit mask
    // rows take 4.
    constexpr int xorRow = ((n * 4 + 31) / 32) * 4;
    constexpr int andRow = ((n + 31) / 32) * 4;
    // Header, palette, colour rows and mask rows: 40 + 64 + 512 + 128 = 744 bytes.
    constexpr unsigned imageBytes = 40 + 16 * 4 + xorRow * n + andRow * n;

    QByteArray out;
    // ICONDIR and its one entry.
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    out.append(static_cast<char>(n));
    out.append(static_cast<char>(n));
    out.append(static_cast<char>(16));
    out.append('\0');
    put16(out, 1);
    put16(out, 4);
    put32(out, imageBytes);
    // Offset of the image data: 6 bytes of directory plus one entry of 16.
    put32(out, 6 + 16);
    // BITMAPINFOHEADER: the height counts the colour bitmap and the mask.
    put32(out, 40);
    put32(out, n);
    put32(out, 2 * n);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, xorRow * n + andRow * n);
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    for (const auto& c : kVga) {
        // Palette entries are stored blue, green, red and a zero byte, the reverse of the order in
        // kVga.
        out.append(static_cast<char>(c[2]));
        out.append(static_cast<char>(c[1]));
        out.append(static_cast<char>(c[0]));
        out.append('\0');
    }
    // Bitmap rows are stored bottom row first, here and in the mask.
    for (int y = n - 1; y >= 0; --y) {
        QByteArray row(xorRow, '\0');
        for (int x = 0; x < n; ++x) {
            // Transparent pixels become 0, black, in the colour bitmap. Where the mask is set, the
            // colour is combined with the background by XOR, so another value would tint it.
            const int c = std::max(0, px[y * n + x]);
            // Two pixels share a byte, the left one in the high half: 6 followed by 15 gives 0x6F.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? c << 4 : c));
        }
        out.append(row);
    }
    // A set mask bit means transparent, with the leftmost pixel in the highest bit: x = 9 sets
    // 0x40 in byte 1.
    for (int y = n - 1; y >= 0; --y) {
        QByteArray row(andRow, '\0');
        for (int x = 0; x < n; ++x)
            if (px[y * n + x] < 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    // The size was written into the directory entry before the data existed, so this catches any
    // change to one that is not made to the other.
    if (out.size() != static_cast<qsizetype>(6 + 16 + imageBytes))
        fail("internal error: icon size mismatch");
    return out;
}

// ---------------------------------------------------------------------------

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Replaces any previous content. write returns -1 on an error or the number of bytes taken, so
    // the comparison covers short writes too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail("cannot write " + path.toStdString());
}

void writeBmp(const QString& path, const QImage& img)
{
    if (!img.save(path, "BMP"))
        fail("cannot write " + path.toStdString());
}

void writeAll(const QString& outDir)
{
    // Fail before writing anything rather than leave a partial set behind.
    if (!QFileInfo::exists(QString::fromLatin1(kTitleFont)))
        fail(std::string("font file ") + kTitleFont + " not found (install the Debian package fonts-wine)");
    // Creates missing parent directories as well, and succeeds if the directory is already there.
    if (!QDir().mkpath(outDir))
        fail("cannot create directory " + outDir.toStdString());
    const QDir dir(outDir);

    writeBmp(dir.filePath("background.bmp"), drawBackground());
    writeBmp(dir.filePath("backdrop.bmp"), drawBackdrop());

    writeGif(dir.filePath("field_frame.gif"), drawFieldFrame());

    // Released and pressed frames of one width share their two line colours and differ only in
    // shade and fill, so the outline stays still when one replaces the other.
    const Rgb releasedShade{180, 193, 201}, releasedFill{214, 229, 238};
    const Rgb pressedShade{134, 147, 153}, pressedFill{159, 174, 182};
    const Rgb smallOuter{154, 178, 192}, smallInner{64, 86, 97};
    const Rgb wideOuter{156, 177, 190}, wideInner{67, 86, 99};
    writeGif(dir.filePath("button_small_released.gif"),
             drawButton(60, {smallOuter, smallInner, releasedShade, releasedFill}));
    writeGif(dir.filePath("button_small_pressed.gif"),
             drawButton(60, {smallOuter, smallInner, pressedShade, pressedFill}));
    writeGif(dir.filePath("button_wide_released.gif"),
             drawButton(100, {wideOuter, wideInner, releasedShade, releasedFill}));
    writeGif(dir.filePath("button_wide_pressed.gif"),
             drawButton(100, {wideOuter, wideInner, pressedShade, pressedFill}));

    writeFile(dir.filePath("icon.ico"), encodeIcon(drawIcon()));
}

}  // namespace

int main(int argc, char** argv)
{
    // Fonts are needed for the title outline; no display is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before drawTitle loads the font, and the platform must be chosen before this
    // line, because the constructor reads the variable.
    QGuiApplication app(argc, argv);
    // Qt removes the options it recognises, so what is left should be the program's name and
    // OUTDIR.
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make-assets OUTDIR\n");
        // Wrong usage exits with 2, a failure while drawing or writing with 1, so a calling script
        // can tell them apart.
        return 2;
    }
    try {
        writeAll(args.at(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
