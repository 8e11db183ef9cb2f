#include "platform/x11.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace plat::x11 {
namespace {

xcb_connection_t* connection()
{
    if (!Active())
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto cookie = xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

} // namespace

bool Active() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void Flush()
{
    if (xcb_connection_t* c = connection())
        xcb_flush(c);
}

void SkipTaskbar(QWidget* topLevel)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const auto window = xcb_window_t(topLevel->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(c);
}

void ShowOwned(QWidget* topLevel, QWidget* owner)
{
    xcb_connection_t* c = connection();
    if (!c || !owner) {
        topLevel->show();
        return;
    }
    const auto ownerWindow = xcb_window_t(owner->winId());
    const auto window = xcb_window_t(topLevel->winId());
    // Qt writes or removes WM_TRANSIENT_FOR as it maps a window, by the
    // window's type: from a window of the normal type it removes it, so the
    // property can only follow the map request. Window managers read it when
    // they take that request in (some never look again): the server is held
    // for this connection alone from before the map until the property is
    // written, so the window manager's first look already sees the owner.
    // Nothing in Qt's show waits for another client.
    xcb_grab_server(c);
    topLevel->show();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &ownerWindow);
    xcb_ungrab_server(c);
    xcb_flush(c);
}

bool OnXWayland()
{
    static const bool xwayland = [] {
        xcb_connection_t* c = connection();
        if (!c)
            return false;
        // XWayland names its outputs XWAYLAND0, XWAYLAND1, ...; newer ones
        // also have an extension of that name.
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->name().startsWith(QLatin1String("XWAYLAND")))
                return true;
        static const char name[] = "XWAYLAND";
        auto cookie = xcb_query_extension(c, sizeof name - 1, name);
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(c, cookie, nullptr);
        const bool present = reply && reply->present;
        std::free(reply);
        return present;
    }();
    return xwayland;
}

bool CanOpenDisplay(const char** why)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true; // another window system: Qt says for itself
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        *why = "no display: DISPLAY is not set";
        return false;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    if (!ok)
        *why = "cannot connect to the display named by DISPLAY";
    return ok;
}

} // namespace plat::x11
