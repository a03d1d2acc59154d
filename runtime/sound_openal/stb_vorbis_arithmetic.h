// The pieces of stb_vorbis's own arithmetic that a check of its input must reproduce exactly.
#pragma once

// The values of a lookup table of type 1 with these entries and dimensions, as stb_vorbis
// counts them in float arithmetic: -1 where it finds no count. The next power of the count
// plus one must fit an int, which stb_vorbis takes it as.
int stb_vorbis_lattice_values(int entries, int dimensions);
