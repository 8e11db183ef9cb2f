/*
 * Makes an image and its caption act as one button by giving both the same handlers, which swap
 * the image between frames held by Form2.
 */
#include "editor/PictureButton.h"

#include "editor/Form2.h"

namespace buttons {

void ShowPressed(tk::Image& image, Size size)
{
    Form2& frames = tk::the<Form2>();
    image.setPicture(size == Size::Small ? frames.Image1.picture() : frames.Image4.picture());
}

void ShowReleased(tk::Image& image, Size size)
{
    Form2& frames = tk::the<Form2>();
    image.setPicture(size == Size::Small ? frames.Image2.picture() : frames.Image3.picture());
}

void Wire(tk::Image& image, tk::Label& caption, Size size, std::function<void()> action)
{
    // The image is captured by reference, so it must live as long as either control can call its
    // handlers.
    auto press = [&image, size](auto...) { ShowPressed(image, size); };
    auto release = [&image, size, action = std::move(action)](auto...) {
        // The frame is restored first because the action may open a modal window or end the
        // program.
        ShowReleased(image, size);
        action();
    };
    image.MouseDown = press;
    caption.MouseDown = press;
    image.MouseUp = release;
    caption.MouseUp = release;
}

} // namespace buttons
