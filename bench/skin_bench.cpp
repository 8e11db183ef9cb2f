// The outline scan of the shipped background through the layer's calls,
// beside a raw loop over the same pixels that finds the same runs.
#include "bench_main.h"
#include "editor/Pictures.h"
#include "skin/cGfX.h"

#include <vector>

namespace {

struct Skinned : tk::Form {
    Skinned() : tk::Form({.caption = "bench", .borderStyle = tk::BorderStyle::None, .client = {0, 0, 6225, 4590}}) {}
    tk::PictureBox picback{*this, {.rect = {0, 0, 6135, 4455}, .picture = pictures::Load(pictures::Background)}};
    cGfX gfx;
};

void BM_PolyTrans(benchmark::State& state)
{
    Skinned window;
    for (auto _ : state)
        window.gfx.PolyTrans(window.picback, window);
}
BENCHMARK(BM_PolyTrans)->Unit(benchmark::kMicrosecond);

struct Run { int y, x0, x1; };

// The floor: every pixel read straight from the decoded picture, runs
// collected in a vector; no region is built.
void BM_RawScan(benchmark::State& state)
{
    const QImage image = pictures::Load(pictures::Background)->image().convertToFormat(QImage::Format_RGB32);
    std::vector<Run> runs;
    for (auto _ : state) {
        runs.clear();
        const QRgb key = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            int x0 = -1;
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = row[x] != key;
                if (inside && x0 < 0)
                    x0 = x;
                else if (!inside && x0 >= 0) {
                    runs.push_back({y, x0, x});
                    x0 = -1;
                }
            }
            if (x0 >= 0)
                runs.push_back({y, x0, image.width()});
        }
        benchmark::DoNotOptimize(runs.data());
    }
    if (runs.size() != 279)
        state.SkipWithError("the scan found the wrong runs");
}
BENCHMARK(BM_RawScan)->Unit(benchmark::kMicrosecond);

} // namespace

TARNOK_BENCHMARK_MAIN()
