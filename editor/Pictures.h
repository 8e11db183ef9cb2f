#pragma once
// The tool's pictures, built into the binary.
#include "platform/forms.h"

namespace pictures {

inline constexpr const char* Background = ":/assets/background.bmp";
inline constexpr const char* Backdrop = ":/assets/backdrop.bmp";
inline constexpr const char* FieldFrame = ":/assets/field_frame.gif";
inline constexpr const char* SmallReleased = ":/assets/button_small_released.gif";
inline constexpr const char* SmallPressed = ":/assets/button_small_pressed.gif";
inline constexpr const char* WideReleased = ":/assets/button_wide_released.gif";
inline constexpr const char* WidePressed = ":/assets/button_wide_pressed.gif";
inline constexpr const char* Icon = ":/assets/icon.ico";

// A picture object of its own for a control's design picture.
tk::Picture Load(const char* path);

} // namespace pictures

// The tool's title, wherever a title shows; the asset generator letters the
// backdrop with it too (remake the assets when it changes).
inline constexpr const char* ToolTitle = "Tarnok Config";
