/*
 * Puts a Yes/No question from the program thread into a freeglut window run by the window thread.
 * host_error_box posts the question under the signals mutex, wakes the window thread and sleeps
 * until an answer or a stop. sync_error_box compares the question's serial with the open box's and
 * opens or closes the window to match. Key, click and close callbacks record the answer under that
 * serial, which ends the sleep.
 */
#include "error_box.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <GL/freeglut.h>

#include "../core/core.h"
#include "../host.h"
#include "keyboard.h"
#include "picture.h"
#include "signals.h"

namespace {

// The program thread's question, under signals().mutex. Serial 0 is no question.
struct Question {
    // Goes up by one per question, so an answer or an open box can be matched to the question it
    // belongs to.
    uint64_t serial = 0;
    bool waiting = false;
    bool answered = false;
    bool yes = false;
    std::string title;
    std::string text;
};

Question question;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The right and bottom edges are outside: with x 16 and width 80, columns 16 to 95 count.
    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// What the box shows, in palette indices, one pixel per window pixel.
struct BoxFace {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    Rect yes;
    Rect no;

    void fill(const Rect& r, uint8_t colour) {
        for (int y = r.y; y < r.y + r.height; ++y)
            std::fill_n(pixels.begin() + y * width + r.x, r.width, colour);
    }

    // Nothing is clipped here, so the caller must keep the text inside the face. Bit 0x80 of a
    // glyph row is its leftmost pixel; clear bits leave the background as it was.
    void write(int x, int y, const std::string& text, uint8_t colour) {
        for (const char ch : text) {
            const uint8_t* rows = glyph_rows(glyph_height, static_cast<unsigned char>(ch));
            for (int row = 0; row < glyph_height; ++row)
                for (int bit = 0; bit < glyph_width; ++bit)
                    if (rows[row] & (0x80 >> bit)) pixels[(y + row) * width + x + bit] = colour;
            x += glyph_width;
        }
    }

    static constexpr int glyph_width = 8;
    static constexpr int glyph_height = 16;
};

constexpr int margin = 16;
constexpr int button_width = 80;
constexpr int button_height = 24;
constexpr uint8_t face_colour = 7;
constexpr uint8_t ink_colour = 0;
constexpr uint8_t button_colour = 15;
// However long the text, the box stays on the screen.
constexpr size_t widest_line = 100;
constexpr size_t most_lines = 30;

// Splits at newlines and cuts what exceeds the limits instead of wrapping it. Empty text still
// gives one empty line, and a newline at the end adds another.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines(1);
    for (const char ch : text) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    lines.resize(std::min(lines.size(), most_lines));
    for (std::string& line : lines) line.resize(std::min(line.size(), widest_line));
    return lines;
}

void draw_button(BoxFace& face, const Rect& r, const std::string& label) {
    face.fill(r, ink_colour);
    face.fill({r.x + 1, r.y + 1, r.width - 2, r.height - 2}, button_colour);
    const int label_width = static_cast<int>(label.size()) * BoxFace::glyph_width;
    face.write(r.x + (r.width - label_width) / 2, r.y + (r.height - BoxFace::glyph_height) / 2,
               label, ink_colour);
}

BoxFace lay_out(const std::string& text) {
    const std::vector<std::string> lines = lines_of(text);
    size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());

    BoxFace face;
    // The second width is the least that holds both buttons: 2 * 80 + 3 * 16 = 208. A line of 10
    // characters needs only 112 and gets 208; the longest allowed, 100 characters, gives 832.
    face.width = std::max(static_cast<int>(longest) * BoxFace::glyph_width + 2 * margin,
                          2 * button_width + 3 * margin);
    const int text_height = static_cast<int>(lines.size()) * BoxFace::glyph_height;
    face.height = margin + text_height + margin + button_height + margin;
    face.pixels.assign(static_cast<size_t>(face.width) * face.height, face_colour);
    for (size_t i = 0; i < lines.size(); ++i)
        face.write(margin, margin + static_cast<int>(i) * BoxFace::glyph_height, lines[i],
                   ink_colour);

    const int buttons_y = face.height - margin - button_height;
    // The buttons sit either side of the middle with one margin between them: in a face 208 wide,
    // Yes starts at 16 and No at 112.
    face.yes = {face.width / 2 - margin / 2 - button_width, buttons_y, button_width, button_height};
    face.no = {face.width / 2 + margin / 2, buttons_y, button_width, button_height};
    draw_button(face, face.yes, "Yes");
    draw_button(face, face.no, "No");
    return face;
}

// The open box; window thread only.
struct Box {
    int window = 0;
    uint64_t serial = 0;
    BoxFace face;
    Picture picture;
    bool face_shown = false;
    Keyboard* main_window_keys = nullptr;
};

std::unique_ptr<Box> box;

// The first answer stands, and one for a question that is over or replaced is dropped. It reads
// the box's serial, so it must run before the box is forgotten.
void record_answer(bool yes) {
    change_and_wake([yes](Signals&) {
        if (question.waiting && !question.answered && question.serial == box->serial) {
            question.answered = true;
            question.yes = yes;
        }
    });
}

void forget_box() {
    box->main_window_keys->box_closing();
    box.reset();
}

// The box is forgotten before its window is destroyed, so the close callback that freeglut runs
// later does not take this for the user closing the box and record a No.
void close_box() {
    const int window = box->window;
    forget_box();
    glutDestroyWindow(window);
}

void answer(bool yes) {
    record_answer(yes);
    close_box();
}

void draw_box() {
    if (!box) return;
    // The face never changes once laid out, so it is handed to the picture on the first draw only.
    if (!box->face_shown) {
        box->picture.show(box->face.pixels.data(), box->face.width, box->face.height);
        box->face_shown = true;
    }
    box->picture.draw(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

void on_box_key(unsigned char key, int, int) {
    if (!box) return;
    if (key == 'y' || key == 'Y' || key == '\r')
        answer(true);
    else if (key == 'n' || key == 'N')
        answer(false);
}

void on_box_click(int button, int state, int x, int y) {
    if (!box || button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    // Scaled, in case a window manager resized the box.
    const int face_x = x * box->face.width / std::max(1, glutGet(GLUT_WINDOW_WIDTH));
    // In a window stretched from 208 to 416 pixels wide, a click at x 232 becomes 116, which is
    // inside No.
    const int face_y = y * box->face.height / std::max(1, glutGet(GLUT_WINDOW_HEIGHT));
    if (box->face.yes.contains(face_x, face_y))
        answer(true);
    else if (box->face.no.contains(face_x, face_y))
        answer(false);
}

// Also runs, later, for a box that close_box destroyed: freeglut destroys windows in its loop.
void on_box_closed() {
    // The window comparison matters when a new box has opened before the old window's callback
    // arrives. Past it, the user closed this box, and freeglut is already destroying the window.
    if (!box || glutGetWindow() != box->window) return;
    record_answer(false);
    forget_box();
}

void open_box(uint64_t serial, const std::string& title, const std::string& text,
              Keyboard& main_window_keys) {
    box = std::make_unique<Box>();
    box->serial = serial;
    box->main_window_keys = &main_window_keys;
    main_window_keys.box_opened();
    box->face = lay_out(text);
    glutInitWindowSize(box->face.width, box->face.height);
    glutInitWindowPosition(std::max(0, (glutGet(GLUT_SCREEN_WIDTH) - box->face.width) / 2),
                           std::max(0, (glutGet(GLUT_SCREEN_HEIGHT) - box->face.height) / 2));
    box->window = glutCreateWindow(title.c_str());
    glutDisplayFunc(draw_box);
    glutKeyboardFunc(on_box_key);
    glutMouseFunc(on_box_click);
    glutCloseFunc(on_box_closed);
}

} // namespace

void sync_error_box(Keyboard& main_window_keys) {
    uint64_t wanted = 0;
    std::string title;
    std::string text;
    {
        // The texts are copied out under the lock and the window work is done after it is
        // released, so the program thread is not held up by it. A wanted serial of 0 means no box
        // should be open.
        std::lock_guard lock(signals().mutex);
        if (question.waiting && !question.answered) {
            wanted = question.serial;
            if (!box || box->serial != wanted) {
                title = question.title;
                text = question.text;
            }
        }
    }
    if (box && box->serial != wanted) close_box();
    if (wanted != 0 && !box) open_box(wanted, title, text, main_window_keys);
}

bool host_error_box(const std::string& title, const std::string& text) {
    Signals& s = signals();
    std::unique_lock lock(s.mutex);
    question.serial += 1;
    question.waiting = true;
    question.answered = false;
    question.title = title;
    question.text = text;
    wake_window_thread();
    // A stop ends the wait without an answer, and the result is then false, as for No. Clearing
    // `waiting` afterwards lets the next sync close a box that is still open.
    s.wake.wait(lock, [&s] { return question.answered || s.stop; });
    question.waiting = false;
    return question.answered && question.yes;
}
