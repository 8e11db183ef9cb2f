#pragma once
// Window-manager and graphics calls, by their classic names, over Qt.
//
// Handles are small numbers that name objects kept by this layer. A handle
// that names nothing makes a call a quiet no-op (GetPixel then answers
// CLR_INVALID, GetWindowLongA 0).
#include <cstddef>
#include <cstdint>

namespace plat {

using HWND = std::int32_t;     // a top-level window of the tool
using HRGN = std::uint32_t;    // a region
using HDC = std::uint32_t;     // a picture box's drawing surface
using COLORREF = std::uint32_t; // 0x00BBGGRR
using LONG = std::int32_t;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using BOOL = int;
using BYTE = std::uint8_t;
using DWORD = std::uint32_t;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
inline constexpr int RGN_OR = 2;
inline constexpr int NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3, RGN_ERROR = 0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0xA1;
inline constexpr WPARAM HTCAPTION = 2;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr LONG WS_EX_LAYERED = 0x80000;
inline constexpr DWORD LWA_ALPHA = 2;
inline constexpr UINT MB_ICONINFORMATION = 64;

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}

// Graphics
COLORREF GetPixel(HDC dc, int x, int y);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
BOOL DeleteObject(HRGN object);

// Window manager
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
BOOL ReleaseCapture();
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LONG GetWindowLongA(HWND window, int index);
LONG SetWindowLongA(HWND window, int index, LONG value);
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);

} // namespace plat
