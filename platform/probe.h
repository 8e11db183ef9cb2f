#pragma once
// What the layer holds, for tests and benchmarks: live objects, a window's
// style and alpha, the regions' contents, and a log of the calls made.
#include "platform/win.h"

#include <QRegion>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace plat::probe {

std::size_t LiveRegions();
std::size_t LiveWindows();
std::optional<QRegion> RegionOf(HRGN region); // empty optional: no such region
HRGN RegionOwnedBy(HWND window);              // 0: none
QWidget* WidgetOf(HWND window);               // nullptr: no such window

// The alpha the window is drawn with: empty while it is drawn opaque
// because it is not layered or no alpha was set since it became layered.
std::optional<BYTE> EffectiveAlpha(HWND window);

std::uint64_t Yields(); // how often the toolkit has yielded to the event loop

// How often GetPixel has run since the count was last reset, whatever it
// was given (a read outside any picture counts too). It is counted, not
// recorded: it is the outline scan's hot path.
std::uint64_t PixelReads();
void ResetPixelReads();

// Every window-manager call that changes a window's style or alpha, every
// region call and every yield can be recorded in order:
//   name                          window   value            args
//   "SetWindowLongA"              window   the new style    -
//   "SetLayeredWindowAttributes"  window   the alpha byte   colour key, flags
//   "CreateRectRgn"               0        the region made  left, top, right, bottom
//   "CombineRgn"                  0        what it answered dest, src1, src2, mode
//   "DeleteObject"                0        what it answered the object
//   "Yield"                       0        0                -
struct Call {
    std::string name;
    HWND window = 0;
    std::int64_t value = 0;
    std::vector<std::int64_t> args;
    bool operator==(const Call&) const = default;
};
void StartRecording();
std::vector<Call> StopRecording();

// Called on every yield, before the events are dispatched (tests use it to
// act "during" a fade).
void OnYield(std::function<void()> hook);

} // namespace plat::probe
