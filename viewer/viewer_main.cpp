#include "viewer.h"

#include <string>

#include "printing.h"
#include "runtime.h"
#include "score_files.h"

namespace {

// Everything the viewer keeps: the ranking as read, and the answer that ends the run.
struct ViewerState {
    RankNames rank_name;
    RankScores rank_score;
    std::string answer_text;
};

} // namespace

void ViewerMain()
{
    ViewerState v;
    const ScoreTable ranking{v.rank_name, v.rank_score};
    open_ranking_files();
    read_ranking(ranking);
    file_close(score_file_number);
    print_ranking(ranking);
    answer_prompt(v.answer_text);
    end_program();
}
