// A check of an Ogg file's pages before the decoder sees them.
#pragma once

#include <string_view>

// True when the file is nothing but whole Ogg pages, each with its right checksum. stb_vorbis
// does not check them, and some damaged headers make it leak, write past its arrays or free
// what it never allocated; a damaged or cut page is refused here instead.
bool is_whole_ogg(std::string_view file);
