/* xdnd_drop: drops files on an X window the way a file manager does, with
 * the XDND protocol (version 5) and the type text/uri-list.
 *
 *   xdnd_drop [DISPLAY] X Y FILE...
 *
 * The target is the top-level window under the root coordinates (X, Y), or
 * the first of its descendants under that point that carries XdndAware.  The
 * files become file:// URIs (absolute paths, percent-encoded).  The drag
 * enters, moves to (X, Y), and drops once the target accepts; the file list
 * is handed over whenever the target asks for it (Wine asks as soon as the
 * drag enters).  Exit status 0 when the target reports the drop finished,
 * 1 with a message on stderr otherwise (no target, refused, no answer within
 * a few seconds), 2 for a bad command line.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/time.h>
#include <unistd.h>

#define XDND_VERSION 5
#define WAIT_MS 5000

static Display *dpy;
static Window source;
static Atom aAware, aEnter, aPosition, aStatus, aDrop, aFinished, aLeave;
static Atom aSelection, aActionCopy, aUriList, aTargets;
static char *uriList;

static long NowMs(void)
{
    struct timeval tv;
    gettimeofday(&tv, NULL);
    return tv.tv_sec * 1000L + tv.tv_usec / 1000;
}

/* Appends one path as a file:// URI and CRLF to buf (big enough). */
static void AppendUri(char *buf, const char *path)
{
    static const char keep[] = "-._~/";
    char *p = buf + strlen(buf);
    p += sprintf(p, "file://");
    for (const unsigned char *s = (const unsigned char *)path; *s; s++) {
        if ((*s >= 'A' && *s <= 'Z') || (*s >= 'a' && *s <= 'z') || (*s >= '0' && *s <= '9') ||
            strchr(keep, *s))
            *p++ = (char)*s;
        else
            p += sprintf(p, "%%%02X", *s);
    }
    strcpy(p, "\r\n");
}

static int HasAware(Window w)
{
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char *data = NULL;
    if (XGetWindowProperty(dpy, w, aAware, 0, 1, False, AnyPropertyType, &type, &format, &n,
                           &after, &data) != Success)
        return 0;
    if (data)
        XFree(data);
    return type != None;
}

/* The XdndAware window under the root point: the top-level window there or
 * one of its descendants there. */
static Window FindTarget(int x, int y)
{
    Window root = DefaultRootWindow(dpy);
    Window parent = root, child = None;
    int cx, cy;
    while (XTranslateCoordinates(dpy, root, parent, x, y, &cx, &cy, &child) && child != None) {
        if (HasAware(child))
            return child;
        parent = child;
    }
    return None;
}

static void SendClient(Window target, Atom type, long l1, long l2, long l3, long l4)
{
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.display = dpy;
    ev.xclient.window = target;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)source;
    ev.xclient.data.l[1] = l1;
    ev.xclient.data.l[2] = l2;
    ev.xclient.data.l[3] = l3;
    ev.xclient.data.l[4] = l4;
    XSendEvent(dpy, target, False, NoEventMask, &ev);
    XFlush(dpy);
}

/* Answers a request for the selection's contents: the URI list, or the list
 * of targets; anything else is refused. */
static void AnswerRequest(XSelectionRequestEvent *req)
{
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = dpy;
    reply.xselection.requestor = req->requestor;
    reply.xselection.selection = req->selection;
    reply.xselection.target = req->target;
    reply.xselection.time = req->time;
    Atom prop = req->property != None ? req->property : req->target;
    if (req->target == aUriList) {
        XChangeProperty(dpy, req->requestor, prop, aUriList, 8, PropModeReplace,
                        (unsigned char *)uriList, (int)strlen(uriList));
        reply.xselection.property = prop;
    } else if (req->target == aTargets) {
        Atom list[2] = {aTargets, aUriList};
        XChangeProperty(dpy, req->requestor, prop, XA_ATOM, 32, PropModeReplace,
                        (unsigned char *)list, 2);
        reply.xselection.property = prop;
    } else {
        reply.xselection.property = None;
    }
    XSendEvent(dpy, req->requestor, False, NoEventMask, &reply);
    XFlush(dpy);
}

/* Handles events until a client message of the given type arrives from the
 * target or the time is up; returns 1 and the message, or 0. */
static int WaitFor(Atom type, XClientMessageEvent *out)
{
    long end = NowMs() + WAIT_MS;
    int fd = ConnectionNumber(dpy);
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == SelectionRequest) {
                AnswerRequest(&ev.xselectionrequest);
            } else if (ev.type == ClientMessage && ev.xclient.message_type == type) {
                *out = ev.xclient;
                return 1;
            }
        }
        long left = end - NowMs();
        if (left <= 0)
            return 0;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        struct timeval tv = {left / 1000, (left % 1000) * 1000};
        select(fd + 1, &fds, NULL, NULL, &tv);
    }
}

/* A server time stamp: the time of a property change on our own window. */
static Time ServerTime(void)
{
    XEvent ev;
    XChangeProperty(dpy, source, XA_WM_NAME, XA_STRING, 8, PropModeAppend, NULL, 0);
    XWindowEvent(dpy, source, PropertyChangeMask, &ev);
    return ev.xproperty.time;
}

int main(int argc, char **argv)
{
    int arg = 1;
    const char *display = NULL;
    if (argc > 1 && strchr(argv[1], ':'))
        display = argv[arg++];
    if (argc - arg < 3) {
        fprintf(stderr, "usage: xdnd_drop [DISPLAY] X Y FILE...\n");
        return 2;
    }
    char *end1, *end2;
    int x = (int)strtol(argv[arg], &end1, 10);
    int y = (int)strtol(argv[arg + 1], &end2, 10);
    if (*end1 || *end2) {
        fprintf(stderr, "xdnd_drop: bad coordinates %s %s\n", argv[arg], argv[arg + 1]);
        return 2;
    }
    arg += 2;

    size_t size = 1;
    for (int i = arg; i < argc; i++)
        size += 3 * (strlen(argv[i]) + PATH_MAX) + 16;
    uriList = calloc(1, size);
    for (int i = arg; i < argc; i++) {
        char path[PATH_MAX * 2];
        if (argv[i][0] == '/') {
            snprintf(path, sizeof path, "%s", argv[i]);
        } else {
            char cwd[PATH_MAX];
            if (!getcwd(cwd, sizeof cwd))
                cwd[0] = 0;
            snprintf(path, sizeof path, "%s/%s", cwd, argv[i]);
        }
        AppendUri(uriList, path);
    }

    dpy = XOpenDisplay(display);
    if (!dpy) {
        fprintf(stderr, "xdnd_drop: cannot open display %s\n", display ? display : "");
        return 1;
    }
    aAware = XInternAtom(dpy, "XdndAware", False);
    aEnter = XInternAtom(dpy, "XdndEnter", False);
    aPosition = XInternAtom(dpy, "XdndPosition", False);
    aStatus = XInternAtom(dpy, "XdndStatus", False);
    aDrop = XInternAtom(dpy, "XdndDrop", False);
    aFinished = XInternAtom(dpy, "XdndFinished", False);
    aLeave = XInternAtom(dpy, "XdndLeave", False);
    aSelection = XInternAtom(dpy, "XdndSelection", False);
    aActionCopy = XInternAtom(dpy, "XdndActionCopy", False);
    aUriList = XInternAtom(dpy, "text/uri-list", False);
    aTargets = XInternAtom(dpy, "TARGETS", False);

    Window target = FindTarget(x, y);
    if (target == None) {
        fprintf(stderr, "xdnd_drop: no XdndAware window at %d,%d\n", x, y);
        return 1;
    }

    XSetWindowAttributes attrs;
    attrs.event_mask = PropertyChangeMask;
    source = XCreateWindow(dpy, DefaultRootWindow(dpy), -10, -10, 1, 1, 0, 0, InputOnly,
                           CopyFromParent, CWEventMask, &attrs);
    Time now = ServerTime();
    XSetSelectionOwner(dpy, aSelection, source, now);
    if (XGetSelectionOwner(dpy, aSelection) != source) {
        fprintf(stderr, "xdnd_drop: cannot own XdndSelection\n");
        return 1;
    }

    XClientMessageEvent msg;
    SendClient(target, aEnter, (long)XDND_VERSION << 24, (long)aUriList, None, None);
    SendClient(target, aPosition, 0, ((long)x << 16) | (y & 0xffff), (long)now, (long)aActionCopy);
    if (!WaitFor(aStatus, &msg)) {
        fprintf(stderr, "xdnd_drop: no XdndStatus from window 0x%lx\n", target);
        SendClient(target, aLeave, 0, 0, 0, 0);
        return 1;
    }
    if (!(msg.data.l[1] & 1)) {
        fprintf(stderr, "xdnd_drop: window 0x%lx refuses the drop\n", target);
        SendClient(target, aLeave, 0, 0, 0, 0);
        return 1;
    }
    SendClient(target, aDrop, 0, (long)now, 0, 0);
    if (!WaitFor(aFinished, &msg)) {
        fprintf(stderr, "xdnd_drop: no XdndFinished from window 0x%lx\n", target);
        return 1;
    }
    XCloseDisplay(dpy);
    free(uriList);
    return 0;
}
