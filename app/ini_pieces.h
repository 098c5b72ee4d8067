// Text reading of "tavrin.ini" as the simulation's platform reads a text
// file: every carriage return is dropped wherever it stands, Ctrl-Z is an
// ordinary byte, and a line arrives in pieces of at most 255 characters,
// its line feed included. Bytes are taken as they arrive, so a file on a
// pipe or a terminal has its lines handed out as they are written; once a
// read finds the end of the file, nothing more is read (a terminal gives
// the end once per Ctrl-D and would otherwise be waited on again).
#pragma once

#include <cstddef>

#include "base/input_file.h"

constexpr size_t config_piece_size = 255;  // longest piece handled as one line

struct config_reader {
    explicit config_reader(input_file f) : file(f) {}
    input_file file;
    bool at_end = false;  // a read found the end of the file
    size_t position = 0;  // next byte of block
    size_t filled = 0;    // bytes in block
    char block[16384];
    char piece[config_piece_size + 1];
};

struct config_piece {
    const char* text;  // the piece without its line feed, ended by a zero byte
    size_t length;     // bytes of text; a zero byte inside it ends it as a line
    bool line_end;     // a line feed ended the piece
};

// Reads the next piece into the reader's piece buffer; it is valid until
// the next call. Returns false at the end of the file when nothing was read.
bool next_config_piece(config_reader& reader, config_piece& piece);
