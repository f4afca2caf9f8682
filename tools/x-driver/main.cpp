// x-driver: drives windows through the X server of $DISPLAY as a person and a window manager
// would, for the window tests. It is a native program also in the Windows build, where it
// drives the program under Wine. Commands:
//   find NAME SECONDS [W H]
//                        waits for a mapped window of that name; prints "ID X Y W H": its id,
//                        and the root coordinates and size of the window itself or, with W H,
//                        of the first window of that size in its tree (the client area of a
//                        window whose frame Wine draws)
//   move X Y             moves the pointer
//   click X Y HOLD_MS    moves there, presses the left button and releases it HOLD_MS later;
//                        with 0 the move, the press and the release go to the server in one
//                        request batch
//   key KEYSYM           presses and releases a key in one request batch (e.g. Tab)
//   close ID             asks the window to close as a window manager does (WM_DELETE_WINDOW)
//   shot FILE X Y W H    saves that part of the screen as a PNG
//   dpi N                sets Xft.dpi, which GLFW reads as the content scale (N / 96)
// Exits 0 on success, 1 with a message on standard error otherwise.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Found {
    Window id;
    int x, y;
    unsigned width, height;
};

std::optional<std::string> window_name(Display* d, Window w) {
    char* name = nullptr;
    if (!XFetchName(d, w, &name) || !name) return std::nullopt;
    std::string text(name);
    XFree(name);
    return text;
}

// The first mapped window in the tree of `w` (itself included) that passes `match`.
template <class Match>
std::optional<Found> search(Display* d, Window w, const Match& match) {
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(d, w, &attrs) || attrs.map_state != IsViewable) return std::nullopt;
    const Found here{w, 0, 0, static_cast<unsigned>(attrs.width), static_cast<unsigned>(attrs.height)};
    if (match(here)) {
        Found f = here;
        Window child;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &f.x, &f.y, &child);
        return f;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Found> found;
    for (unsigned i = 0; i < count && !found; ++i) found = search(d, children[i], match);
    if (children) XFree(children);
    return found;
}

std::optional<Found> find_once(Display* d, std::string_view name, std::optional<std::pair<unsigned, unsigned>> size) {
    const auto named = search(d, DefaultRootWindow(d), [&](const Found& f) { return window_name(d, f.id) == name; });
    if (!named || !size) return named;
    auto inner = search(d, named->id, [&](const Found& f) { return f.width == size->first && f.height == size->second; });
    if (inner) inner->id = named->id;
    return inner;
}

int find(Display* d, std::string_view name, double seconds, std::optional<std::pair<unsigned, unsigned>> size) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (const auto f = find_once(d, name, size)) {
            std::printf("%lu %d %d %u %u\n", f->id, f->x, f->y, f->width, f->height);
            return 0;
        }
        if (std::chrono::steady_clock::now() > end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr, "x-driver: no window \"%.*s\" appeared\n", static_cast<int>(name.size()), name.data());
    return 1;
}

void move(Display* d, int x, int y) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XSync(d, False);
}

int click(Display* d, int x, int y, int hold_ms) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    if (hold_ms > 0) {
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
    }
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    return 0;
}

int key(Display* d, const char* name) {
    const KeySym sym = XStringToKeysym(name);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (!code) {
        std::fprintf(stderr, "x-driver: no key %s\n", name);
        return 1;
    }
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
    return 0;
}

int close_window(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    return 0;
}

// One 8-bit channel of a true-colour pixel.
unsigned char channel(unsigned long pixel, unsigned long mask) {
    return mask ? static_cast<unsigned char>((pixel & mask) >> __builtin_ctzl(mask)) : 0;
}

int shot(Display* d, const char* file, int x, int y, unsigned w, unsigned h) {
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, w, h, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "x-driver: could not read the screen\n");
        return 1;
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (unsigned row = 0; row < h; ++row) {
        for (unsigned col = 0; col < w; ++col) {
            const unsigned long p = XGetPixel(image, static_cast<int>(col), static_cast<int>(row));
            unsigned char* out = &rgb[(static_cast<std::size_t>(row) * w + col) * 3];
            out[0] = channel(p, image->red_mask);
            out[1] = channel(p, image->green_mask);
            out[2] = channel(p, image->blue_mask);
        }
    }
    XDestroyImage(image);
    if (!stbi_write_png(file, static_cast<int>(w), static_cast<int>(h), 3, rgb.data(), static_cast<int>(w * 3))) {
        std::fprintf(stderr, "x-driver: could not write %s\n", file);
        return 1;
    }
    return 0;
}

int set_dpi(Display* d, const char* dpi) {
    const std::string resources = std::string("Xft.dpi:\t") + dpi + "\n";
    XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
    XSync(d, False);
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: x-driver find NAME SECONDS [W H] | move X Y | click X Y HOLD_MS | key KEYSYM | close ID |\n"
                         "                shot FILE X Y W H | dpi N\n");
    return 2;
}

int run(Display* d, int argc, char** argv) {
    const std::string_view command = argv[1];
    const auto arg = [argv](int i) { return std::atoi(argv[i]); };
    if (command == "find" && argc == 4) return find(d, argv[2], std::atof(argv[3]), std::nullopt);
    if (command == "find" && argc == 6) {
        return find(d, argv[2], std::atof(argv[3]),
                    std::pair{static_cast<unsigned>(arg(4)), static_cast<unsigned>(arg(5))});
    }
    if (command == "move" && argc == 4) {
        move(d, arg(2), arg(3));
        return 0;
    }
    if (command == "click" && argc == 5) return click(d, arg(2), arg(3), arg(4));
    if (command == "key" && argc == 3) return key(d, argv[2]);
    if (command == "close" && argc == 3) return close_window(d, std::strtoul(argv[2], nullptr, 10));
    if (command == "shot" && argc == 7) {
        return shot(d, argv[2], arg(3), arg(4), static_cast<unsigned>(arg(5)), static_cast<unsigned>(arg(6)));
    }
    if (command == "dpi" && argc == 3) return set_dpi(d, argv[2]);
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x-driver: cannot open the display\n");
        return 1;
    }
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event_base, &error_base, &major, &minor)) {
        std::fprintf(stderr, "x-driver: the X server has no XTEST extension\n");
        XCloseDisplay(d);
        return 1;
    }
    const int code = run(d, argc, argv);
    XCloseDisplay(d);
    return code;
}
