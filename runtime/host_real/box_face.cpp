/*
 * Turns a message into a finished picture of palette indices plus the two button rectangles. The
 * text is first split and cut to size, the face is sized from what remains, and only then are
 * pixels allocated and painted, text before buttons. Nothing clips while painting, so the sizing
 * must leave room for everything drawn.
 */
#include "box_face.h"

#include <algorithm>

#include "../core/core.h"

namespace {

constexpr int glyph_width = 8;
constexpr int glyph_height = 16;
constexpr int margin = 16;
constexpr int button_width = 80;
constexpr int button_height = 24;
constexpr uint8_t face_colour = 7;
constexpr uint8_t ink_colour = 0;
constexpr uint8_t button_colour = 15;
// With these limits the face is at most 896 pixels wide (a title of 100 characters: 800 + 96) and
// 552 high (30 lines: 480 + 72).
constexpr size_t widest_line = 100;
constexpr size_t most_lines = 30;
// Room in a window manager's title bar for the title beside its buttons.
constexpr int title_bar_buttons_width = 96;

void fill(BoxFace& face, const Rect& r, uint8_t colour) {
    for (int y = r.y; y < r.y + r.height; ++y)
        std::fill_n(face.pixels.begin() + y * face.width + r.x, r.width, colour);
}

// Only set glyph bits are painted, the highest bit leftmost, so the colour already there shows
// between the strokes.
void write(BoxFace& face, int x, int y, const std::string& text, uint8_t colour) {
    for (const char ch : text) {
        const uint8_t* rows = glyph_rows(glyph_height, static_cast<unsigned char>(ch));
        for (int row = 0; row < glyph_height; ++row)
            for (int bit = 0; bit < glyph_width; ++bit)
                if (rows[row] & (0x80 >> bit)) face.pixels[(y + row) * face.width + x + bit] = colour;
        x += glyph_width;
    }
}

// Never returns an empty list: empty text gives one empty line, and a final newline adds one.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines(1);
    for (const char ch : text) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    // The min keeps resize from padding short texts with blank lines or NULs.
    lines.resize(std::min(lines.size(), most_lines));
    for (std::string& line : lines) line.resize(std::min(line.size(), widest_line));
    return lines;
}

void draw_button(BoxFace& face, const Rect& r, const std::string& label) {
    // The inner fill, one pixel smaller on each side, leaves this one as a border.
    fill(face, r, ink_colour);
    fill(face, {r.x + 1, r.y + 1, r.width - 2, r.height - 2}, button_colour);
    const int label_width = static_cast<int>(label.size()) * glyph_width;
    write(face, r.x + (r.width - label_width) / 2, r.y + (r.height - glyph_height) / 2, label,
          ink_colour);
}

} // namespace

BoxFace lay_out_box_face(const std::string& title, const std::string& text) {
    const std::vector<std::string> lines = lines_of(text);
    size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());

    BoxFace face;
    // The second width fits both buttons: at 208 pixels they start at 16 and 112, with 16 pixels
    // left on the right.
    face.width = std::max({static_cast<int>(longest) * glyph_width + 2 * margin,
                           2 * button_width + 3 * margin,
                           static_cast<int>(std::min(title.size(), widest_line)) * glyph_width +
                               title_bar_buttons_width});
    const int text_height = static_cast<int>(lines.size()) * glyph_height;
    face.height = margin + text_height + margin + button_height + margin;
    face.pixels.assign(static_cast<size_t>(face.width) * face.height, face_colour);
    for (size_t i = 0; i < lines.size(); ++i)
        write(face, margin, margin + static_cast<int>(i) * glyph_height, lines[i], ink_colour);

    const int buttons_y = face.height - margin - button_height;
    face.yes = {face.width / 2 - margin / 2 - button_width, buttons_y, button_width, button_height};
    face.no = {face.width / 2 + margin / 2, buttons_y, button_width, button_height};
    draw_button(face, face.yes, "Yes");
    draw_button(face, face.no, "No");
    return face;
}
