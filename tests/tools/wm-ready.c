/* wm-ready [SECONDS]
 *
 * Waits until the window manager of $DISPLAY manages new windows: maps a
 * small probe window and waits until the manager has put it into a frame of
 * its own (its parent is no longer the root) and it is viewable; then
 * destroys it. A window manager that has just started may already announce
 * itself (_NET_SUPPORTING_WM_CHECK) and still drop a map request that comes
 * too early, leaving that window unmapped for good: so a probe that is not
 * framed after a moment is replaced by a fresh one, until the time-out
 * (default 10 seconds).
 * Exit status: 0 once a probe was framed, 1 on time-out or when the display
 * cannot be opened. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static void pause_ms(long ms)
{
    struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, NULL);
}

static Window new_probe(Display *dpy, Window root)
{
    XSetWindowAttributes attrs;
    attrs.event_mask = StructureNotifyMask;
    Window w = XCreateWindow(dpy, root, 0, 0, 16, 16, 0, CopyFromParent, InputOutput, CopyFromParent, CWEventMask,
                             &attrs);
    XStoreName(dpy, w, "wm-ready probe");
    XClassHint class_hint = {"wm-ready", "wm-ready"};
    XSetClassHint(dpy, w, &class_hint);
    XMapWindow(dpy, w);
    XFlush(dpy);
    return w;
}

static int framed(Display *dpy, Window w, Window root)
{
    Window r = 0, parent = 0, *children = NULL;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &r, &parent, &children, &n))
        return 0;
    if (children)
        XFree(children);
    if (parent == root)
        return 0;
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

int main(int argc, char **argv)
{
    double limit = argc > 1 ? atof(argv[1]) : 10.0;
    if (limit <= 0) {
        fprintf(stderr, "usage: wm-ready [SECONDS]\n");
        return 1;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "wm-ready: cannot open the display\n");
        return 1;
    }
    Window root = DefaultRootWindow(dpy);
    double end = now() + limit;
    int tries = 0;
    while (now() < end) {
        Window probe = new_probe(dpy, root);
        tries++;
        /* A manager that takes the request frames the probe within a few
         * milliseconds; one that dropped it never will. */
        double give_up = now() + 0.5;
        int ok = 0;
        while (!(ok = framed(dpy, probe, root)) && now() < give_up && now() < end)
            pause_ms(5);
        XDestroyWindow(dpy, probe);
        XSync(dpy, False);
        if (ok) {
            XCloseDisplay(dpy);
            if (tries > 1)
                fprintf(stderr, "wm-ready: the window manager framed probe %d\n", tries);
            return 0;
        }
    }
    fprintf(stderr, "wm-ready: no probe window was framed within %g s (%d tries)\n", limit, tries);
    XCloseDisplay(dpy);
    return 1;
}
