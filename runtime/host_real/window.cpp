#include "window.h"

#include <poll.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>

#include "../host.h"
#include "error_box.h"
#include "keyboard.h"
#include "leak_check.h"
#include "own_connection.h"
#include "page_handover.h"
#include "picture.h"
#include "program_thread.h"
#include "signals.h"
#include "x_errors.h"

namespace {

int main_window = 0; // 0 once closed
Window main_x_window = 0; // the same window as the X server knows it
bool main_window_destroyed = false;
Display* glut_display = nullptr;
Picture page_picture;
const PageImage* page_to_upload = nullptr;
std::atomic<bool> fullscreen_requested{false};

void draw_main_window() {
    if (page_to_upload) {
        page_picture.show(page_to_upload->pixels.data(), page_to_upload->width,
                          page_to_upload->height);
        page_to_upload = nullptr;
    }
    page_picture.draw(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

void on_main_window_closed() {
    main_window = 0;
    request_stop();
}

// freeglut's fatal errors (no display, no fitting visual) would end the process with exit().
[[noreturn]] void on_freeglut_error(const char* format, va_list arguments) {
    char message[256];
    std::vsnprintf(message, sizeof message, format, arguments);
    end_run_without_window(message);
}

// While a box is up, the player's next key must answer it, wherever the player clicked.
void on_main_window_click(int, int state, int, int) {
    if (state == GLUT_DOWN) bring_error_box_forward();
}

void open_main_window() {
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(640, 400);
    glutInitWindowPosition(0, 0); // else freeglut leaves the window where X puts it
    main_window = glutCreateWindow("Untitled");
    glewInit();
    glutDisplayFunc(draw_main_window);
    glutCloseFunc(on_main_window_closed);
    glutMouseFunc(on_main_window_click);
}

// The focus that a window manager or another client gives the main window; not the focus that
// follows the pointer when nobody has set one.
bool moved_focus(const XFocusChangeEvent& change) {
    return (change.mode == NotifyNormal || change.mode == NotifyWhileGrabbed) &&
           change.detail != NotifyPointer;
}

// The main window's events on the host's own connection.
void take_main_window_event(XEvent& event) {
    if (event.xany.window != main_x_window) return;
    switch (event.type) {
    case KeyPress: take_key_press(event, error_box_is_up()); break;
    case DestroyNotify:
        main_window_destroyed = true;
        wake_window_thread(); // freeglut is told at the next turn, before its own loop runs
        break;
    case FocusIn:
        if (moved_focus(event.xfocus)) bring_error_box_forward();
        break;
    default: break;
    }
}

// Every event that has come, also those that Xlib has read along with a reply, in the order
// the server sent them: key presses of the main window and the box's answer among them. The
// keys that end the program do so in the box as in the main window: the box has the focus
// while it is up.
void take_own_events() {
    Display* display = own_connection();
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyPress && stops_the_program(event))
            request_stop();
        else if (!error_box_takes(event))
            take_main_window_event(event);
    }
}

// freeglut overlooks a window that another client destroys without asking. The loss counts as
// closing the window; freeglut's close callback makes it so once freeglut drops the window.
void drop_destroyed_main_window() {
    if (main_window == 0 || !main_window_destroyed) return;
    glutDestroyWindow(main_window);
    main_window = 0;
}

// What the program thread asked for since the last time. The window is redrawn only for a new
// page (or when X asks), since without vsync every redraw is spent for nothing.
void act_on_requests() {
    if (main_window != 0) {
        if (fullscreen_requested.exchange(false)) {
            glutSetWindow(main_window);
            glutFullScreen();
        }
        if (const PageImage* page = page_handover().take_fresh()) {
            page_to_upload = page;
            glutPostWindowRedisplay(main_window);
        }
    }
    sync_error_box(main_x_window);
}

// Sleeps until X sends freeglut or the host's own connection something, or the program thread
// wakes us. What freeglut's Xlib has read already would not wake the poll, so it is asked
// first, which also sends freeglut's requests on their way. The own connection's Xlib holds
// nothing: its events were all taken just before, and nothing has used it since.
void wait_for_news() {
    if (XPending(glut_display) > 0) return;
    pollfd sources[] = {{ConnectionNumber(glut_display), POLLIN, 0},
                        {ConnectionNumber(own_connection()), POLLIN, 0},
                        {window_wake_fd(), POLLIN, 0}};
    poll(sources, 3, -1);
    clear_window_wake();
}

} // namespace

void host_request_fullscreen() {
    fullscreen_requested = true;
    wake_window_thread();
}

void open_window(const char* program_path) {
    glutInitErrorFunc(on_freeglut_error);
    // The programs take no arguments: freeglut sees none either.
    int argc = 1;
    char* argv[] = {const_cast<char*>(program_path), nullptr};
    glutInit(&argc, argv);
    // The run ends when the program does; a closed window only asks the program to stop.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    open_main_window();
    glut_display = glXGetCurrentDisplay();
    main_x_window = glXGetCurrentDrawable();
    count_as_ours(main_x_window);
    // Taken up by the server before the window first draws: from then on no key is lost.
    XSelectInput(own_connection(), main_x_window,
                 KeyPressMask | StructureNotifyMask | FocusChangeMask);
    XSync(own_connection(), False);
}

void run_window_thread() {
    // freeglut's own loop can only poll for the program thread's news with timers.
    while (!signals().program_finished) {
        drop_destroyed_main_window();
        act_on_requests();
        glutMainLoopEvent();
        take_own_events();
        wait_for_news();
    }
    check_leaks_before_gl_unloads();
    glutExit();
    close_error_box();
    close_own_connection();
}
