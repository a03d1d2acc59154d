#include "window.h"

#include <poll.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>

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

namespace {

int main_window = 0; // 0 once closed
Display* glut_display = nullptr;
std::unique_ptr<Keyboard> keyboard;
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

void open_main_window() {
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(640, 400);
    glutInitWindowPosition(0, 0); // else freeglut leaves the window where X puts it
    main_window = glutCreateWindow("Untitled");
    glewInit();
    glutDisplayFunc(draw_main_window);
    glutCloseFunc(on_main_window_closed);
}

// freeglut overlooks a window that another client destroys without asking. The loss counts as
// closing the window; freeglut's close callback makes it so once freeglut drops the window.
void drop_destroyed_main_window() {
    if (main_window == 0 || !keyboard->window_destroyed()) return;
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
    sync_error_box(*keyboard);
}

// Sleeps until X sends freeglut or the keyboard something, or the program thread wakes us.
// Checking freeglut's queue first also sends its requests on their way.
void wait_for_news() {
    if (XPending(glut_display) > 0) return;
    pollfd sources[] = {{ConnectionNumber(glut_display), POLLIN, 0},
                        {keyboard->connection(), POLLIN, 0},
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
    keyboard = std::make_unique<Keyboard>(glXGetCurrentDrawable());
}

void run_window_thread() {
    // freeglut's own loop can only poll for the program thread's news with timers.
    while (!signals().program_finished) {
        keyboard->poll();
        drop_destroyed_main_window();
        act_on_requests();
        glutMainLoopEvent();
        wait_for_news();
    }
    check_leaks_before_gl_unloads();
    glutExit(); // closes a box still up, which tells the keyboard
    keyboard.reset();
    close_own_connection();
}
