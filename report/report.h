// The report: two lines per circuit, kind Q then kind R, each with an
// optional setup block and an optional lap-record block, in season order.
#pragma once

#include <cstdint>

#include "report/text_out.h"
#include "season/season_table.h"

// What the report carries. Both start on; -S and -R turn them off, and the
// configuration file passes over setups and records lines while they are off.
struct print_flags {
    bool print_setups = true;
    bool print_records = true;
};

// Writes the 32 report lines, with the selected printer's between code
// before the lines of every circuit after the first.
void print_report(const season_table& table, const print_flags& flags, text_out& out);

// One lap-record block: holder, team, time and speed over `length`, date.
void print_lap_record(const lap_record& record, int32_t length, text_out& out);
