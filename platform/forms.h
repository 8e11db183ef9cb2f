#pragma once
// A small form-and-control toolkit over Qt Widgets: windows that load on
// first reference, picture boxes, image controls, labels and text boxes,
// placed in twips, with load, resize and mouse handlers.
#include "platform/win.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;
class QEventLoop;

namespace tk {

inline constexpr int TwipsPerPixel = 15; // at 96 dots per inch; Qt scales beyond

constexpr int ToPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int ToTwips(int pixels) { return pixels * TwipsPerPixel; }

struct Rect { int left = 0, top = 0, width = 0, height = 0; }; // twips

enum class BorderStyle { None = 0, FixedSingle = 1 };
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };
enum class Alignment { Left = 0, Right = 1, Center = 2 };
enum class ScaleMode { Twip = 1, Pixel = 3 };
enum ShowStyle { vbModeless = 0, vbModal = 1 };

// Mouse arguments: Button 1 left, 2 right, 4 middle; Shift 1 shift, 2 ctrl,
// 4 alt; X, Y in twips from the control's top-left corner.
using MouseHandler = std::function<void(short Button, short Shift, float X, float Y)>;

struct Font {
    QString name = QStringLiteral("Tahoma");
    double size = 8.25; // points; always regular weight
};

// A loaded picture. Controls hold pictures by reference: two controls given
// the same Picture show one and the same object. A picture loaded from a
// file knows its size at once and decodes its pixels when first drawn or read.
class PictureData {
public:
    explicit PictureData(QImage image);
    explicit PictureData(const QString& path);
    const QImage& image() const;
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }

private:
    QString path_;
    QSize size_;
    mutable QImage image_;
    mutable bool decoded_;
};
using Picture = std::shared_ptr<const PictureData>;

// A new picture object from a file or resource (decoded once per path and
// shared underneath; each call still gives a picture object of its own).
Picture LoadPicture(const QString& path);

class Form;
class Control;

// What controls are placed in: a window or a picture box.
class Container {
public:
    virtual ~Container() = default;
    virtual QWidget* surface() const = 0; // the inner area the controls lie in
};

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    virtual void setWidth(int twips);
    virtual void setHeight(int twips);
    short TabIndex() const { return tabIndex_; }
    // Gives the control the keyboard focus, at once or, in a window not
    // shown yet, when the window first becomes active.
    void SetFocus();

    MouseHandler MouseDown;
    MouseHandler MouseUp;

    QWidget* widget() const { return widget_; }

    void pressed(short button, short shift, float x, float y);  // from the widget
    void released(short button, short shift, float x, float y); // from the widget

protected:
    Control(QWidget* widget, const Rect& rect, short tabIndex);
    QWidget* widget_;

private:
    short tabIndex_;
};

struct PictureBoxDesign {
    Rect rect;
    Picture picture;
    short tabIndex = 0;
    bool tabStop = true;
    BorderStyle borderStyle = BorderStyle::FixedSingle;
};

class PictureBox final : public Control, public Container {
public:
    PictureBox(Container& parent, const PictureBoxDesign& design);
    ~PictureBox() override;

    void setScaleMode(ScaleMode mode);
    void setAutoRedraw(bool on);
    void setAutoSize(bool on);
    void setBorderStyle(BorderStyle style);
    ScaleMode scaleMode() const { return scaleMode_; }
    bool autoRedraw() const { return autoRedraw_; }
    bool autoSize() const { return autoSize_; }
    BorderStyle borderStyle() const { return borderStyle_; }

    float ScaleWidth() const;  // inner width in the scale mode's units
    float ScaleHeight() const;
    plat::HDC hDC() const { return dc_; }

    const Picture& picture() const { return picture_; }
    void setPicture(Picture picture);

    void setWidth(int twips) override;
    void setHeight(int twips) override;
    QWidget* surface() const override;

private:
    int border() const; // pixels on each side
    void relayout();
    void redrawSurface();

    Picture picture_;
    QImage pixels_; // what the drawing surface holds
    plat::HDC dc_ = 0;
    QWidget* inner_;
    ScaleMode scaleMode_ = ScaleMode::Twip;
    bool autoRedraw_ = false;
    bool autoSize_ = false;
    BorderStyle borderStyle_;
};

struct ImageDesign {
    Rect rect;
    Picture picture;
    bool stretch = false;
};

// An image control: shows a picture, stretched to its rectangle or at its
// own size from the top-left corner. Takes no focus.
class Image final : public Control {
public:
    Image(Container& parent, const ImageDesign& design);
    const Picture& picture() const { return picture_; }
    void setPicture(Picture picture); // by reference
    bool stretch() const { return stretch_; }

private:
    Picture picture_;
    bool stretch_;
};

struct LabelDesign {
    Rect rect;
    QString caption;
    Font font;
    short tabIndex = 0;
};

// A label: transparent background, left-aligned caption broken at blanks to
// fit its width. Takes no focus.
class Label final : public Control {
public:
    Label(Container& parent, const LabelDesign& design);
    QString Caption() const;
    void setCaption(const QString& caption);
};

struct TextBoxDesign {
    Rect rect;
    QString text;
    bool multiLine = false;
    bool locked = false;
    std::optional<QColor> foreColor;
    std::optional<QColor> backColor;
    Font font;
    Alignment alignment = Alignment::Left;
    BorderStyle borderStyle = BorderStyle::FixedSingle;
    short tabIndex = 0;
    bool tabStop = true;
};

// A text box. Its text is held exactly as set, line ends included; a
// multi-line box shows each CR LF pair as a line break and copies its
// selection back with CR LF line ends.
class TextBox final : public Control {
public:
    TextBox(Container& parent, const TextBoxDesign& design);
    QString Text() const;
    void setText(const QString& text);
    bool multiLine() const { return multiLine_; }
    bool locked() const { return locked_; }

private:
    bool multiLine_;
    bool locked_;
};

struct FormDesign {
    QString caption;
    BorderStyle borderStyle = BorderStyle::FixedSingle;
    WindowState windowState = WindowState::Normal;
    std::optional<QColor> backColor;
    bool showInTaskbar = true;
    StartUpPosition startUpPosition = StartUpPosition::WindowsDefault;
    Rect client; // twips
    QString icon;
};

class Form : public Container {
public:
    explicit Form(const FormDesign& design);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Handlers; the default does nothing.
    virtual void Load() {}
    virtual void Resize() {}

    int Width() const;  // outer size, twips
    int Height() const;
    void setWidth(int twips);
    void setHeight(int twips);
    plat::HWND hWnd() const { return hwnd_; }
    QString Caption() const;
    bool Visible() const; // shown, on the screen or about to be

    // Modeless: shows and returns at once, kept in front of `owner` if one is
    // named. An owned window shown before its owner is on the screen comes
    // up once the owner is (window managers place an owned window by its
    // owner); it counts as visible from the show on. Modal: shows and
    // returns once the window has been unloaded; the window that was active
    // before then has the keyboard again, at the control that had it.
    //
    // A window closed by the window system's own means (the window manager's
    // close command, Alt+F4 on most desktops) goes as follows: a window
    // shown modal is unloaded, as its own Close would; any other window ends
    // the tool, as End() does, since the tool cannot go on without it.
    void Show(ShowStyle style = vbModeless, Form* owner = nullptr);

    QWidget* widget() const { return window_; }
    QWidget* surface() const override;
    const FormDesign& design() const { return design_; }

private:
    friend void Unload(Form& form);
    template <class T> friend T& the();
    friend class FormWindow;

    void placeForShow();
    void display();
    void resizeTo(int width, int height); // pixels
    void closedByWindowSystem();

    FormDesign design_;
    QWidget* window_;
    plat::HWND hwnd_ = 0;
    bool shownOnce_ = false;
    bool showPending_ = false; // shown, waiting for its owner to be on the screen
    QPointer<QWidget> owner_;
    QEventLoop* modalLoop_ = nullptr;
    std::function<std::unique_ptr<Form>()> detach_; // hands the window's slot over on unload
};

namespace detail {
void Loaded(Form& form);
void Tabs(std::initializer_list<QWidget*> order);
} // namespace detail

// The window of type T, loaded (hidden, its Load run) at its first reference.
// A window still loaded when the process ends goes with the process: no
// static destructor touches it after the window system may be gone.
template <class T> struct FormSlot {
    static inline T* instance = nullptr;
};

template <class T> T& the()
{
    T*& slot = FormSlot<T>::instance;
    if (!slot) {
        slot = new T;
        slot->detach_ = [] { return std::unique_ptr<Form>(std::exchange(FormSlot<T>::instance, nullptr)); };
        detail::Loaded(*slot);
        slot->Load();
    }
    return *slot;
}

template <class T> bool IsLoaded() { return FormSlot<T>::instance != nullptr; }

// Destroys the window and its controls; the next reference loads it anew.
// Safe from the window's own handlers: the objects go once the event is done.
void Unload(Form& form);

// Unloads every loaded window and deletes it now (between tests).
void UnloadAll();

// Ends the process at once, with every window, exit code 0; no further code
// of the windows runs. A clipboard or selection the tool owns is handed to
// the desktop's clipboard manager first, where one runs, so that a copy
// outlives the tool.
[[noreturn]] void End();

// Dispatches the events that are waiting, then returns.
void DoEvents();

// Message box styles: the icon.
inline constexpr unsigned vbCritical = 16;
inline constexpr unsigned vbExclamation = 48;
inline constexpr unsigned vbInformation = 64;

// A modal message box in front of the active window, with no task-bar
// button of its own; returns when the user closes it.
int MsgBox(const QString& text, unsigned style, const QString& title);

// Sets the tab order of a window's focusable controls, first to last.
template <class... C> void TabOrder(C&... controls) { detail::Tabs({controls.widget()...}); }

// Makes the given font families available where the system lacks them
// (Tahoma from fonts-wine on Debian).
void InstallFonts();

// Runs the tool: checks that a display can be opened, creates the
// application, loads the start-up window (its Load runs), shows it in its
// window state and runs the event loop. Returns the exit code.
//
// The tool is an X11 program: unless QT_QPA_PLATFORM says otherwise it runs
// on X11, on a Wayland desktop through XWayland, where window outlines, the
// task-bar flag and owned windows work.
int Run(int argc, char** argv, const std::function<Form&()>& loadStartUpWindow);

} // namespace tk
