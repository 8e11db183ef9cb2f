#pragma once
// Shared between the layer's own files; not for the skin or the windows.
#include "platform/probe.h"
#include "platform/win.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace plat::detail {

// Drawing surfaces: a picture box registers the image that keeps its pixels.
HDC RegisterSurface(const QImage* image);
void UpdateSurface(HDC dc, const QImage* image);
void ReleaseSurface(HDC dc);

// Top-level windows.
HWND RegisterWindow(QWidget* topLevel);
void ReleaseWindow(HWND window); // frees the region the window owns

void NoteYield();

// Where on the screen the last mouse button went down.
void NotePress(QPoint global);
QPoint LastPress();

} // namespace plat::detail
