/* xshape-rows WINDOW-ID [bounding|clip|input]
 *
 * Prints the pixels inside a window's shape (bounding by default), one line
 * per maximal run of a row: "y x0 x1", both ends inclusive, rows ascending and
 * runs left to right, in window coordinates. The server may hand the shape
 * back as any set of rectangles (it merges rows into bands), so the runs are
 * rebuilt here from the pixel set and two windows with the same outline print
 * the same text. A window with no shape set prints its whole rectangle.
 * Exit status: 0 on success, 1 on a bad argument or X error. */
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failed;

static int on_error(Display *dpy, XErrorEvent *e)
{
    char text[256];
    XGetErrorText(dpy, e->error_code, text, sizeof text);
    fprintf(stderr, "xshape-rows: X error: %s\n", text);
    failed = 1;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: xshape-rows WINDOW-ID [bounding|clip|input]\n");
        return 1;
    }
    char *end = NULL;
    errno = 0;
    unsigned long id = strtoul(argv[1], &end, 0);
    if (errno || !end || *end || id == 0) {
        fprintf(stderr, "xshape-rows: bad window id '%s'\n", argv[1]);
        return 1;
    }
    int kind = ShapeBounding;
    if (argc == 3) {
        if (strcmp(argv[2], "bounding") == 0)
            kind = ShapeBounding;
        else if (strcmp(argv[2], "clip") == 0)
            kind = ShapeClip;
        else if (strcmp(argv[2], "input") == 0)
            kind = ShapeInput;
        else {
            fprintf(stderr, "xshape-rows: unknown shape kind '%s'\n", argv[2]);
            return 1;
        }
    }

    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xshape-rows: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(on_error);
    int ev_base, err_base;
    if (!XShapeQueryExtension(dpy, &ev_base, &err_base)) {
        fprintf(stderr, "xshape-rows: no SHAPE extension\n");
        return 1;
    }

    Window win = (Window)id;
    XWindowAttributes attr;
    if (!XGetWindowAttributes(dpy, win, &attr) || failed) {
        fprintf(stderr, "xshape-rows: no such window 0x%lx\n", id);
        return 1;
    }
    const int w = attr.width, h = attr.height;

    int count = 0, ordering = 0;
    XRectangle *rects = XShapeGetRectangles(dpy, win, kind, &count, &ordering);
    XSync(dpy, False);
    if (failed)
        return 1;

    /* Rasterise into a bitmap a little wider than the window: a shape may
     * reach past the window's edges, so clip to the rectangle that can show. */
    unsigned char *inside = calloc((size_t)w * (size_t)h, 1);
    if (!inside && w > 0 && h > 0) {
        fprintf(stderr, "xshape-rows: out of memory\n");
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        int x0 = rects[i].x, y0 = rects[i].y;
        int x1 = x0 + rects[i].width, y1 = y0 + rects[i].height; /* exclusive */
        if (x0 < 0) x0 = 0;
        if (y0 < 0) y0 = 0;
        if (x1 > w) x1 = w;
        if (y1 > h) y1 = h;
        for (int y = y0; y < y1; ++y)
            memset(inside + (size_t)y * (size_t)w + (size_t)x0, 1, x1 > x0 ? (size_t)(x1 - x0) : 0);
    }
    if (rects)
        XFree(rects);

    for (int y = 0; y < h; ++y) {
        const unsigned char *row = inside + (size_t)y * (size_t)w;
        int x = 0;
        while (x < w) {
            while (x < w && !row[x])
                ++x;
            if (x == w)
                break;
            int start = x;
            while (x < w && row[x])
                ++x;
            printf("%d %d %d\n", y, start, x - 1);
        }
    }
    free(inside);
    XCloseDisplay(dpy);
    return 0;
}
