// Arbitrary small pictures: the outline covers exactly the pixels whose
// colour differs from the top-left one, and no region is left alive but the
// window's own.
#include "platform/probe.h"
#include "skin/cGfX.h"

#include <QApplication>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

struct Skinned : tk::Form {
    Skinned() : tk::Form({.caption = "fuzz", .borderStyle = tk::BorderStyle::None, .client = {0, 0, 1500, 1500}}) {}
    tk::PictureBox picback{*this, {.rect = {0, 0, 1500, 1500}}};
    cGfX gfx;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "outline_fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    return 0;
}

// Input: width, height (1..64 each), a palette size (1..4), then one byte per
// pixel choosing a palette colour; palette colours come from the next bytes
// (3 each), so near-equal colours (one bit apart) are common.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const int w = data[0] % 64 + 1, h = data[1] % 64 + 1, colours = data[2] % 4 + 1;
    std::size_t at = 3;
    auto next = [&] { return at < size ? data[at++] : std::uint8_t(0); };
    QRgb palette[4];
    for (int i = 0; i < colours; ++i) {
        const std::uint8_t r = next(), g = next(), b = next();
        palette[i] = qRgb(r, g, b);
    }
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, palette[next() % colours]);

    const std::size_t before = plat::probe::LiveRegions();
    {
        Skinned window;
        window.picback.setPicture(std::make_shared<tk::PictureData>(image));
        window.gfx.PolyTrans(window.picback, window);
        const plat::HRGN owned = plat::probe::RegionOwnedBy(window.hWnd());
        const QRgb key = image.pixel(0, 0);
        bool any = false;
        const QRegion region = owned ? *plat::probe::RegionOf(owned) : QRegion();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = image.pixel(x, y) != key;
                any |= inside;
                require(region.contains(QPoint(x, y)) == inside);
            }
        require(region.boundingRect().isEmpty() || QRect(0, 0, w, h).contains(region.boundingRect()));
        require((owned != 0) == any);
        require(plat::probe::LiveRegions() == before + (any ? 1 : 0));
    }
    require(plat::probe::LiveRegions() == before);
    return 0;
}
