/*
 * Shapes a form to its picture, drags it and fades it through layered alpha. PolyTrans sizes the
 * form, then has GetPicRegion scan the pixels for the outline. The fades go through DoTrans, which
 * records each alpha in CurrentRate, where FadeTo starts, and they yield to the event loop between
 * steps.
 */
#include "skin/cGfX.h"

#include <cmath>

using namespace plat;

namespace {

// One yield to the event loop for each value from 1 to WaitFor; the counter
// is wider than WaitFor so that 32767 ends.
void YieldBatch(std::int16_t waitFor)
{
    for (std::int32_t i = 1; i <= waitFor; ++i)
        tk::DoEvents();
}

std::uint8_t ToByte(int value)
{
    if (value < 0 || value > 255)
        throw OverflowError();
    return std::uint8_t(value);
}

} // namespace

void cGfX::DoTrans(const HWND& HwnD, const std::int16_t& Rate)
{
    // The range check comes first, so a Rate outside 0..255 throws before the window or
    // CurrentRate changes.
    CurrentRate = ToByte(Rate);
    LONG style = GetWindowLongA(HwnD, GWL_EXSTYLE);
    if (Rate < 255) {
        style |= WS_EX_LAYERED;
        SetWindowLongA(HwnD, GWL_EXSTYLE, style);
        SetLayeredWindowAttributes(HwnD, 0, BYTE(Rate), LWA_ALPHA);
    } else {
        style ^= WS_EX_LAYERED;
        SetWindowLongA(HwnD, GWL_EXSTYLE, style);
    }
}

void cGfX::PolyTrans(tk::PictureBox& PicBox, tk::Form& fr)
{
    // Pixel units and auto-size must be set before the sizes are read, here and in GetPicRegion.
    PicBox.setScaleMode(tk::ScaleMode::Pixel);
    PicBox.setAutoRedraw(true);
    PicBox.setAutoSize(true);
    PicBox.setBorderStyle(tk::BorderStyle::None);
    fr.setWidth(PicBox.Width());
    fr.setHeight(PicBox.Height());
    const HRGN region = GetPicRegion(PicBox);
    // The window owns the region from here on, so it is not deleted; it is 0 when the picture has
    // a single colour.
    SetWindowRgn(fr.hWnd(), region, 1);
}

void cGfX::HelpMe()
{
    tk::MsgBox(QStringLiteral("Check your Debug window!"), MB_ICONINFORMATION, QStringLiteral("HelpMe!"));
}

void cGfX::FadeOut(const HWND& Hwn, const std::uint8_t& Steps, const std::int16_t& WaitFor)
{
    const int step = Steps;
    if (step == 0)
        return;
    // The signed counter can drop below zero and end the loop. With Steps 10 the last rate set is
    // 5.
    for (std::int16_t rate = 255; rate >= 0; rate = std::int16_t(rate - step)) {
        DoTrans(Hwn, rate);
        YieldBatch(WaitFor);
    }
}

void cGfX::FadeIn(const HWND& Hwn, const std::uint8_t& Steps, const std::int16_t& WaitFor)
{
    const int step = Steps;
    if (step == 0)
        return; // would never leave 0
    for (std::int16_t rate = 0; rate <= 255; rate = std::int16_t(rate + step)) {
        DoTrans(Hwn, rate);
        YieldBatch(WaitFor);
    }
}

void cGfX::FadeTo(const HWND& HwnD, const std::uint8_t& FadeRate, const std::uint8_t& Steps,
                  const std::int16_t& WaitFor)
{
    for (;;) {
        // Checked on each pass, because Steps is a reference and code run during the yield may
        // change it.
        if (Steps == 0)
            return; // no step would ever reach the target
        // The fade ends on passing the target: from 100 to 110 by 3 it sets 103, 106, 109, 112. A
        // step outside 0..255 throws before the window changes.
        if (FadeRate > CurrentRate) {
            const std::int16_t next = ToByte(CurrentRate + Steps);
            DoTrans(HwnD, next);
            if (FadeRate < CurrentRate)
                return;
        } else {
            const std::int16_t next = ToByte(CurrentRate - Steps);
            DoTrans(HwnD, next);
            if (FadeRate > CurrentRate)
                return;
        }
        YieldBatch(WaitFor);
    }
}

void cGfX::SetCurrentRate(const std::uint8_t& CurRate) { CurrentRate = CurRate; }

void cGfX::MoveForm(tk::Form& fRm)
{
    ReleaseCapture();
    const HWND window = fRm.hWnd();
    std::int32_t position = 0; // the message carries no cursor position
    // HTCAPTION makes the press count as one on a title bar, which starts the move.
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, reinterpret_cast<LPARAM>(&position));
}

HRGN cGfX::GetPicRegion(tk::PictureBox& PicBox)
{
    const HDC dc = PicBox.hDC();
    const long w = std::lrint(PicBox.ScaleWidth());
    const long h = std::lrint(PicBox.ScaleHeight());
    const COLORREF key = GetPixel(dc, 0, 0);

    HRGN result = 0;
    auto addRun = [&](long x0, long x1, long y) {
        const HRGN run = CreateRectRgn(int(x0), int(y), int(x1), int(y + 1));
        if (result == 0) {
            result = run;
        } else {
            // The merge copies the run's area into result, so the run itself can be freed.
            CombineRgn(result, result, run, RGN_OR);
            DeleteObject(run);
        }
    };

    for (long y = 0; y < h; ++y) {
        bool open = false;
        long x0 = 0;
        for (long x = 0; x < w; ++x) {
            // Only the key colour ends a run, and x1 is exclusive: key, A, B, key, C gives 1..3
            // and 4..5, the last closed after the loop.
            const COLORREF p = GetPixel(dc, int(x), int(y));
            if (p != key && !open) {
                open = true;
                x0 = x;
            } else if (p == key && open) {
                addRun(x0, x, y);
                open = false;
            }
        }
        if (open)
            addRun(x0, w, y);
    }
    return result;
}
