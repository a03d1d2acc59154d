/*
 * Finds a character's first glyph row; heights other than 16 use 8x8.
 */
#include "glyphs.h"
#include "core.h"

const uint8_t* glyph_rows(int cell_height, unsigned char ch)
{
    if (cell_height == 16) return &glyphs_8x16[ch * 16u];
    return &glyphs_8x8[ch * 8u];
}
