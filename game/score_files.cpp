#include "score_files.h"

#include "printing.h"
#include "runtime.h"

namespace {

constexpr float score_position(int place)
{
    return 4.0f * static_cast<float>(place);
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Written as it is, would the name come back from the field reader as something else, in a way
// that enclosing it mends? A comma, CR or LF splits it in two and shifts every later place
// down; a double quote as its first non-blank byte opens a quoted field that runs on over the
// following lines; blanks or tabs around it are lost. Enclosing cannot keep an inner double
// quote (it would end the field early), so a name with blanks around it and a quote inside is
// left as it is and only loses its blanks. A name read from a file never holds both a line end
// and a quote (only a quoted field holds a line end), so every such name comes back whole.
bool needs_enclosing(const std::string& name)
{
    if (name.empty()) {
        return false;
    }
    const bool holds_quote = name.find('"') != std::string::npos;
    const size_t first = name.find_first_not_of(" \t");
    const bool opens_quoted_field = first != std::string::npos && name[first] == '"';
    const bool blank_edged = is_blank(name.front()) || is_blank(name.back());
    return name.find_first_of(",\r\n") != std::string::npos || opens_quoted_field ||
           (blank_edged && !holds_quote);
}

// The name's line in the name file, less its CR LF. Enclosed, a name keeps its commas, line
// ends and blanks but not its double quotes, none of which could be read back inside the quotes.
std::string name_line(const std::string& name)
{
    if (!needs_enclosing(name)) {
        return name;
    }
    std::string inside = name;
    std::erase(inside, '"');
    return '"' + inside + '"';
}

} // namespace

void start_up_read(const std::string& score_file_name, const std::string& name_file_name,
                   float& high_score, std::string& high_score_name)
{
    file_open(score_file_name, FileMode::byte_access, score_file_number);
    file_read_at(score_file_number, score_position(1), high_score);
    if (!file_exists(name_file)) {
        // Leaves an empty name file, so that the input open below finds one.
        file_open(name_file_name, FileMode::random_access, name_file_number);
        file_close(name_file_number);
    }
    file_open(name_file_name, FileMode::input, name_file_number);
    file_read_field(name_file_number, high_score_name);
    file_close(score_file_number);
    file_close(name_file_number);
}

void open_ranking_files()
{
    file_open(score_file, FileMode::byte_access, score_file_number);
    file_open(name_file, FileMode::input, name_file_number);
}

void read_ranking(const ScoreTable& table)
{
    for (int k = 1; k <= ranking_places; ++k) {
        file_read_field(name_file_number, table.rank_name(k));
    }
    file_close(name_file_number);
    for (int k = 1; k <= ranking_places; ++k) {
        file_read_at(score_file_number, score_position(k), table.rank_score(k));
    }
}

void write_back_scores(const ScoreTable& table, int from_place)
{
    for (int k = from_place; k <= ranking_places; ++k) {
        file_write_at(score_file_number, score_position(k), table.rank_score(k));
    }
}

void rewrite_name_file(const ScoreTable& table)
{
    file_close(score_file_number);
    file_open(name_file, FileMode::output, name_file_number);
    for (int k = 1; k <= ranking_places; ++k) {
        file_write_line(name_file_number, name_line(table.rank_name(k)));
    }
    file_close(name_file_number);
}

void print_ranking(const ScoreTable& table)
{
    print_line("Score Rankings");
    print_line(std::string(37, '='));
    for (int k = 1; k <= ranking_places; ++k) {
        const ScoreEntry entry = table.place(k);
        print_item(entry.name);
        print_item(":");
        print_item(number_item(entry.score));
        end_line();
    }
    print_line(std::string(38, '='));
}
