// The report: two lines per circuit, kind Q then kind R, each with an
// optional setup block and an optional lap-record block, in season order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/text_out.h"
#include "report/print_flags.h"
#include "report/printer_table.h"
#include "season/season_table.h"

// Writes the 32 report lines, with the printer's between code before the
// lines of every circuit after the first.
void print_report(const season_table& table, const print_flags& flags, const printer_def& printer,
                  text_out& out);

// One setup block: " 12,10 27,34,41,48,54,60 B 03R ".
void print_setup(const setup& s, text_out& out);

// One lap-record block: holder, team, time and speed over `length`, date.
void print_lap_record(const lap_record& record, int32_t length, text_out& out);

// A lap time of `time` milliseconds as the report writes it, m:ss.mmm
// (the minutes as many digits as they take), into `text`, not ended by a
// zero byte. Returns its length.
constexpr size_t lap_time_text_size = 16;  // "71582:47.295", the longest, fits
size_t format_lap_time(uint32_t time, char (&text)[lap_time_text_size]);

// A count of milliseconds as seconds to the millisecond, s.mmm (the
// seconds as many digits as they take), as the page says the gap between
// two lap times or their sum: "0.500", "75.250". Not ended by a zero byte;
// returns its length.
constexpr size_t seconds_text_size = 24;  // "18446744073709551.615", the longest, fits
size_t format_seconds(uint64_t millis, char (&text)[seconds_text_size]);
