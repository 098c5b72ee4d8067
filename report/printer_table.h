// The printer table: the control codes written before the report, between
// its circuits and after it, chosen by name with -p. Row 0 is the default,
// used when no printer is named: a form feed after the report.
#pragma once

#include "report/text_out.h"

struct printer_def {
    const char* name;          // what -p takes; compared exactly; null ends the table
    const char* description;   // shown in brackets by the usage listing
    const char* between_code;  // before the lines of circuits 2 to 16, or null
    const char* start_code;    // before the report, or null
    const char* end_code;      // after the report, or null
};

enum printer_code_kind : int { code_end = 0, code_start = 1, code_between = 2 };

// Selects the row whose name is `name` (from row 1 on), or row 0 when
// `name` is null. Returns 0 when a row is selected, 1 when no row carries
// the name; row 0 is then in force.
int select_printer(const char* name);

// One line "<indent><name> (<description>)" per printer that -p accepts.
void list_printers(text_out& out, const char* indent);

// Writes the selected printer's code of that kind, if it has one.
void emit_printer_code(printer_code_kind kind, text_out& out);
