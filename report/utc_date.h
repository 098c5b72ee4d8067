// Calendar dates of lap records: seconds since 1970-01-01 00:00 UTC, taken
// unsigned, as "YYYY/MM/DD". No time zone, locale or leap second applies,
// so the date is worked out here rather than by the C library.
#pragma once

#include <cstdint>

struct civil_date {
    int year;   // 1970 to 2106 for every 32-bit count of seconds
    int month;  // 1 to 12
    int day;    // 1 to 31
};

civil_date utc_date_of(uint32_t seconds);

// Writes the ten characters "YYYY/MM/DD" and a zero byte into text.
void format_utc_date(uint32_t seconds, char (&text)[16]);
