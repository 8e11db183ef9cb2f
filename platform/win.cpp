// Regions, drawing surfaces and top-level windows, kept in handle tables.
#include "platform/internal.h"
#include "platform/x11.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace plat {
namespace {

// One entry per registered window. It outlives the widget until ReleaseWindow erases it, so the
// guarded pointer may already be null. A region of 0 means none; a nonzero one belongs to the
// window and is freed with it.
struct WindowRecord {
    QPointer<QWidget> widget;
    LONG exStyle = 0;
    HRGN region = 0;
    std::optional<BYTE> alpha; // set since the window last became layered
};

// A drawing surface as GetPixel reads it: the pixels of a 32-bit image.
struct Surface {
    // Borrowed from the QImage, not owned. The image must stay alive with its pixel buffer in
    // place, and UpdateSurface has to be called whenever that buffer is replaced, or GetPixel
    // reads through a stale pointer.
    const uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0;
    int height = 0;
};

Surface describe(const QImage* image)
{
    // Anything but a 32-bit image becomes an empty surface of size 0 by 0, on which every GetPixel
    // answers CLR_INVALID.
    if (!image || image->isNull() || image->depth() != 32)
        return {};
    return {image->constBits(), image->bytesPerLine(), image->width(), image->height()};
}

// Read once per pixel by the outline scan: kept apart from the other tables
// and free of any lookup beyond an index.
std::vector<Surface> surfaces; // indexed by dc - 1
std::vector<HDC> freeSurfaces;  // released handles, given out again
std::uint64_t pixelReads = 0;   // GetPixel calls, for the probe: a plain count

struct Tables {
    std::unordered_map<HRGN, QRegion> regions;
    // Region handles count up from 1 and are not given out again after deletion, so 0 stays free
    // to mean no region.
    HRGN nextRegion = 0x0001;

    std::unordered_map<HWND, WindowRecord> windows;
    HWND nextWindow = 0x00010010;

    std::uint64_t yields = 0;
    QPoint lastPress;
    bool recording = false;
    std::vector<probe::Call> calls;
    std::function<void()> yieldHook;
};

Tables& T()
{
    static Tables tables;
    return tables;
}

// Gives null for an unknown handle and also for a window whose widget is already destroyed, so
// callers may use the widget unchecked. The pointer stays valid while other windows are added, but
// not once this one is released.
WindowRecord* findWindow(HWND window)
{
    auto& w = T().windows;
    auto it = w.find(window);
    if (it == w.end() || it->second.widget.isNull())
        return nullptr;
    return &it->second;
}

void record(const char* name, HWND window, std::int64_t value, std::initializer_list<std::int64_t> args = {})
{
    if (T().recording)
        T().calls.push_back({name, window, value, args});
}

std::optional<BYTE> effectiveAlpha(const WindowRecord& r)
{
    // An alpha counts only while the layered bit is set. With the bit set but no alpha given yet,
    // the result is empty too, which differs from an alpha of 0, fully transparent.
    if ((r.exStyle & WS_EX_LAYERED) == 0)
        return std::nullopt;
    return r.alpha;
}

// Qt leaves a window property change in the X connection's buffer until it
// next has X events to read; a fade that only yields between its steps would
// not be seen until the mouse moved: sends it now (and nothing else runs).
void applyAlpha(WindowRecord& r)
{
    const auto alpha = effectiveAlpha(r);
    // Scales the byte to Qt's 0 to 1 range: 255 gives 1.0, 51 gives 0.2, and no alpha gives
    // opaque.
    r.widget->setWindowOpacity(alpha ? *alpha / 255.0 : 1.0);
    x11::Flush();
}

// Moves a window with the mouse until every button is up, where the window
// system has no move of its own to offer.
class DragFollower final : public QObject {
public:
    DragFollower(QWidget* window, QPoint pressedAt)
        : window_(window), pressedAt_(pressedAt), origin_(window->pos())
    {
        // Filters the whole application, because the mouse events may go to any widget. It returns
        // false throughout, so those events still reach their receivers.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The window can be destroyed in the middle of a drag; the follower then removes itself.
        if (window_.isNull()) {
            deleteLater();
            return false;
        }
        if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            // Measured from the starting point rather than from the last event, so steps add up no
            // error. With the window at (100, 50) and the press at (300, 200), a mouse at (310,
            // 195) puts the window at (110, 45).
            window_->move(origin_ + (e->globalPosition().toPoint() - pressedAt_));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            // On a release, buttons() holds those still down, so letting go of one of two held
            // buttons does not end the drag.
            if (e->buttons() == Qt::NoButton) {
                qApp->removeEventFilter(this);
                // Deferred, since the object is still inside its own event filter here.
                deleteLater();
            }
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    QPoint pressedAt_;
    QPoint origin_;
};

void moveWithMouse(QWidget* widget)
{
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    if (held == Qt::NoButton)
        return; // nothing to follow: the press is over already
    if (held == Qt::LeftButton) {
        // Forces the native window into being; without it windowHandle() could be null and the
        // system move would be skipped.
        widget->winId();
        if (QWindow* handle = widget->windowHandle(); handle && handle->startSystemMove())
            return;
    }
    // Reached with any button other than left alone, or when the system move is refused. The
    // follower starts from the recorded press, so movement made since then is counted, and it
    // deletes itself at the end.
    new DragFollower(widget, detail::LastPress());
}

} // namespace

// ---- Graphics ------------------------------------------------------------

COLORREF GetPixel(HDC dc, int x, int y)
{
    ++pixelReads;
    if (dc == 0 || dc > surfaces.size())
        return CLR_INVALID;
    const Surface& s = surfaces[dc - 1];
    // The unsigned casts catch negative coordinates with the same comparison: -1 becomes
    // 4294967295, beyond any width.
    if (unsigned(x) >= unsigned(s.width) || unsigned(y) >= unsigned(s.height))
        return CLR_INVALID;
    const QRgb p = reinterpret_cast<const QRgb*>(s.bits + y * s.bytesPerLine)[x];
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto& t = T();
    const HRGN handle = t.nextRegion++;
    QRegion region;
    // Right and bottom are exclusive: 0, 0, 10, 5 covers columns 0 to 9 and rows 0 to 4. An empty
    // or inverted rectangle still gets a valid handle, usable as a CombineRgn destination.
    if (right > left && bottom > top)
        region = QRegion(left, top, right - left, bottom - top);
    t.regions.emplace(handle, std::move(region));
    record("CreateRectRgn", 0, handle, {left, top, right, bottom});
    return handle;
}

namespace {

int combine(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    auto& r = T().regions;
    auto d = r.find(dest), a = r.find(src1), b = r.find(src2);
    // An unknown handle or any mode but RGN_OR leaves the destination untouched.
    if (d == r.end() || a == r.end() || b == r.end() || mode != RGN_OR)
        return RGN_ERROR;
    // The union is built before it is assigned, so the destination may also be one of the sources,
    // as when a shape is gathered piece by piece.
    d->second = a->second.united(b->second);
    if (d->second.isEmpty())
        return NULLREGION;
    // One square inside another gives a single rectangle, hence SIMPLEREGION; two squares touching
    // only at a corner give two, hence COMPLEXREGION.
    return d->second.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL deleteRegion(HRGN object)
{
    auto& t = T();
    for (const auto& [handle, window] : t.windows)
        if (window.region == object)
            return 0; // a window's own region is the window's to free
    return t.regions.erase(object) ? 1 : 0;
}

} // namespace

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    const int answer = combine(dest, src1, src2, mode);
    record("CombineRgn", 0, answer, {dest, src1, src2, mode});
    return answer;
}

BOOL DeleteObject(HRGN object)
{
    const BOOL answer = deleteRegion(object);
    record("DeleteObject", 0, answer, {object});
    return answer;
}

// ---- Window manager -------------------------------------------------------

int SetWindowRgn(HWND window, HRGN region, BOOL redraw)
{
    WindowRecord* w = findWindow(window);
    auto& regions = T().regions;
    if (!w || (region != 0 && !regions.count(region)))
        return 0;
    // The window takes over the new region and frees its old one. Passing the handle it already
    // owns must not erase it, since the lookup below needs it.
    if (w->region != 0 && w->region != region)
        regions.erase(w->region);
    w->region = region;
    if (region == 0)
        w->widget->clearMask();
    else
        w->widget->setMask(regions.at(region));
    if (redraw)
        w->widget->update();
    return 1;
}

BOOL ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    return 1;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    WindowRecord* w = findWindow(window);
    if (!w)
        return 0;
    // Only a press on the caption has an effect, starting a window move; other messages are
    // ignored.
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION)
        moveWithMouse(w->widget);
    return 0;
}

LONG GetWindowLongA(HWND window, int index)
{
    const WindowRecord* w = findWindow(window);
    return (w && index == GWL_EXSTYLE) ? w->exStyle : 0;
}

LONG SetWindowLongA(HWND window, int index, LONG value)
{
    WindowRecord* w = findWindow(window);
    if (!w || index != GWL_EXSTYLE)
        return 0;
    record("SetWindowLongA", window, value);
    const LONG previous = w->exStyle;
    // The exclusive or is nonzero here only if the layered bit itself changes, in either
    // direction. Changing other style bits keeps the alpha.
    if ((previous ^ value) & WS_EX_LAYERED)
        w->alpha.reset(); // a newly layered window waits for its alpha
    w->exStyle = value;
    applyAlpha(*w);
    return previous;
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags)
{
    WindowRecord* w = findWindow(window);
    // A window must be made layered through SetWindowLongA first; otherwise the call is refused
    // and not recorded.
    if (!w || (w->exStyle & WS_EX_LAYERED) == 0)
        return 0;
    record("SetLayeredWindowAttributes", window, alpha, {key, flags});
    if (flags & LWA_ALPHA) {
        w->alpha = alpha;
        applyAlpha(*w);
    }
    return 1;
}

// ---- The layer's own bookkeeping -----------------------------------------

namespace detail {

HDC RegisterSurface(const QImage* image)
{
    if (!freeSurfaces.empty()) {
        const HDC dc = freeSurfaces.back();
        freeSurfaces.pop_back();
        surfaces[dc - 1] = describe(image);
        return dc;
    }
    surfaces.push_back(describe(image));
    // The handle is the index plus one, so the first surface is 1 and 0 stays invalid.
    return HDC(surfaces.size());
}

void UpdateSurface(HDC dc, const QImage* image)
{
    if (dc != 0 && dc <= surfaces.size())
        surfaces[dc - 1] = describe(image);
}

void ReleaseSurface(HDC dc)
{
    if (dc == 0 || dc > surfaces.size())
        return;
    // The slot is emptied but kept, because removing it would shift the index behind every later
    // handle.
    surfaces[dc - 1] = {};
    freeSurfaces.push_back(dc);
}

HWND RegisterWindow(QWidget* topLevel)
{
    auto& t = T();
    const HWND handle = t.nextWindow++;
    t.windows.emplace(handle, WindowRecord{topLevel, 0, 0, std::nullopt});
    return handle;
}

void ReleaseWindow(HWND window)
{
    auto& t = T();
    auto it = t.windows.find(window);
    if (it == t.windows.end())
        return;
    if (it->second.region != 0)
        t.regions.erase(it->second.region);
    t.windows.erase(it);
}

void NotePress(QPoint global) { T().lastPress = global; }
QPoint LastPress() { return T().lastPress; }

void NoteYield()
{
    auto& t = T();
    // Counted and recorded before the hook runs, so the hook already sees this yield.
    ++t.yields;
    record("Yield", 0, 0);
    if (t.yieldHook)
        t.yieldHook();
}

} // namespace detail

// ---- Probe ------------------------------------------------------------------

namespace probe {

std::size_t LiveRegions() { return T().regions.size(); }

std::size_t LiveWindows()
{
    std::size_t n = 0;
    // Entries whose widget is gone are still in the table but not counted.
    for (const auto& [handle, w] : T().windows)
        n += !w.widget.isNull();
    return n;
}

std::optional<QRegion> RegionOf(HRGN region)
{
    auto& r = T().regions;
    auto it = r.find(region);
    if (it == r.end())
        return std::nullopt;
    return it->second;
}

HRGN RegionOwnedBy(HWND window)
{
    const WindowRecord* w = findWindow(window);
    return w ? w->region : 0;
}

QWidget* WidgetOf(HWND window)
{
    const WindowRecord* w = findWindow(window);
    return w ? w->widget.data() : nullptr;
}

std::optional<BYTE> EffectiveAlpha(HWND window)
{
    const WindowRecord* w = findWindow(window);
    return w ? effectiveAlpha(*w) : std::nullopt;
}

std::uint64_t Yields() { return T().yields; }

std::uint64_t PixelReads() { return pixelReads; }
void ResetPixelReads() { pixelReads = 0; }

void StartRecording()
{
    T().calls.clear();
    T().recording = true;
}

std::vector<Call> StopRecording()
{
    T().recording = false;
    return std::exchange(T().calls, {});
}

void OnYield(std::function<void()> hook) { T().yieldHook = std::move(hook); }

} // namespace probe
} // namespace plat
