/* xres-count WINDOW
 *
 * Counts the X resources held by the client that created WINDOW (decimal or
 * 0x hex), as the server's X-Resource extension reports them, and prints one
 * line:
 *
 *   windows=N pixmaps=N gcs=N total=N pixmap_bytes=N other=TYPE:N,TYPE:N
 *
 * total is the sum over every resource type (fonts, cursors, colormaps,
 * pictures, glyph sets, shared memory segments, ... as well as the three
 * named ones); other lists the types besides windows, pixmaps and GCs, by
 * their atom names (a space in a name shown as '_'), sorted, so that two
 * lines compare as text and split on spaces.
 * Exit status: 0 on success, 1 on a bad argument, an unknown window, a
 * server without X-Resource, or an X error. */
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int x_error;

static int on_error(Display *dpy, XErrorEvent *e)
{
    (void)dpy;
    x_error = e->error_code;
    return 0;
}

struct type_count {
    char *name;
    int count;
};

static int by_name(const void *a, const void *b)
{
    return strcmp(((const struct type_count *)a)->name, ((const struct type_count *)b)->name);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: xres-count WINDOW\n");
        return 1;
    }
    char *end = NULL;
    unsigned long wid = strtoul(argv[1], &end, 0);
    if (!end || *end || wid == 0) {
        fprintf(stderr, "xres-count: not a window id: %s\n", argv[1]);
        return 1;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xres-count: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(on_error);

    int event_base, error_base, major = 0, minor = 0;
    if (!XResQueryExtension(dpy, &event_base, &error_base) || !XResQueryVersion(dpy, &major, &minor)) {
        fprintf(stderr, "xres-count: the server has no X-Resource extension\n");
        return 1;
    }

    XWindowAttributes attrs;
    if (!XGetWindowAttributes(dpy, (Window)wid, &attrs) || x_error) {
        fprintf(stderr, "xres-count: no window 0x%lx\n", wid);
        return 1;
    }

    /* The server finds the client from the id's client bits; make sure such
     * a client is connected, so that a stale id is an error and not a count
     * of nothing. */
    int nclients = 0;
    XResClient *clients = NULL;
    if (!XResQueryClients(dpy, &nclients, &clients) || x_error) {
        fprintf(stderr, "xres-count: XResQueryClients failed\n");
        return 1;
    }
    XID base = 0;
    for (int i = 0; i < nclients; i++) {
        if ((wid & ~clients[i].resource_mask) == clients[i].resource_base) {
            base = clients[i].resource_base;
            break;
        }
    }
    XFree(clients);
    if (!base) {
        fprintf(stderr, "xres-count: no client owns window 0x%lx\n", wid);
        return 1;
    }

    int ntypes = 0;
    XResType *types = NULL;
    if (!XResQueryClientResources(dpy, base, &ntypes, &types) || x_error) {
        fprintf(stderr, "xres-count: XResQueryClientResources failed\n");
        return 1;
    }
    unsigned long pixmap_bytes = 0;
    if (!XResQueryClientPixmapBytes(dpy, base, &pixmap_bytes) || x_error) {
        fprintf(stderr, "xres-count: XResQueryClientPixmapBytes failed\n");
        return 1;
    }

    long windows = 0, pixmaps = 0, gcs = 0, total = 0;
    struct type_count *other = calloc(ntypes > 0 ? (size_t)ntypes : 1, sizeof *other);
    int nother = 0;
    for (int i = 0; i < ntypes; i++) {
        char *name = XGetAtomName(dpy, types[i].resource_type);
        total += types[i].count;
        if (!name) {
            x_error = 0;
            continue;
        }
        if (!strcmp(name, "WINDOW"))
            windows += types[i].count;
        else if (!strcmp(name, "PIXMAP"))
            pixmaps += types[i].count;
        else if (!strcmp(name, "GC"))
            gcs += types[i].count;
        else if (types[i].count > 0) {
            for (char *c = name; *c; c++)
                if (*c == ' ')
                    *c = '_';
            other[nother].name = name;
            other[nother].count = types[i].count;
            nother++;
            continue;
        }
        XFree(name);
    }
    XFree(types);
    qsort(other, (size_t)nother, sizeof *other, by_name);

    printf("windows=%ld pixmaps=%ld gcs=%ld total=%ld pixmap_bytes=%lu other=", windows, pixmaps, gcs, total,
           pixmap_bytes);
    for (int i = 0; i < nother; i++) {
        printf("%s%s:%d", i ? "," : "", other[i].name, other[i].count);
        XFree(other[i].name);
    }
    if (!nother)
        printf("-");
    printf("\n");
    free(other);
    XCloseDisplay(dpy);
    return 0;
}
