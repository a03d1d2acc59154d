// A look at an Ogg Vorbis file's headers before the decoder trusts them.
#pragma once

#include <string_view>

// True when the stream's comment header (its second packet) is whole and every length in it
// stays inside it. stb_vorbis reads the comment header without such checks and can write past
// its own arrays or free garbage on a damaged one.
bool comment_header_is_whole(std::string_view ogg);
