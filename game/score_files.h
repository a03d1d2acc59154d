// The eight-place ranking and its two files, shared by the game and the score viewer.
//
// "BMSAVEA.DAT" (file number 1) holds the scores: place k is the little-endian float at 1-based
// byte position 4k, so a complete file is 35 bytes; bytes 0-2 and anything from offset 35 on
// are never read or written. Missing bytes read as zero, without an error.
//
// "BMSAVEB.DAT" (file number 2) holds the names, one line each, ended by CR LF, read back one
// comma- or line-delimited field per place. A name that those rules would split or change (a
// comma, CR or LF in it, blanks or tabs around it, a double quote opening it) is written
// enclosed in double quotes where that mends it; every other name is written byte for byte.
//
// Each procedure is a fixed sequence of run-time file operations. None handles an error: the
// run-time layer reports a failing step in its error box after that step.
#pragma once

#include <string>

#include "indexed.h"

constexpr int ranking_places = 8;

constexpr const char* score_file = "BMSAVEA.DAT";
constexpr const char* name_file = "BMSAVEB.DAT";
constexpr float score_file_number = 1;
constexpr float name_file_number = 2;

using RankNames = Indexed<std::string, ranking_places>;
using RankScores = Indexed<float, ranking_places>;

// One place of the ranking.
struct ScoreEntry {
    std::string name;
    float score = 0;
};

// The ranking, place 1 best, in file order (nothing sorts it): a view of the two families that
// hold it, the game's rank_name / rank_score or the viewer's own.
struct ScoreTable {
    RankNames& rank_name;
    RankScores& rank_score;

    ScoreEntry place(int k) const { return {rank_name(k), rank_score(k)}; }
    void set_place(int k, const ScoreEntry& entry) const
    {
        rank_name(k) = entry.name;
        rank_score(k) = entry.score;
    }
};

// The game's start-up read: the best entry as it stands when the program starts. Creates an
// empty name file when there is none. Opens and closes both files.
void start_up_read(const std::string& score_file_name, const std::string& name_file_name,
                   float& high_score, std::string& high_score_name);

// The ranking read, in two halves around the game's name prompt: first both files are opened
// (the score file created when missing, the name file not), then the eight names and the eight
// scores are read. The name file is closed after its eighth name; the score file stays open
// for write_back_scores and is closed by rewrite_name_file (or by the viewer itself).
void open_ranking_files();
void read_ranking(const ScoreTable& table);

// Writes the scores of places from_place..8 at their positions, in that order, into the score
// file still open from the ranking read.
void write_back_scores(const ScoreTable& table, int from_place);

// Closes the score file and writes the name file anew with the eight names.
void rewrite_name_file(const ScoreTable& table);

// The ranking as both programs print it: heading, rule, one row per place, rule.
void print_ranking(const ScoreTable& table);
