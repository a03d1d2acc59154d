// The real host's test program: shows known pages, prints every key it takes as hex bytes
// ("key 00 48"), and on request switches page, goes full screen or raises an error.
//
// Keys: g shows the 320 x 200 page, f goes full screen, e raises error 53 and prints
// "continued" if the program goes on, w waits for a key, l reads a typed line, b makes an X
// request fail, d draws on the main window after destroying it, q returns from the main
// routine.
#include <unistd.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "core/core.h"
#include "probe_pages.h"
#include "runtime.h"

namespace {

void say(const std::string& line) {
    std::cout << line << std::endl;
}

std::string as_hex(const std::string& key) {
    std::string text;
    for (const char ch : key) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%s%02x", text.empty() ? "" : " ",
                      static_cast<unsigned char>(ch));
        text += byte;
    }
    return text;
}

void present_and_report(const std::string& name) {
    present_frame();
    const Page& page = current_page();
    std::ofstream file(probe_page_file(getpid()), std::ios::binary);
    file << "P5\n" << page.width << ' ' << page.height << "\n255\n";
    file.write(reinterpret_cast<const char*>(page.pixels.data()),
               static_cast<std::streamsize>(page.width) * page.height);
    file.close();
    say("shown " + name);
}

// Every colour of the 16 as background, with a foreground that differs.
void show_text_page() {
    for (int colour = 0; colour < 16; ++colour) {
        set_colours(static_cast<float>(15 - colour), static_cast<float>(colour));
        print_text("Colour " + std::to_string(colour) + ": The quick brown fox", true);
    }
    present_and_report("text");
}

// Stripes one pixel wide, a checker of single pixels and a slanted line: any smoothing,
// shift or wrong scale shows.
void show_graphics_page() {
    set_screen_mode();
    set_colours(14, 1);
    print_text("BRINDLEMOOR", true);
    for (int x = 0; x < 320; ++x)
        draw_line(static_cast<float>(x), 8, static_cast<float>(x), 99, static_cast<float>(x % 16));
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < 320; ++x) plot_pixel(static_cast<float>(x), static_cast<float>(y), (x + y) % 2 ? 12 : 9);
    draw_line(0, 150, 319, 199, 10);
    present_and_report("graphics");
}

// On a connection of the probe's own, as a library of a program's might: a request on a window
// that nobody made.
void fail_an_x_request() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    XMapWindow(display, 1);
    XSync(display, False);
    XCloseDisplay(display);
}

// The main window, a child of the screen's root on a bare X server; 0 when there is none.
Window main_window_on(Display* display) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name && std::string(name) == "Untitled")
            found = children[i];
        XFree(name);
    }
    XFree(children);
    return found;
}

// On a connection of the probe's own, what Mesa's drawing meets when another client destroys
// the main window in the middle of a draw: the window goes, then a request draws on it.
void draw_on_the_destroyed_main_window() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    const Window window = main_window_on(display);
    XDestroyWindow(display, window);
    const GC gc = XCreateGC(display, DefaultRootWindow(display), 0, nullptr);
    XFillRectangle(display, window, gc, 0, 0, 1, 1);
    XFreeGC(display, gc);
    XSync(display, False);
    XCloseDisplay(display);
}

} // namespace

void program_main() {
    show_text_page();
    while (true) {
        const std::string key = read_key_nowait();
        if (key.empty()) {
            // Bounded, so that a key arriving just before the wait starts is not left waiting.
            sleep_seconds_or_key(0.05f);
            continue;
        }
        say("key " + as_hex(key));
        if (key == "g") show_graphics_page();
        if (key == "f") {
            request_fullscreen();
            say("fullscreen");
        }
        if (key == "e") {
            say("error box");
            raise_error(53);
            say("continued");
        }
        if (key == "w") {
            say("waiting for a key");
            wait_for_key();
        }
        if (key == "l") {
            say("typing a line");
            std::string line;
            read_typed_line(line);
        }
        if (key == "b") fail_an_x_request();
        if (key == "d") draw_on_the_destroyed_main_window();
        if (key == "q") return;
    }
}
