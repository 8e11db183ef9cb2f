#pragma once
// The window skin: gives a borderless window the outline of its background
// picture, drags a window with the mouse, and sets or fades its layered alpha.
#include "platform/forms.h"
#include "platform/win.h"

#include <cstdint>
#include <stdexcept>

// Byte arithmetic that leaves 0..255: the alpha operations stop with it.
class OverflowError : public std::overflow_error {
public:
    OverflowError() : std::overflow_error("Overflow") {}
};

class cGfX {
public:
    std::uint8_t CurrentRate = 0; // the alpha rate last recorded

    // Every parameter is taken by reference and only read: a fade reads its
    // caller's values afresh where it says so.
    void DoTrans(const plat::HWND& HwnD, const std::int16_t& Rate);
    void PolyTrans(tk::PictureBox& PicBox, tk::Form& fr);
    void HelpMe();
    void FadeOut(const plat::HWND& Hwn, const std::uint8_t& Steps = 5, const std::int16_t& WaitFor = 10000);
    void FadeIn(const plat::HWND& Hwn, const std::uint8_t& Steps = 5, const std::int16_t& WaitFor = 10000);
    void FadeTo(const plat::HWND& HwnD, const std::uint8_t& FadeRate, const std::uint8_t& Steps = 3,
                const std::int16_t& WaitFor = 10000);
    void SetCurrentRate(const std::uint8_t& CurRate);
    void MoveForm(tk::Form& fRm);

private:
    plat::HRGN GetPicRegion(tk::PictureBox& PicBox);
};
