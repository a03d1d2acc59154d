// A picture of palette indices in a texture of the current OpenGL context, drawn stretched over
// the whole window without smoothing. Window thread only, with its window's context current.
#pragma once

#include <cstdint>
#include <vector>

class Picture {
public:
    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Replaces the picture by width x height palette indices, row by row from the top.
    void show(const uint8_t* indices, int width, int height);

    // Fills the window with the picture (black while there is none) and swaps the buffers.
    void draw(int window_width, int window_height) const;

private:
    unsigned texture_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> texels_;
};
