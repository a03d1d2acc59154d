#include "window.h"

#include <atomic>
#include <memory>

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>

#include "../host.h"
#include "error_box.h"
#include "keyboard.h"
#include "page_handover.h"
#include "picture.h"
#include "signals.h"

namespace {

// Often enough to put a page on the screen within about 2 ms; each idle tick costs little.
constexpr unsigned tick_milliseconds = 1;

int main_window = 0; // 0 once closed
Picture page_picture;
const PageImage* page_to_upload = nullptr;
std::unique_ptr<Keyboard> keyboard;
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

void go_fullscreen() {
    glutSetWindow(main_window);
    glutFullScreen();
}

// Everything the program thread asks of the window happens here; the window is redrawn only
// when there is something new, since without vsync every redraw is spent for nothing.
void tick(int) {
    if (signals().program_finished) {
        glutLeaveMainLoop();
        return;
    }
    keyboard->poll();
    if (main_window != 0) {
        if (fullscreen_requested.exchange(false)) go_fullscreen();
        if (const PageImage* page = page_handover().take_fresh()) {
            page_to_upload = page;
            glutPostWindowRedisplay(main_window);
        }
    }
    sync_error_box();
    glutTimerFunc(tick_milliseconds, tick, 0);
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

} // namespace

void host_request_fullscreen() {
    fullscreen_requested = true;
}

void run_window_thread(const char* program_path) {
    // The programs take no arguments: freeglut sees none either.
    int argc = 1;
    char* argv[] = {const_cast<char*>(program_path), nullptr};
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    open_main_window();
    keyboard = std::make_unique<Keyboard>(glXGetCurrentDrawable());
    glutTimerFunc(tick_milliseconds, tick, 0);
    glutMainLoop();
    keyboard.reset();
}
