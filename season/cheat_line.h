// Cheat lines: laps entered by hand in "tavrin.ini" as
//   C=<circuit> <Q|R> <minutes>:<seconds>.<milliseconds>,<holder>,<team>
// A line only lowers a lap time that a slot already holds; the lap it
// enters is marked unsaved (date 0).
#pragma once

#include <cstddef>
#include <cstdint>

#include "season/season_table.h"

// The five values of a Cheat line's first field, "%d %c %d:%d.%d".
struct cheat_time {
    int32_t circuit;
    char letter;
    int32_t minutes;
    int32_t seconds;
    int32_t milliseconds;
};

// Scans a field that ends at a comma or a zero byte. Returns true when all
// five values were read and every number fits a signed 32-bit integer;
// anything after the milliseconds is ignored.
bool scan_cheat_time(const char* field, cheat_time& out);

// The lap time in milliseconds, modulo 2^32: (min * 60 + sec) * 1000 + ms.
uint32_t cheat_lap_time(const cheat_time& value);

// Applies the text after "C=". Returns true for an accepted line, whether
// or not it changed a slot, and false for a malformed one, which changes
// nothing.
bool apply_cheat_line(const char* text, season_table& table);
