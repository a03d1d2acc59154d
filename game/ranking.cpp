// After every game: the player's name, the score's place in the ranking, both score files
// brought up to date and the ranking shown. The files stay open across the name prompt.
#include <array>
#include <string>

#include "printing.h"
#include "runtime.h"
#include "score_files.h"
#include "sections.h"

namespace {

// Only the fourth differs between the two ways a game ends.
std::string place_message(int place, RankingPath path)
{
    static const std::array<const char*, ranking_places> messages = {
        "FIRST PLACE!!", "SECOND PLACE!", "THIRD PLACE",   "Forth place",
        "Fifth place",   "Sixth place",   "Seventh place", "Eighth place",
    };
    if (place == 4 && path == RankingPath::final) return "Fourth place";
    return messages[static_cast<size_t>(place - 1)];
}

// The key that ended the wait before is still queued: it becomes the name's first character.
void name_entry(GameState& s, const ScoreTable& table)
{
    open_ranking_files();
    print_text("ENTER YOUR NAME", false);
    answer_prompt(s.player_name);
    read_ranking(table);
}

// Moves places from `place` down by one; the last entry drops out.
void make_room_at(const ScoreTable& table, int place)
{
    for (int j = ranking_places; j > place; --j) table.set_place(j, table.place(j - 1));
}

// The first place the score strictly beats: on a tie the older entry keeps the better place.
// The table is trusted to be best first; nothing sorts it.
void ranking_insert(const GameState& s, const ScoreTable& table, RankingPath path)
{
    for (int place = 1; place <= ranking_places; ++place) {
        if (s.score > table.rank_score(place)) {
            print_line(place_message(place, path));
            make_room_at(table, place);
            table.set_place(place, {s.player_name, s.score});
            write_back_scores(table, place);
            return;
        }
    }
}

void ranking_screen(const ScoreTable& table, RankingPath path)
{
    rewrite_name_file(table);
    print_ranking(table);
    if (path == RankingPath::game_over) print_line("Type Q to end game");
}

} // namespace

void name_entry_and_ranking(GameState& s, RankingPath path)
{
    const ScoreTable table{s.rank_name, s.rank_score};
    name_entry(s, table);
    ranking_insert(s, table, path);
    ranking_screen(table, path);
}
