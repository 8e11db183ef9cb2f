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

// Every window-manager call that changes a window's style or alpha, and
// every yield, can be recorded in order.
struct Call {
    std::string name; // "SetWindowLongA", "SetLayeredWindowAttributes", "Yield"
    HWND window = 0;
    std::int64_t value = 0; // the new style, the alpha byte, or 0
    bool operator==(const Call&) const = default;
};
void StartRecording();
std::vector<Call> StopRecording();

// Called on every yield, before the events are dispatched (tests use it to
// act "during" a fade).
void OnYield(std::function<void()> hook);

} // namespace plat::probe
