// stb_vorbis's whole implementation, compiled once here (its folder is a system include
// folder, which keeps its warnings out of ours).
#include "stb_vorbis_arithmetic.h"

#include <stb_vorbis.h>

int stb_vorbis_lattice_values(int entries, int dimensions) {
    return lookup1_values(entries, dimensions);
}
