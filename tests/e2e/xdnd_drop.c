/* Drops files onto an X window the way a file manager does: an XDND drag
 * (Enter, Position, Drop) offering text/uri-list, answering the target's
 * request for the data with file:// URIs, and waiting for XdndFinished.
 *
 *   xdnd-drop WINDOW X Y FILE...
 *
 * WINDOW is an X window id (decimal or 0x hex), X and Y a point in it. The
 * drop goes to WINDOW itself, or to the XdndAware window that holds it.
 * Exit status 0 when the target accepted the drop and finished it. */

#include <limits.h>
#include <poll.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

enum { kProtocolVersion = 5, kStepTimeoutMs = 20000 };

static Display* display;
static Window source;
static Atom aAware, aEnter, aPosition, aStatus, aLeave, aDrop, aFinished, aSelection, aActionCopy,
    aUriList;
static char* uriList;

static void fail(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("xdnd-drop: ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    va_end(args);
    exit(1);
}

static long nowMs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

/* A file manager sends each path as a URI: bytes outside the unreserved set
 * (spaces, non-ASCII UTF-8 bytes, '%') are percent-encoded. */
static void appendUri(char** list, size_t* length, const char* path)
{
    char absolute[PATH_MAX];
    if (!realpath(path, absolute))
        fail("no such file: %s", path);
    size_t need = *length + strlen("file://") + 3 * strlen(absolute) + 3;
    *list = realloc(*list, need);
    char* out = *list + *length;
    out += sprintf(out, "file://");
    for (const unsigned char* p = (const unsigned char*)absolute; *p; ++p) {
        if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9')
            || strchr("/-._~", *p))
            *out++ = (char)*p;
        else
            out += sprintf(out, "%%%02X", *p);
    }
    out += sprintf(out, "\r\n");
    *length = (size_t)(out - *list);
}

static void sendMessage(Window target, Atom type, long l1, long l2, long l3, long l4)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)source;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

/* The target may ask for the data at any time (Wine asks on XdndEnter), so
 * every wait answers selection requests. */
static void answerSelectionRequest(const XSelectionRequestEvent* request)
{
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.time = request->time;
    reply.xselection.property = None;
    if (request->selection == aSelection && request->target == aUriList) {
        Atom property = request->property != None ? request->property : request->target;
        XChangeProperty(display, request->requestor, property, aUriList, 8, PropModeReplace,
                        (const unsigned char*)uriList, (int)strlen(uriList));
        reply.xselection.property = property;
    }
    XSendEvent(display, request->requestor, False, NoEventMask, &reply);
    XFlush(display);
}

/* Waits for a client message of the given type, serving requests meanwhile. */
static XClientMessageEvent waitFor(Atom type, const char* what)
{
    const long deadline = nowMs() + kStepTimeoutMs;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest)
                answerSelectionRequest(&event.xselectionrequest);
            else if (event.type == ClientMessage && event.xclient.message_type == type)
                return event.xclient;
        }
        const long left = deadline - nowMs();
        if (left <= 0)
            fail("timed out waiting for %s", what);
        struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, (int)left);
    }
}

/* A server timestamp for owning the selection: the time of a property change. */
static Time serverTime(void)
{
    XSelectInput(display, source, PropertyChangeMask);
    XChangeProperty(display, source, XA_WM_NAME, XA_STRING, 8, PropModeAppend, NULL, 0);
    XEvent event;
    XWindowEvent(display, source, PropertyChangeMask, &event);
    return event.xproperty.time;
}

static int awareVersion(Window window)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    int version = -1;
    if (XGetWindowProperty(display, window, aAware, 0, 1, False, XA_ATOM, &type, &format, &count,
                           &after, &data)
            == Success
        && type == XA_ATOM && count == 1)
        version = (int)*(Atom*)data;
    if (data)
        XFree(data);
    return version;
}

/* The window itself when it takes drops, else the nearest ancestor that does
 * (a client window inside a frame). */
static Window dropTarget(Window window, int* version)
{
    while (window) {
        *version = awareVersion(window);
        if (*version >= 0)
            return window;
        Window root, parent, *children = NULL;
        unsigned int count;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        window = parent == root ? 0 : parent;
    }
    return 0;
}

static Atom atom(const char* name) { return XInternAtom(display, name, False); }

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: %s WINDOW X Y FILE...\n", argv[0]);
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (!display)
        fail("cannot open display");
    aAware = atom("XdndAware");
    aEnter = atom("XdndEnter");
    aPosition = atom("XdndPosition");
    aStatus = atom("XdndStatus");
    aLeave = atom("XdndLeave");
    aDrop = atom("XdndDrop");
    aFinished = atom("XdndFinished");
    aSelection = atom("XdndSelection");
    aActionCopy = atom("XdndActionCopy");
    aUriList = atom("text/uri-list");

    size_t length = 0;
    uriList = calloc(1, 1);
    for (int i = 4; i < argc; ++i)
        appendUri(&uriList, &length, argv[i]);

    const Window given = (Window)strtoul(argv[1], NULL, 0);
    int version;
    const Window target = dropTarget(given, &version);
    if (!target)
        fail("window 0x%lx takes no drops (no XdndAware)", (unsigned long)given);
    if (version > kProtocolVersion)
        version = kProtocolVersion;

    int rootX, rootY;
    Window child;
    XTranslateCoordinates(display, given, DefaultRootWindow(display), atoi(argv[2]), atoi(argv[3]),
                          &rootX, &rootY, &child);

    source = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    const Time time = serverTime();
    XSetSelectionOwner(display, aSelection, source, time);
    if (XGetSelectionOwner(display, aSelection) != source)
        fail("cannot own XdndSelection");

    sendMessage(target, aEnter, (long)version << 24, (long)aUriList, None, None);
    sendMessage(target, aPosition, 0, ((long)rootX << 16) | (rootY & 0xFFFF), (long)time,
                (long)aActionCopy);
    const XClientMessageEvent status = waitFor(aStatus, "XdndStatus");
    if (!(status.data.l[1] & 1)) {
        sendMessage(target, aLeave, 0, 0, 0, 0);
        fail("the target refused the drop");
    }
    sendMessage(target, aDrop, 0, (long)time, 0, 0);
    const XClientMessageEvent finished = waitFor(aFinished, "XdndFinished");
    if (version >= 5 && !(finished.data.l[1] & 1))
        fail("the target finished without accepting the drop");

    free(uriList);
    XDestroyWindow(display, source);
    XCloseDisplay(display);
    return 0;
}
