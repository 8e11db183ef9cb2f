/* clipboard-manager OUTFILE
 *
 * A clipboard manager as desktops run one: it owns the CLIPBOARD_MANAGER
 * selection (and says so with a MANAGER client message on the root window),
 * and when a program that ends asks it to convert SAVE_TARGETS, it fetches
 * the CLIPBOARD's text from that program (UTF8_STRING, also in INCR
 * chunks), writes the exact bytes to OUTFILE, answers the request so that
 * the program stops waiting, and from then on owns CLIPBOARD itself and
 * serves the saved text (UTF8_STRING, STRING, TEXT, TARGETS).
 *
 * Prints "ready" on standard output once it owns CLIPBOARD_MANAGER, and
 * "saved N" after each save (N bytes, "saved N in chunks" when they came
 * through INCR; "saved none" when the owner gave no text). Runs until it is killed or loses CLIPBOARD_MANAGER.
 * Exit status: 1 when the display cannot be opened or another manager owns
 * the selection. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static Display *dpy;
static Window win;
static Atom A_MANAGER_SEL, A_CLIPBOARD, A_SAVE_TARGETS, A_TARGETS, A_UTF8, A_TEXT, A_INCR, A_MANAGER, A_MULTIPLE,
    A_FETCH, A_TIMESTAMP;

static unsigned char *saved;
static size_t saved_len;
static int have_saved;
static Time clipboard_since;
static int fetched_in_chunks;

struct buffer {
    unsigned char *data;
    size_t len;
};

static void append(struct buffer *b, const unsigned char *data, size_t n)
{
    unsigned char *grown = realloc(b->data, b->len + n + 1);
    if (!grown) {
        fprintf(stderr, "clipboard-manager: out of memory\n");
        exit(1);
    }
    b->data = grown;
    memcpy(b->data + b->len, data, n);
    b->len += n;
    b->data[b->len] = 0;
}

static double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

/* Waits up to the deadline for an event of that type on our window. */
static int wait_event(int type, XEvent *ev, double deadline)
{
    for (;;) {
        if (XCheckTypedWindowEvent(dpy, win, type, ev))
            return 1;
        if (now() > deadline)
            return 0;
        struct timespec ts = {0, 2000000};
        nanosleep(&ts, NULL);
    }
}

/* Reads and deletes the fetch property; appends its bytes. Returns the
 * property's type (None when absent). */
static Atom take_property(struct buffer *b, int *format_out)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char *data = NULL;
    long offset = 0;
    do {
        if (XGetWindowProperty(dpy, win, A_FETCH, offset, 1 << 20, False, AnyPropertyType, &type, &format, &n,
                               &after, &data) != Success)
            return None;
        if (type == None) {
            if (data)
                XFree(data);
            return None;
        }
        /* Text comes in 8-bit items; what it took on the wire says where
         * the next read starts (in 32-bit units). */
        if (format == 8 && type != A_INCR)
            append(b, data, n);
        offset += (long)(n * (unsigned long)format / 32);
        XFree(data);
    } while (after > 0);
    XDeleteProperty(dpy, win, A_FETCH);
    XFlush(dpy);
    *format_out = format;
    return type;
}

/* Fetches CLIPBOARD as UTF8_STRING from its owner. Returns 1 with the text
 * in *out, 0 when the owner gave none. */
static int fetch_clipboard(Time when, struct buffer *out)
{
    XEvent ev;
    int format = 0;
    fetched_in_chunks = 0;
    XDeleteProperty(dpy, win, A_FETCH);
    XConvertSelection(dpy, A_CLIPBOARD, A_UTF8, A_FETCH, win, when);
    XFlush(dpy);
    double deadline = now() + 5;
    if (!wait_event(SelectionNotify, &ev, deadline))
        return 0;
    if (ev.xselection.property == None)
        return 0;
    /* Everything from here on is read through PropertyNotify as well. */
    struct buffer first = {NULL, 0};
    Atom type = take_property(&first, &format);
    if (type != A_INCR) {
        *out = first;
        if (!out->data)
            append(out, (const unsigned char *)"", 0);
        return type != None;
    }
    free(first.data);
    fetched_in_chunks = 1;
    /* INCR: the owner puts one chunk after another into the property, each
     * once we deleted the last (take_property did); an empty one ends. */
    for (;;) {
        if (!wait_event(PropertyNotify, &ev, deadline))
            return 0;
        if (ev.xproperty.atom != A_FETCH || ev.xproperty.state != PropertyNewValue)
            continue;
        size_t before = out->len;
        if (take_property(out, &format) == None)
            continue;
        deadline = now() + 5;
        if (out->len == before) {
            if (!out->data)
                append(out, (const unsigned char *)"", 0);
            return 1;
        }
    }
}

static int write_file(const char *path, const unsigned char *data, size_t len)
{
    char tmp[4096];
    snprintf(tmp, sizeof tmp, "%s.part", path);
    FILE *f = fopen(tmp, "wb");
    if (!f)
        return 0;
    int ok = fwrite(data, 1, len, f) == len;
    ok = fclose(f) == 0 && ok;
    return ok && rename(tmp, path) == 0;
}

static void reply(XSelectionRequestEvent *req, Atom property)
{
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xselection.type = SelectionNotify;
    ev.xselection.display = dpy;
    ev.xselection.requestor = req->requestor;
    ev.xselection.selection = req->selection;
    ev.xselection.target = req->target;
    ev.xselection.property = property;
    ev.xselection.time = req->time;
    XSendEvent(dpy, req->requestor, False, NoEventMask, &ev);
    XFlush(dpy);
}

/* A property change on our window gives a server timestamp. */
static Time server_time(void)
{
    XEvent ev;
    unsigned char zero = 0;
    XChangeProperty(dpy, win, A_TIMESTAMP, XA_INTEGER, 8, PropModeAppend, &zero, 0);
    XFlush(dpy);
    XWindowEvent(dpy, win, PropertyChangeMask, &ev);
    return ev.xproperty.time;
}

static void save(XSelectionRequestEvent *req, const char *outfile)
{
    struct buffer text = {NULL, 0};
    Atom answer = None;
    if (fetch_clipboard(CurrentTime, &text)) {
        if (write_file(outfile, text.data, text.len)) {
            printf("saved %zu%s\n", text.len, fetched_in_chunks ? " in chunks" : "");
            answer = req->property != None ? req->property : req->target;
        } else {
            fprintf(stderr, "clipboard-manager: cannot write %s\n", outfile);
        }
        free(saved);
        saved = text.data;
        saved_len = text.len;
        have_saved = 1;
    } else {
        printf("saved none\n");
        free(text.data);
    }
    fflush(stdout);
    /* The freedesktop convention: the answer is a SelectionNotify with the
     * request's property (an empty one of type NULL) on success, None on
     * failure. */
    if (answer != None)
        XChangeProperty(dpy, req->requestor, answer, XInternAtom(dpy, "NULL", False), 32, PropModeReplace, NULL,
                        0);
    reply(req, answer);
    if (have_saved) {
        clipboard_since = server_time();
        XSetSelectionOwner(dpy, A_CLIPBOARD, win, clipboard_since);
        XFlush(dpy);
    }
}

static void serve(XSelectionRequestEvent *req)
{
    Atom property = req->property != None ? req->property : req->target;
    if (req->target == A_TARGETS) {
        Atom targets[] = {A_TARGETS, A_UTF8, XA_STRING, A_TEXT, A_TIMESTAMP};
        XChangeProperty(dpy, req->requestor, property, XA_ATOM, 32, PropModeReplace, (unsigned char *)targets,
                        (int)(sizeof targets / sizeof targets[0]));
    } else if (req->target == A_TIMESTAMP) {
        long t = (long)clipboard_since;
        XChangeProperty(dpy, req->requestor, property, XA_INTEGER, 32, PropModeReplace, (unsigned char *)&t, 1);
    } else if (req->target == A_UTF8 || req->target == XA_STRING || req->target == A_TEXT) {
        /* Small texts only: a big one would need INCR. */
        Atom type = req->target == A_TEXT ? A_UTF8 : req->target;
        XChangeProperty(dpy, req->requestor, property, type, 8, PropModeReplace, saved, (int)saved_len);
    } else {
        property = None;
    }
    reply(req, property);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: clipboard-manager OUTFILE\n");
        return 1;
    }
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "clipboard-manager: cannot open the display\n");
        return 1;
    }
    A_MANAGER_SEL = XInternAtom(dpy, "CLIPBOARD_MANAGER", False);
    A_CLIPBOARD = XInternAtom(dpy, "CLIPBOARD", False);
    A_SAVE_TARGETS = XInternAtom(dpy, "SAVE_TARGETS", False);
    A_TARGETS = XInternAtom(dpy, "TARGETS", False);
    A_UTF8 = XInternAtom(dpy, "UTF8_STRING", False);
    A_TEXT = XInternAtom(dpy, "TEXT", False);
    A_INCR = XInternAtom(dpy, "INCR", False);
    A_MANAGER = XInternAtom(dpy, "MANAGER", False);
    A_MULTIPLE = XInternAtom(dpy, "MULTIPLE", False);
    A_FETCH = XInternAtom(dpy, "_CLIPBOARD_MANAGER_FETCH", False);
    A_TIMESTAMP = XInternAtom(dpy, "TIMESTAMP", False);
    Window root = DefaultRootWindow(dpy);

    XSetWindowAttributes attrs;
    attrs.event_mask = PropertyChangeMask;
    win = XCreateWindow(dpy, root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent, CWEventMask,
                        &attrs);
    XStoreName(dpy, win, "clipboard-manager");

    if (XGetSelectionOwner(dpy, A_MANAGER_SEL) != None) {
        fprintf(stderr, "clipboard-manager: another clipboard manager runs\n");
        return 1;
    }
    Time since = server_time();
    XSetSelectionOwner(dpy, A_MANAGER_SEL, win, since);
    if (XGetSelectionOwner(dpy, A_MANAGER_SEL) != win) {
        fprintf(stderr, "clipboard-manager: could not take CLIPBOARD_MANAGER\n");
        return 1;
    }
    /* Tells the clients that a manager for the selection is there (the
     * manager selections' convention). */
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = root;
    ev.xclient.message_type = A_MANAGER;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)since;
    ev.xclient.data.l[1] = (long)A_MANAGER_SEL;
    ev.xclient.data.l[2] = (long)win;
    XSendEvent(dpy, root, False, StructureNotifyMask, &ev);
    XFlush(dpy);
    printf("ready\n");
    fflush(stdout);

    for (;;) {
        XNextEvent(dpy, &ev);
        if (ev.type == SelectionClear) {
            if (ev.xselectionclear.selection == A_MANAGER_SEL)
                return 0;
            if (ev.xselectionclear.selection == A_CLIPBOARD)
                have_saved = 0; /* somebody else copied: nothing to serve */
        } else if (ev.type == SelectionRequest) {
            XSelectionRequestEvent *req = &ev.xselectionrequest;
            if (req->selection == A_MANAGER_SEL && req->target == A_SAVE_TARGETS)
                save(req, argv[1]);
            else if (req->selection == A_MANAGER_SEL && req->target == A_TARGETS) {
                Atom property = req->property != None ? req->property : req->target;
                Atom targets[] = {A_TARGETS, A_SAVE_TARGETS};
                XChangeProperty(dpy, req->requestor, property, XA_ATOM, 32, PropModeReplace,
                                (unsigned char *)targets, 2);
                reply(req, property);
            } else if (req->selection == A_CLIPBOARD && have_saved && req->target != A_MULTIPLE)
                serve(req);
            else
                reply(req, None);
        }
    }
}
