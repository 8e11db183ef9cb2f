#pragma once
// What X11 needs beyond Qt: no task-bar button, and an owned window kept in
// front of its owner. Quiet no-ops on any other window system.
class QWidget;

namespace plat::x11 {

bool Active();
void Flush(); // sends what Qt holds in the X connection's buffer now
void SkipTaskbar(QWidget* topLevel); // before the window is mapped

// Shows a top-level window owned by `owner` (WM_TRANSIENT_FOR): the window
// manager finds the owner named already when it takes in the map request.
// Elsewhere a plain show.
void ShowOwned(QWidget* topLevel, QWidget* owner);

// Whether the X server is XWayland, where a window reaches the screen only
// when its first picture reaches the Wayland compositor.
bool OnXWayland();

// Whether a display can be opened; fills `why` when it cannot.
bool CanOpenDisplay(const char** why);

} // namespace plat::x11
