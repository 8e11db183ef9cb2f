/* startup [-W width] [-H height] [-t timeout-seconds] -- COMMAND [ARGS...]
 *
 * Times one start of COMMAND on $DISPLAY: from the exec to the moment a window
 * of the given size (415x306 by default) is mapped, and to its first Expose.
 * Windows of other sizes (the tool's full-screen backdrop) are ignored. Then
 * the child is killed and its peak resident set size is read from wait4.
 *
 * Prints one line:  map_ms=12.3 expose_ms=13.4 first_map_ms=8.1 maxrss_kb=45678
 * where first_map_ms is when the command's first window of any size mapped
 * (the tool's backdrop), to tell start-up work from work between windows.
 * Exit status: 0 on success, 1 when the window did not show in time or the
 * command could not run.
 *
 * How it sees the window: it selects SubstructureNotify on the root, so it
 * hears each new top-level window being created, and at once selects
 * StructureNotify and Exposure on that window itself. Those selections stay
 * with the window when the window manager reparents it into a frame, so the
 * client window's own MapNotify and Expose arrive wherever it ends up. */
#define _GNU_SOURCE
#include <X11/Xlib.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_TRACKED 256

struct tracked {
    Window id;
    int width, height;
    int mapped;
    int reparented;
};

static struct tracked windows[MAX_TRACKED];
static int n_windows;

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static struct tracked *find(Window id)
{
    for (int i = 0; i < n_windows; ++i)
        if (windows[i].id == id)
            return &windows[i];
    return NULL;
}

static int ignore_errors(Display *dpy, XErrorEvent *e)
{
    (void)dpy;
    (void)e; /* a window that died before we looked at it */
    return 0;
}

static void track(Display *dpy, Window id, int width, int height)
{
    if (find(id) || n_windows == MAX_TRACKED)
        return;
    XSelectInput(dpy, id, StructureNotifyMask | ExposureMask);
    struct tracked *t = &windows[n_windows++];
    t->id = id;
    t->width = width;
    t->height = height;
    t->mapped = 0;
    t->reparented = 0;
    /* It may have changed before the selection took: read it afresh. */
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, id, &a)) {
        t->width = a.width;
        t->height = a.height;
        t->mapped = a.map_state == IsViewable;
    }
    Window root_ret = None, parent = None, *children = NULL;
    unsigned int n = 0;
    if (XQueryTree(dpy, id, &root_ret, &parent, &children, &n)) {
        t->reparented = parent != None && parent != root_ret;
        if (children)
            XFree(children);
    }
}

/* Under a reparenting window manager only a window it reparented is a
 * client: its own frames are created on the root too, with the same size. */
static int wm_running;

static int counts(const struct tracked *w, int want_w, int want_h)
{
    return w->mapped && w->width == want_w && w->height == want_h && (w->reparented || !wm_running);
}

static void usage(void)
{
    fprintf(stderr, "usage: startup [-W width] [-H height] [-t timeout-seconds] -- COMMAND [ARGS...]\n");
    exit(1);
}

int main(int argc, char **argv)
{
    int want_w = 415, want_h = 306;
    double timeout_s = 60;
    int opt;
    while ((opt = getopt(argc, argv, "+W:H:t:")) != -1) {
        switch (opt) {
        case 'W': want_w = atoi(optarg); break;
        case 'H': want_h = atoi(optarg); break;
        case 't': timeout_s = atof(optarg); break;
        default: usage();
        }
    }
    if (optind >= argc)
        usage();
    char **cmd = argv + optind;

    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "startup: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char *data = NULL;
        const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
        if (XGetWindowProperty(dpy, root, check, 0, 1, False, AnyPropertyType, &type, &format, &n, &after, &data) ==
                Success &&
            type != None)
            wm_running = 1;
        if (data)
            XFree(data);
    }
    XSync(dpy, False);

    /* The exec is seen through a close-on-exec pipe: EOF means it happened,
     * an errno written into it means it failed. */
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0) {
        perror("startup: pipe");
        return 1;
    }
    const double t0 = now_ms();
    const pid_t child = fork();
    if (child < 0) {
        perror("startup: fork");
        return 1;
    }
    if (child == 0) {
        close(pipefd[0]);
        close(ConnectionNumber(dpy));
        execvp(cmd[0], cmd);
        const int err = errno;
        if (write(pipefd[1], &err, sizeof err) < 0)
            _exit(127);
        _exit(127);
    }
    close(pipefd[1]);
    int exec_err = 0;
    ssize_t got;
    do
        got = read(pipefd[0], &exec_err, sizeof exec_err);
    while (got < 0 && errno == EINTR);
    close(pipefd[0]);
    if (got > 0) {
        fprintf(stderr, "startup: cannot run %s: %s\n", cmd[0], strerror(exec_err));
        waitpid(child, NULL, 0);
        return 1;
    }

    double map_ms = -1, expose_ms = -1, first_map_ms = -1;
    int child_ended = 0, status = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    const int fd = ConnectionNumber(dpy);
    while (expose_ms < 0) {
        const double left = timeout_s * 1e3 - (now_ms() - t0);
        if (left <= 0)
            break;
        if (!XPending(dpy)) {
            struct pollfd p = {.fd = fd, .events = POLLIN};
            int wait_ms = left > 100 ? 100 : (int)left + 1;
            poll(&p, 1, wait_ms);
            if (!child_ended && wait4(child, &status, WNOHANG, &usage) == child) {
                child_ended = 1;
                break;
            }
            if (!XPending(dpy))
                continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        const double t = now_ms() - t0;
        struct tracked *w = NULL;
        switch (ev.type) {
        case CreateNotify:
            if (ev.xcreatewindow.parent == root && !ev.xcreatewindow.override_redirect)
                track(dpy, ev.xcreatewindow.window, ev.xcreatewindow.width, ev.xcreatewindow.height);
            break;
        case ConfigureNotify:
            if ((w = find(ev.xconfigure.window)) && ev.xconfigure.event == ev.xconfigure.window) {
                w->width = ev.xconfigure.width;
                w->height = ev.xconfigure.height;
            }
            break;
        case ReparentNotify:
            if ((w = find(ev.xreparent.window)) && ev.xreparent.event == ev.xreparent.window)
                w->reparented = ev.xreparent.parent != root;
            break;
        case MapNotify:
            if ((w = find(ev.xmap.window)) && ev.xmap.event == ev.xmap.window) {
                w->mapped = 1;
                if (first_map_ms < 0 && (w->reparented || !wm_running))
                    first_map_ms = t;
                if (map_ms < 0 && counts(w, want_w, want_h))
                    map_ms = t;
            }
            break;
        case UnmapNotify:
            if ((w = find(ev.xunmap.window)) && ev.xunmap.event == ev.xunmap.window)
                w->mapped = 0;
            break;
        case Expose:
            if ((w = find(ev.xexpose.window)) && counts(w, want_w, want_h)) {
                if (map_ms < 0)
                    map_ms = t;
                expose_ms = t;
            }
            break;
        default:
            break;
        }
    }

    if (!child_ended) {
        kill(child, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (wait4(child, &status, WNOHANG, &usage) == child) {
                child_ended = 1;
                break;
            }
            usleep(20000);
        }
        if (!child_ended) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
        }
    }
    XCloseDisplay(dpy);

    if (expose_ms < 0) {
        if (map_ms >= 0)
            fprintf(stderr, "startup: the %dx%d window mapped at %.1f ms but was never exposed\n", want_w, want_h,
                    map_ms);
        else
            fprintf(stderr, "startup: no %dx%d window showed within %.0f s%s\n", want_w, want_h, timeout_s,
                    child_ended && !WIFSIGNALED(status) ? " (the command ended)" : "");
        return 1;
    }
    if (first_map_ms < 0)
        first_map_ms = map_ms;
    printf("map_ms=%.1f expose_ms=%.1f first_map_ms=%.1f maxrss_kb=%ld\n", map_ms, expose_ms, first_map_ms,
           usage.ru_maxrss);
    return 0;
}
