// What the X benchmarks ask of the X server about the windows they time.
#pragma once

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace bench {

inline int PassOver(Display*, XErrorEvent*) {
    return 0;
}

// The mapped top-level window of that title, or None. A window that goes between the listing
// and the questions about it is passed over, not an error.
inline Window FindWindow(Display* x, const std::string& title, Window except = None) {
    XSync(x, False);
    const auto previous = XSetErrorHandler(PassOver);
    Window root = DefaultRootWindow(x), parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &count)) children = nullptr, count = 0;
    Window found = None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        char* name = nullptr;
        if (!XFetchName(x, children[i], &name) || !name) continue;
        const bool match = title == name;
        XFree(name);
        XWindowAttributes a;
        if (match && children[i] != except && XGetWindowAttributes(x, children[i], &a) &&
            a.map_state == IsViewable) {
            found = children[i];
        }
    }
    if (children) XFree(children);
    XSync(x, False);
    XSetErrorHandler(previous);
    return found;
}

// The next event within `ms` milliseconds, or false.
inline bool NextEvent(Display* x, XEvent& e, double ms) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double, std::milli>(ms);
    while (!XPending(x)) {
        const double left =
            std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(x), POLLIN, 0};
        ::poll(&fd, 1, std::max(1, static_cast<int>(left)));
    }
    XNextEvent(x, &e);
    return true;
}

// Sends a _NET_WM_PING and waits for its answer, which a program gives only from its event
// loop, as to a window manager: back to the root window, for StructureNotify (Qt) or
// SubstructureNotify (Wine) listeners, which the caller has selected there. Other events
// that come in between are passed over.
inline bool Pinged(Display* x, Window w, long serial) {
    const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(x, "_NET_WM_PING", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(ping);
    e.xclient.data.l[1] = serial;
    e.xclient.data.l[2] = static_cast<long>(w);
    XSendEvent(x, w, False, NoEventMask, &e);
    XFlush(x);
    for (XEvent r; NextEvent(x, r, 30000);) {
        if (r.type == ClientMessage && r.xclient.message_type == protocols &&
            static_cast<Atom>(r.xclient.data.l[0]) == ping && r.xclient.data.l[1] == serial) {
            return true;
        }
    }
    return false;
}

}  // namespace bench
