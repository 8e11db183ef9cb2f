#pragma once
// What X11 needs beyond Qt: no task-bar button, and an owned window kept in
// front of its owner. Quiet no-ops on any other window system.
class QWidget;

namespace plat::x11 {

bool Active();
void Flush(); // sends what Qt holds in the X connection's buffer now
void SkipTaskbar(QWidget* topLevel);                  // before the window is mapped
void SetTransientFor(QWidget* topLevel, QWidget* owner); // after it is mapped

// Whether a display can be opened; fills `why` when it cannot.
bool CanOpenDisplay(const char** why);

} // namespace plat::x11
