// Calendar dates of lap records: seconds since 1970-01-01 00:00 UTC, taken
// unsigned, as "YYYY/MM/DD". No time zone, locale or leap second applies,
// so the date is worked out here rather than by the C library.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/text_out.h"

struct civil_date {
    int year;   // 1970 to 2106 for every 32-bit count of seconds
    int month;  // 1 to 12
    int day;    // 1 to 31
};

// Inline, with the writer below, as the report forms a date on each line
// with a lap record (the benchmark's "typical" row; doc/choices.md).
inline civil_date utc_date_of(uint32_t seconds) {
    // Days counted from 0000-03-01, so that the leap day ends each counted
    // year; then the century, the year in it and the day in the year, each
    // by a multiplication and a shift where it can be (every step stays
    // below 2^32 for a 32-bit count of seconds).
    uint32_t n = (seconds / 86400u + 719468u) * 4u + 3u;
    uint32_t century = n / 146097u;
    uint32_t in_century = n % 146097u / 4u * 4u + 3u;
    uint64_t p = uint64_t{2939745u} * in_century;
    uint32_t year_in_century = static_cast<uint32_t>(p >> 32);
    uint32_t day_of_year = static_cast<uint32_t>(p) / 2939745u / 4u;  // from March 1
    uint32_t m = 2141u * day_of_year + 197913u;
    uint32_t month = m >> 16;  // 3 to 14: March to the next February
    civil_date d;
    d.day = static_cast<int>((m & 0xffffu) / 2141u + 1u);
    bool next_year = day_of_year >= 306u;  // January and February
    d.month = static_cast<int>(next_year ? month - 12u : month);
    d.year = static_cast<int>(100u * century + year_in_century + (next_year ? 1u : 0u));
    return d;
}

// Writes the ten characters "YYYY/MM/DD" at `text`; returns their end.
inline char* form_utc_date(uint32_t seconds, char* text) {
    civil_date d = utc_date_of(seconds);
    // 1970 to 2106: the century's and the year's two digits from the table.
    unsigned year = static_cast<unsigned>(d.year);
    std::memcpy(text, two_digits + 2 * (year / 100u), 2);
    std::memcpy(text + 2, two_digits + 2 * (year % 100u), 2);
    text[4] = '/';
    std::memcpy(text + 5, two_digits + 2 * d.month, 2);
    text[7] = '/';
    std::memcpy(text + 8, two_digits + 2 * d.day, 2);
    return text + 10;
}

// Writes the ten characters "YYYY/MM/DD" and a zero byte into text.
void format_utc_date(uint32_t seconds, char (&text)[16]);
