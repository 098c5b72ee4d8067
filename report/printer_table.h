// The printer table: the control codes written before the report, between
// its circuits and after it, chosen by name with -p. Without a name the
// default row applies: a form feed after the report.
#pragma once

#include <cstdint>

#include "base/text_out.h"

struct printer_def {
    const char* name;          // what -p takes; compared exactly; null ends the table
    const char* description;   // shown in brackets by the usage listing
    const char* between_code;  // before the lines of circuits 2 to 16, or null
    const char* start_code;    // before the report, or null
    const char* end_code;      // after the report, or null
};

// How a printer takes a code from the bytes it is sent, and so how the
// page leaves codes out of the report it shows: ESC and a group byte
// (group_first to group_last), then bytes up to the one that ends it
// (final_first to final_last), or ESC and one byte; the form feed is a
// code of its own. Every code of the table is whole codes of this shape
// (checked where the table is made). Bytes of a lap records file that are
// no text may hold codes too.
struct printer_code_shape {
    uint8_t escape;
    uint8_t group_first;
    uint8_t group_last;
    uint8_t final_first;
    uint8_t final_last;
    uint8_t form_feed;
};
constexpr printer_code_shape printer_code_bytes = {0x1b, '!', '/', '@', 'Z', 0x0c};

enum printer_code_kind : int { code_end = 0, code_start = 1, code_between = 2 };

// The row that -p NAME chooses: the default row when `name` is null, the
// row whose name is `name`, or null when no row carries it.
const printer_def* select_printer(const char* name);

// The rows that -p accepts, in order, ended by a row whose name is null.
const printer_def* printer_rows();

// One line "<indent><name> (<description>)" per printer that -p accepts.
void list_printers(text_out& out, const char* indent);

// Writes the printer's code of that kind, if it has one.
void emit_printer_code(const printer_def& printer, printer_code_kind kind, text_out& out);
