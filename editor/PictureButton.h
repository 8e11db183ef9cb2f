#pragma once
// A picture button: an image showing a frame and a caption label in front
// of it. A press on either shows the pressed frame in the image; a release
// shows the released frame and then runs the button's action. The release
// comes to the control that took the press, wherever the pointer is by then.
#include "platform/forms.h"

#include <functional>

namespace buttons {

enum class Size { Small, Wide }; // 60×23 or 100×23 frames

void ShowPressed(tk::Image& image, Size size);
void ShowReleased(tk::Image& image, Size size);

// Sets the four handlers of a button; none reads the mouse arguments.
void Wire(tk::Image& image, tk::Label& caption, Size size, std::function<void()> action);

} // namespace buttons
