// What the probe program and the tests agree on.
#pragma once

#include <string>

// The probe writes each page it presents to this file in its own folder (binary PGM of palette
// indices), then prints the line "shown <page name>". The process id keeps the files of tests
// that run side by side apart.
inline std::string probe_page_file(int pid) {
    return "probe-page-" + std::to_string(pid) + ".pgm";
}
