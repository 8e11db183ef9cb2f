// Top-level windows: loading, showing (modeless with an owner, or modal),
// unloading and ending; the event loop's yield; fonts and start-up.
#include "platform/forms.h"
#include "platform/internal.h"
#include "platform/x11.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace tk {
namespace {

// Keeps a top-level window out of the task bar: the flag is lost on every
// hide, so it is set at every show, before the window is mapped.
class NoTaskbarButton final : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            plat::x11::SkipTaskbar(static_cast<QWidget*>(object));
        return false;
    }
};

void KeepOffTheTaskbar(QWidget* topLevel)
{
    static auto* filter = new NoTaskbarButton; // one for every window, kept to the end
    topLevel->installEventFilter(filter);
}

} // namespace

// The Qt window of a form; passes the window system's events to it.
class FormWindow final : public QWidget {
public:
    FormWindow(Form& form, Qt::WindowFlags flags) : QWidget(nullptr, flags), form_(form) {}
    bool loaded = false;
    // A show that waited for the owner, unless the window has been unloaded since.
    void showNow()
    {
        if (form_.showPending_)
            form_.display();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (loaded)
            form_.Resize();
    }
    void closeEvent(QCloseEvent* e) override
    {
        // Closed by the window system's own means; Qt's own close is not
        // used, the form decides.
        e->ignore();
        form_.closedByWindowSystem();
    }

private:
    Form& form_;
};

namespace {

// The application object of a running tool (Run makes it); tests make their
// own, and then there is none here.
QApplication* theApplication = nullptr;

std::vector<Form*>& loadedForms()
{
    static std::vector<Form*> forms;
    return forms;
}

Qt::WindowFlags flagsFor(const FormDesign& d)
{
    Qt::WindowFlags f = Qt::Window;
    if (d.borderStyle == BorderStyle::None)
        f |= Qt::FramelessWindowHint;
    else
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
             Qt::MSWindowsFixedSizeDialogHint;
    return f;
}

// Shows an owned window once its owner is on the screen. Window managers
// that keep an owned window in front of its owner (and float it on a tiling
// desktop) need the owner mapped first and the ownership named at the owned
// window's own map.
//
// The owner's native window is left for its own show to make: made earlier,
// the states set before that show (maximized) would reach the window manager
// as requests about an unmapped window, which some of them then lose.
class ShowWhenOwnerIsOnScreen final : public QObject {
public:
    // Belongs to the owner: gone with it if it is never exposed.
    ShowWhenOwnerIsOnScreen(QWidget* owner, FormWindow* owned) : QObject(owner), owner_(owner), owned_(owned)
    {
        if (QWindow* w = owner->windowHandle())
            w->installEventFilter(this);
        else
            owner->installEventFilter(this); // its window comes with its show
    }

protected:
    bool eventFilter(QObject* object, QEvent* e) override
    {
        if (object == owner_ && e->type() == QEvent::Show && owner_->windowHandle()) {
            owner_->removeEventFilter(this);
            owner_->windowHandle()->installEventFilter(this);
        } else if (object != owner_ && e->type() == QEvent::Expose && owner_->windowHandle()->isExposed()) {
            owner_->windowHandle()->removeEventFilter(this);
            if (!plat::x11::OnXWayland()) {
                // An X server stacks windows as they are mapped: at once,
                // the window the user works in comes first.
                showOwned();
                return false;
            }
            // A Wayland compositor stacks windows as their first pictures
            // reach it: after the owner's first paint, which this expose
            // brings.
            QTimer::singleShot(0, this, [this] { showOwned(); });
        }
        return false;
    }

private:
    void showOwned()
    {
        if (owned_)
            owned_->showNow();
        deleteLater();
    }

    QWidget* owner_;
    QPointer<FormWindow> owned_;
};

bool onScreen(const QWidget* w)
{
    return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

// Where the keyboard is: the active window and its focused control. A modal
// window gives it back when it goes, as the window system does not always
// (a window manager may leave no window active).
class KeyboardPlace {
public:
    KeyboardPlace()
        : window_(QApplication::activeWindow()), focus_(window_ ? window_->focusWidget() : nullptr)
    {
    }

    void giveBack() const
    {
        if (!window_ || !window_->isVisible())
            return;
        if (focus_ && focus_->window() == window_)
            focus_->setFocus(Qt::ActiveWindowFocusReason);
        window_->activateWindow();
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

// One icon object per file for every window: a new QIcon per window would
// decode the file again and fill Qt's pixmap cache with copies of it.
const QIcon& iconFor(const QString& path)
{
    // Kept to the end of the process, past any static destructor.
    static auto* icons = new QHash<QString, QIcon>;
    auto it = icons->find(path);
    if (it == icons->end())
        it = icons->insert(path, QIcon(path));
    return *it;
}

} // namespace

Form::Form(const FormDesign& design) : design_(design)
{
    auto* w = new FormWindow(*this, flagsFor(design));
    window_ = w;
    w->setWindowTitle(design.caption);
    if (!design.showInTaskbar)
        KeepOffTheTaskbar(w);
    if (!design.icon.isEmpty())
        w->setWindowIcon(iconFor(design.icon));
    if (design.backColor) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, *design.backColor);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    w->move(ToPixels(design.client.left), ToPixels(design.client.top));
    resizeTo(ToPixels(design.client.width), ToPixels(design.client.height));
    hwnd_ = plat::detail::RegisterWindow(w);
}

Form::~Form()
{
    plat::detail::ReleaseWindow(hwnd_);
    delete window_;
}

QWidget* Form::surface() const { return window_; }

int Form::Width() const { return ToTwips(window_->width()); }
int Form::Height() const { return ToTwips(window_->height()); }
void Form::setWidth(int twips) { resizeTo(ToPixels(twips), window_->height()); }
void Form::setHeight(int twips) { resizeTo(window_->width(), ToPixels(twips)); }
QString Form::Caption() const { return window_->windowTitle(); }
bool Form::Visible() const { return showPending_ || window_->isVisible(); }

void Form::resizeTo(int width, int height)
{
    // No window of the toolkit has a sizing border: its size is its own, and
    // the window manager is told so (minimum = maximum), so that it offers no
    // resize and a tiling one floats the window at that size. A maximized
    // window takes the size of the screen.
    if (design_.windowState == WindowState::Maximized)
        window_->resize(width, height);
    else
        window_->setFixedSize(width, height);
}

void Form::placeForShow()
{
    if (shownOnce_)
        return;
    shownOnce_ = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    if (design_.windowState == WindowState::Maximized) {
        window_->setGeometry(area);
        window_->setWindowState(Qt::WindowMaximized);
    } else if (design_.startUpPosition == StartUpPosition::CenterScreen) {
        window_->move(area.x() + (area.width() - window_->width()) / 2,
                      area.y() + (area.height() - window_->height()) / 2);
    }
}

void Form::Show(ShowStyle style, Form* owner)
{
    placeForShow();
    if (style == vbModal) {
        const KeyboardPlace before;
        window_->setWindowModality(Qt::ApplicationModal);
        window_->show();
        window_->raise();
        window_->activateWindow();
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec(); // until Unload; `this` may be gone once it returns
        before.giveBack();
        return;
    }
    if (showPending_)
        return;
    if (owner) {
        owner_ = owner->widget();
        if (!onScreen(owner_)) {
            showPending_ = true;
            new ShowWhenOwnerIsOnScreen(owner_, static_cast<FormWindow*>(window_));
            return;
        }
    }
    display();
}

void Form::display()
{
    showPending_ = false;
    if (!owner_) {
        window_->show();
        return;
    }
    plat::x11::ShowOwned(window_, owner_);
    window_->raise();
    window_->activateWindow();
}

void Form::closedByWindowSystem()
{
    if (modalLoop_)
        Unload(*this);
    else
        End();
}

namespace detail {

void Loaded(Form& form)
{
    loadedForms().push_back(&form);
    static_cast<FormWindow*>(form.widget())->loaded = true;
}

void Tabs(std::initializer_list<QWidget*> order)
{
    const QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous)
            QWidget::setTabOrder(const_cast<QWidget*>(previous), w);
        previous = w;
    }
}

} // namespace detail

void Unload(Form& form)
{
    if (!form.detach_)
        return; // unloaded already
    std::unique_ptr<Form> owned = form.detach_();
    form.detach_ = nullptr;
    auto& forms = loadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), &form), forms.end());
    static_cast<FormWindow*>(form.window_)->loaded = false;
    form.showPending_ = false;
    form.window_->hide();
    plat::detail::ReleaseWindow(form.hwnd_);
    if (form.modalLoop_)
        form.modalLoop_->quit();
    // The window may be unloading itself from one of its own handlers:
    // the objects go once the event loop is back.
    QTimer::singleShot(0, qApp, [doomed = owned.release()] { delete doomed; });
}

void UnloadAll()
{
    while (!loadedForms().empty())
        Unload(*loadedForms().back());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

namespace {

// On X11 a clipboard lives in the program that owns it. Qt hands what the
// tool owns to the desktop's clipboard manager (the owner of
// CLIPBOARD_MANAGER, asked to convert SAVE_TARGETS) when its application
// object is destroyed, and waits for the manager to take it, if one runs.
// Nothing else runs on the way: the windows' native counterparts go, and
// none of the tool's own handlers are called.
void HandOverClipboard()
{
    if (!theApplication || !plat::x11::Active())
        return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard() && !clipboard->ownsSelection())
        return;
    delete std::exchange(theApplication, nullptr);
}

} // namespace

void End()
{
    std::fflush(nullptr);
    HandOverClipboard();
    std::fflush(nullptr);
    ::_exit(0);
}

void DoEvents()
{
    plat::detail::NoteYield();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

QMessageBox::Icon iconOf(unsigned style)
{
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int MsgBox(const QString& text, unsigned style, const QString& title)
{
    // In front of the window the user works in; modal to the whole tool.
    const KeyboardPlace before;
    QMessageBox box(iconOf(style), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    KeepOffTheTaskbar(&box); // like every window of the tool
    box.exec();
    before.giveBack();
    return 1; // OK
}

void InstallFonts()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return;
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFile::exists(QString::fromLatin1(path)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(path));
}

int Run(int argc, char** argv, const std::function<Form&()>& loadStartUpWindow)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    const char* why = nullptr;
    if (!plat::x11::CanOpenDisplay(&why)) {
        std::fprintf(stderr, "%s: cannot start: %s\n", argc > 0 ? argv[0] : "tarnok-config", why);
        return 1;
    }
    static int qtArgc = 1; // the tool takes no command line
    theApplication = new QApplication(qtArgc, argv);
    InstallFonts();
    Form& startUp = loadStartUpWindow();
    startUp.Show();
    const int code = theApplication->exec(); // only if Qt quits on its own
    UnloadAll();
    delete std::exchange(theApplication, nullptr);
    return code;
}

} // namespace tk
