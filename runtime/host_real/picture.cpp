/*
 * Converts a page of palette indices to 32-bit texels, keeps them in one texture and draws that as
 * a single quad. show only uploads; draw reads what the last show left, so a redraw needs no new
 * upload. Both act on whichever context is current when they are called.
 */
#include "picture.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "../core/core.h"

void Picture::show(const uint8_t* indices, int width, int height) {
    const auto& palette = vga_palette();
    texels_.resize(static_cast<size_t>(width) * height);
    // The OR makes each texel opaque: 0x0000AA becomes 0xFF0000AA.
    for (size_t i = 0; i < texels_.size(); ++i) texels_[i] = palette[indices[i]] | 0xFF000000u;

    // glGenTextures never returns 0, so 0 marks a texture not made yet; making it here waits until
    // a context is current.
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // 0xAARRGGBB words are BGRA bytes whatever the byte order.
    if (width == width_ && height == height_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, texels_.data());
    } else {
        // A changed size needs new storage, as does the first page, since the size starts at 0 x
        // 0.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, texels_.data());
        width_ = width;
        height_ = height;
    }
}

void Picture::draw(int window_width, int window_height) const {
    glViewport(0, 0, window_width, window_height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (width_ > 0 && height_ > 0) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 1, 0, -1, 1); // y downwards, like the page's rows
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(1, 0);
        glVertex2f(1, 0);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(0, 1);
        glEnd();
    }
    glutSwapBuffers();
}
