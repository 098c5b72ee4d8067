// What a run did, as data for an observer: the fate of each tavrin.ini
// line, and for each data file the names tried and what it gave. The
// command-line program has no observer, and every step below skips its
// record then; the web page's build and the tests have one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/platform.h"
#include "season/cheat_line.h"
#include "season/setup_files.h"

// Where an attempt looked: the name as written (for tavrin.ini, the
// current directory), behind "c:/f1gp/", or the program's directory.
// (count, last in each enum of the records, is the number of values, not
// one of them: a table of names has one for each, base/json_writer.h.)
enum class attempt_place : uint8_t { as_written, f1gp, program_dir, count };

// One attempt to open a name; the texts are valid only during the call.
struct open_attempt {
    const char* path;       // the name asked for
    attempt_place place;
    int error;              // 0 when it opened, else the reason
    bool without_case;      // it opened by matching a name without case
    const char* opened_as;  // the name opened (as matched), or null
};

enum class line_kind : uint8_t {
    season_setups, records, circuit_setup, cheat, comment, unknown,
    passed_over_r,  // an R= line while -R
    passed_over_s,  // an S= line while -S
    end,            // the piece that ends the reading
    not_read,       // a piece after it
    count,
};

enum class end_reason : uint8_t { none, empty_line, zero_byte, count };

// One piece of tavrin.ini (a line, or part of a line over 255 characters).
struct line_outcome {
    uint64_t number;     // the file's line it lies in, from 1
    uint64_t piece;      // 0 for a line's first piece
    line_kind kind;
    end_reason end;
    const char* text;    // the piece as handled, `length` bytes
    size_t length;
    int nn;              // circuit_setup: the number NN
    bool names_slots;    // circuit_setup: NN chooses slots, below
    setup_slots slots;
    cheat_outcome cheat;  // cheat: how the line was decided
};

enum class file_role : uint8_t { records, season_setups, circuit_setup, count };
enum class file_source : uint8_t { option_r, option_s, ini, default_records, count };

// Who asked for a file: an option, tavrin.ini's line `line`, or the
// default lap records step.
struct load_origin {
    file_source from;
    uint64_t line;  // 0 unless from tavrin.ini
};

enum class slot_change : uint8_t { filled, changed, count };

struct slot_outcome {
    int8_t circuit_index;
    int8_t kind;  // kind_q or kind_r
    slot_change change;
};

// One data file's load.
struct file_outcome {
    const char* written;  // the name as given
    file_role role;
    load_origin origin;
    int slot_kind;        // circuit_setup: the kind loaded; else -1
    bool opened;
    int error;            // the reason told, when not opened
    size_t bytes;         // bytes read
    size_t layout;        // the layout's size
    bool longer;          // the file holds bytes past the layout
    int units;            // records or setups the layout holds
    int units_read;       // those the bytes reached (records: held whole)
    int slot_count;
    slot_outcome slots[2 * circuit_count];
};

// Why a run ended: with the report written, with the usage text (for
// options it does not take, or for a printer no row names), for want of
// lap records (a lap records file of -r or the default one not read), or
// with the report not written whole (a write of it failed).
enum class run_end : uint8_t { none, report, usage, unknown_printer, no_records, write_error, count };

// Receives the records in the order of the run. matched is where the
// file layer writes a name it found without case (base/name_case.h).
struct outcome_observer {
    virtual void ini_attempt(const open_attempt& attempt) = 0;
    virtual void ini_searched(bool found) = 0;  // -I: never called
    virtual void file_attempt(const open_attempt& attempt) = 0;
    virtual void file(const file_outcome& file) = 0;
    virtual void line(const line_outcome& line) = 0;
    // Whether a line not read, told now, would be kept: the reading past
    // the end of tavrin.ini, for the observer alone, goes on only while
    // it would. When it stops with lines still to come, lines_untold().
    virtual bool keeps_lines() = 0;
    virtual void lines_untold() = 0;
    // -p NAME, and whether a printer row carries the name; without -p,
    // never called.
    virtual void printer_named(const char* name, bool found) = 0;
    char matched[longest_name];

protected:
    ~outcome_observer() = default;
};
