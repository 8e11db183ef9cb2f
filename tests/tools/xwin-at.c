/* xwin-at X Y
 *
 * Prints, in decimal, the managed client window (the one carrying WM_STATE)
 * that a pointer at root position X,Y is over, as the server sees it: window
 * shapes are honoured, so a point outside a shaped window's outline names
 * the window behind it. Prints "root" when no client is there.
 * Exit status: 0 on success, 1 on a bad argument or X error. */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>

static int has_wm_state(Display *dpy, Window w, Atom wm_state)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char *data = NULL;
    if (XGetWindowProperty(dpy, w, wm_state, 0, 0, False, AnyPropertyType, &type, &format, &n, &after,
                           &data) != Success)
        return 0;
    if (data)
        XFree(data);
    return type != None;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: xwin-at X Y\n");
        return 1;
    }
    char *e1 = NULL, *e2 = NULL;
    const long x = strtol(argv[1], &e1, 10), y = strtol(argv[2], &e2, 10);
    if (!e1 || *e1 || !e2 || *e2) {
        fprintf(stderr, "xwin-at: bad position '%s %s'\n", argv[1], argv[2]);
        return 1;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xwin-at: cannot open display\n");
        return 1;
    }
    const Atom wm_state = XInternAtom(dpy, "WM_STATE", False);
    const Window root = DefaultRootWindow(dpy);

    /* Walk down from the root: each step asks the server which child holds
     * the point, which is where it would deliver a click. */
    Window w = root, child = None;
    int wx = 0, wy = 0;
    for (;;) {
        if (!XTranslateCoordinates(dpy, root, w, (int)x, (int)y, &wx, &wy, &child))
            break;
        if (child == None)
            break;
        w = child;
        if (has_wm_state(dpy, w, wm_state)) {
            printf("%lu\n", (unsigned long)w);
            XCloseDisplay(dpy);
            return 0;
        }
    }
    printf("root\n");
    XCloseDisplay(dpy);
    return 0;
}
