// The printer table: the control codes written before the report, between
// its circuits and after it, chosen by name with -p. Without a name the
// default row applies: a form feed after the report.
#pragma once

#include "base/text_out.h"

struct printer_def {
    const char* name;          // what -p takes; compared exactly; null ends the table
    const char* description;   // shown in brackets by the usage listing
    const char* between_code;  // before the lines of circuits 2 to 16, or null
    const char* start_code;    // before the report, or null
    const char* end_code;      // after the report, or null
};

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
