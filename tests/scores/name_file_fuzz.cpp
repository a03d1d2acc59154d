// Any bytes as the two score files. The ranking read must not crash, hang or read outside its
// buffers, and the rewrite must leave a name file from which the next read takes the same eight
// names again, each at its place: line ends, commas, blanks and double quotes included.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "headless.h"
#include "score_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte tells how many of the bytes after it (at most 40) are the score file;
    // the rest is the name file.
    const std::string files = size == 0 ? "" : std::string(data + 1, data + size);
    const size_t score_length = size == 0 ? 0 : std::min<size_t>(data[0] % 41, files.size());
    headless::Scenario scenario;
    scenario.write_file(score_file, files.substr(0, score_length))
        .write_file(name_file, files.substr(score_length));

    RankNames names;
    RankScores scores;
    scenario.run([&] {
        open_ranking_files();
        read_ranking({names, scores});
        rewrite_name_file({names, scores});
    });
    RankNames names_again;
    const headless::Outcome again = scenario.next_run().run([&] {
        open_ranking_files();
        read_ranking({names_again, scores});
    });
    if (!again.boxes.empty() || names_again.items != names.items) std::abort();
    return 0;
}
