// How long until another program has read the clipboard back: starts a command that makes a
// new clipboard owner (a key sent to a window, or a program that serves a file), waits until
// the X server says the clipboard has a new owner, asks it for UTF8_STRING and reads the whole
// answer, incremental transfers included, as any program pasting text does. Prints the bytes
// read and the milliseconds from the command's start until the owner changed and until the
// last byte was read.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The next event of `type` for `window`.
XEvent NextEvent(Display* display, Window window, int type) {
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != type || event.xany.window != window);
    return event;
}

// The property's bytes, deleted once read; its type in `type`.
std::string TakeProperty(Display* display, Window window, Atom property, Atom* type) {
    std::string bytes;
    long offset = 0;
    for (;;) {
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, offset, 1 << 24, False, AnyPropertyType,
                               type, &format, &items, &left, &data) != Success) {
            return bytes;
        }
        const std::size_t size =
            items * static_cast<std::size_t>(format == 32 ? sizeof(long) : format / 8);
        bytes.append(reinterpret_cast<const char*>(data), size);
        offset += static_cast<long>(size / 4);
        XFree(data);
        if (left == 0) {
            break;
        }
    }
    XDeleteProperty(display, window, property);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: clipboard_read_back COMMAND [ARGUMENT ...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int fixesEvent = 0;
    int fixesError = 0;
    if (display == nullptr || !XFixesQueryExtension(display, &fixesEvent, &fixesError)) {
        std::fputs("no X display with the XFIXES extension\n", stderr);
        return 1;
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom incr = XInternAtom(display, "INCR", False);
    const Atom property = XInternAtom(display, "CLIPBOARD_READ_BACK", False);
    XFixesSelectSelectionInput(display, window, clipboard, XFixesSetSelectionOwnerNotifyMask);
    XSync(display, False);

    // The command's output goes nowhere: a server it leaves behind holds none of ours open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "%s cannot be started\n", argv[1]);
        return 1;
    }
    NextEvent(display, window, fixesEvent + XFixesSelectionNotify);
    const double owned = MillisecondsSince(start);
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    const XEvent notify = NextEvent(display, window, SelectionNotify);
    std::string text;
    if (notify.xselection.property != None) {
        Atom type = None;
        text = TakeProperty(display, window, property, &type);
        if (type == incr) {
            text.clear();
            for (;;) {
                XEvent event;
                do {
                    event = NextEvent(display, window, PropertyNotify);
                } while (event.xproperty.atom != property ||
                         event.xproperty.state != PropertyNewValue);
                const std::string piece = TakeProperty(display, window, property, &type);
                if (piece.empty()) {
                    break;
                }
                text += piece;
            }
        }
    }
    const double read = MillisecondsSince(start);
    int status = 0;
    waitpid(pid, &status, 0);
    std::printf("%zu bytes, owner after %.2f ms, read back after %.2f ms\n", text.size(), owned,
                read);
    XCloseDisplay(display);
    return text.empty() ? 1 : 0;
}
