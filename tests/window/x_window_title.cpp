/*
 * Reads a window's title back from the X server over a connection of its own, opened for each call
 * and closed by the unique_ptr on every way out, the exception included.
 */
#include "x_window_title.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <memory>
#include <stdexcept>

namespace zestawak::test {

std::string shownWindowTitle(unsigned long window) {
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        throw std::runtime_error("no X display (run the test under xvfb-run)");
    }
    const Atom name = XInternAtom(display.get(), "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display.get(), "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so 1024 reads at most 4096 bytes of title.
    if (XGetWindowProperty(display.get(), window, name, 0, 1024, False, utf8, &type, &format,
                           &count, &remaining, &data) != Success ||
        data == nullptr) {
        return {};
    }
    std::string title(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return title;
}

} // namespace zestawak::test
