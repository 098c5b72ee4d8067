// "tavrin.ini": the user's standing list of setups files, lap records files,
// single-circuit setup files and Cheat lines, read once per run, line by
// line, in file order.
#pragma once

#include <cstddef>
#include <cstdio>

#include "report/report.h"
#include "season/season_table.h"

constexpr size_t config_piece_size = 255;  // longest piece handled as one line

// Text reading of the configuration file as the simulation's platform does
// it: every carriage return is dropped wherever it stands, Ctrl-Z is an
// ordinary byte, and a line arrives in pieces of at most 255 characters,
// its line feed included.
struct config_reader {
    FILE* stream;
    size_t position = 0;  // next byte of block
    size_t filled = 0;    // bytes in block
    char block[65536];
    char piece[config_piece_size + 1];  // pieces that cannot be handed out in place
};

struct config_piece {
    const char* text;  // the piece without its line feed, ended by a zero byte
    size_t length;     // bytes of text; a zero byte inside it ends it as a line
    bool line_end;     // a line feed ended the piece
};

// Reads the next piece. Most lines are handed out in place, in the reader's
// block; the piece is valid until the next call. Returns false at the end
// of the file when nothing was read.
bool next_config_piece(config_reader& reader, config_piece& piece);

// Looks for "tavrin.ini" in the current directory, then in the program's
// directory; warns on standard error and returns null when neither holds it.
FILE* open_config_file(const char* program_path);

// Applies the lines of `stream` (none when it is null) until its end or its
// first empty line. Sets records_loaded for each records line that loads.
void read_config_file(FILE* stream, season_table& table, const print_flags& flags,
                      bool& records_loaded, const char* program_path);

void close_config_file(FILE* stream);
