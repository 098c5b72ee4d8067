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

// The step that makes a line malformed, in the order the line is judged;
// none when no step does.
enum class cheat_step : uint8_t {
    none,
    no_field,            // the text holds no field at all
    circuit_incomplete,  // field 1 lacks a value: the circuit number, ...
    kind_incomplete,     // ... the letter (the field ends before it), ...
    minutes_incomplete,
    seconds_incomplete,
    millis_incomplete,
    circuit_range,       // the circuit is not 1 to 16
    kind_letter,         // the letter is not Q or R
    no_holder,           // field 2 is missing
    no_team,             // field 3 is missing
    count,               // the number of steps, not one
};

// Why a value of field 1 is missing.
enum class cheat_gap : uint8_t {
    none,
    no_number,     // no digits where the value stands
    out_of_range,  // the number does not fit a signed 32-bit integer
    no_colon,      // ":" missing after the minutes
    no_point,      // "." missing after the seconds
    count,         // the number of reasons, not one
};

// A Cheat line taken apart, without a season table: its fields as they lie
// in the text and the first step, if any, that makes it malformed. The
// pointers point into the text.
struct cheat_decode {
    cheat_step step;
    cheat_gap gap;
    int values;              // values of field 1 read: circuit, letter, minutes, seconds, ms
    cheat_time value;        // the first `values` of them are set
    int millis_digits;       // digits of the milliseconds as written
    const char* time_text;   // field 1 from the minutes on, up to where the scan stopped
    size_t time_length;
    int fields;              // fields found, at most 3; the first `fields` are set
    const char* field[3];
    size_t length[3];
    const char* rest;        // the text after field 3 (ignored), when there is one
    const char* cursor;      // where the search for the next field goes on
    bool names_sought;       // fields 2 and 3 were looked for
};

// How an applied line was decided.
enum class cheat_result : uint8_t {
    malformed,    // decode.step says why; nothing changed
    lowered,      // the slot took the line's lap
    no_time_yet,  // accepted, no change: the slot holds no lap time
    not_faster,   // accepted, no change: the slot's lap is as fast or faster
    count,        // the number of results, not one
};

struct cheat_outcome {
    cheat_decode decode;
    cheat_result result;
    uint32_t old_time;  // the slot's time before (lowered, no_time_yet, not_faster)
};

// Scans a field that ends at a comma or a zero byte. Returns true when all
// five values were read and every number fits a signed 32-bit integer;
// anything after the milliseconds is ignored.
bool scan_cheat_time(const char* field, cheat_time& out);

// The lap time in milliseconds, modulo 2^32: (min * 60 + sec) * 1000 + ms.
uint32_t cheat_lap_time(const cheat_time& value);

// Takes the text after "C=" apart, judging every step that needs no
// table (the holder and team included).
void decode_cheat_line(const char* text, cheat_decode& out);

// Looks for the holder and team of a line that apply_cheat_line decided
// without them (malformed by its first field, or not lowering the slot),
// as decode_cheat_line does; nothing when they were looked for already.
void seek_cheat_names(cheat_decode& d);

// Applies the text after "C=". Returns true for an accepted line, whether
// or not it changed a slot, and false for a malformed one, which changes
// nothing. The second form also says how the line was decided; the holder
// and team are looked for only when the line would lower the slot.
bool apply_cheat_line(const char* text, season_table& table);
bool apply_cheat_line(const char* text, season_table& table, cheat_outcome& out);
