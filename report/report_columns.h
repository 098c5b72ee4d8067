// The report's columns: where each field of a report line stands, what it
// is called and what it holds. print_report takes its field widths from
// here, and the web page's ruler and column notes are made from it.
#pragma once

#include <cstdint>

// Which of a circuit's two lines carries the column.
// (count: the number of values, not one of them.)
enum class report_line : uint8_t { q, r, both, count };

// The block a column belongs to: the setup block goes with -S, the
// lap-record block with -R.
enum class column_group : uint8_t { circuit, setup, lap, count };

struct report_column {
    const char* key;    // a short name for programs
    const char* label;  // the column's name for the player
    int first;          // first column, from 1, on a line with both blocks
    int last;           // last column (a wider number runs on to the right)
    report_line line;
    column_group group;
    const char* help;   // what it holds
};

enum report_column_index : int {
    col_number, col_circuit, col_country, col_laps, col_length, col_kind,
    col_pair, col_series, col_letter, col_bias,
    col_holder, col_team, col_time, col_speed, col_date,
    report_column_count
};

// Columns a setup block takes: without it, the lap-record block's columns
// stand this much further left.
constexpr int setup_block_width = 31;

inline constexpr report_column report_columns[report_column_count] = {
    {"number", "No", 1, 2, report_line::q, column_group::circuit, "The circuit's number in the season"},
    {"circuit", "Circuit", 4, 16, report_line::q, column_group::circuit, "The circuit's name"},
    {"country", "Country", 1, 13, report_line::r, column_group::circuit, "The circuit's country"},
    {"laps", "Laps", 19, 20, report_line::q, column_group::circuit, "The race's laps"},
    {"length", "Length", 16, 20, report_line::r, column_group::circuit, "The lap's length"},
    {"kind", "Kd", 23, 23, report_line::both, column_group::circuit, "The kind: Q (qualifying) or R (race)"},
    {"pair", "Pair", 27, 31, report_line::both, column_group::setup, "The setup's pair of values"},
    {"series", "Series of six", 33, 49, report_line::both, column_group::setup, "The setup's series of six values"},
    {"letter", "L", 51, 51, report_line::both, column_group::setup, "The setup's letter"},
    {"bias", "Bias", 53, 55, report_line::both, column_group::setup,
     "The setup's bias: a size, then R (negative), F (positive) or a blank (0)"},
    {"holder", "Holder", 58, 81, report_line::both, column_group::lap, "The lap's holder"},
    {"team", "Team", 83, 96, report_line::both, column_group::lap, "The holder's team"},
    {"time", "Time", 98, 105, report_line::both, column_group::lap, "The lap time, minutes:seconds.milliseconds"},
    {"speed", "Speed", 108, 112, report_line::both, column_group::lap,
     "The lap's average speed, the lap length's unit per hour"},
    {"date", "Date", 115, 124, report_line::both, column_group::lap, "The day the lap was driven (UTC), or <unsaved>"},
};

constexpr int column_width(report_column_index i) { return report_columns[i].last - report_columns[i].first + 1; }
