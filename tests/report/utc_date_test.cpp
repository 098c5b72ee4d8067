// Dates of lap records against the C library's gmtime.
#include "report/utc_date.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

TEST(utc_date, every_day_of_the_32_bit_range_matches_gmtime) {
    // The step is one second short of a day, so no day can be jumped over and the time of day
    // shifts with each sample. The 64-bit counter can pass UINT32_MAX and end the loop.
    for (uint64_t s = 0; s <= UINT32_MAX; s += 86400 - 1) {
        time_t t = static_cast<time_t>(s);
        struct tm tm;
        gmtime_r(&t, &tm);
        civil_date d = utc_date_of(static_cast<uint32_t>(s));
        ASSERT_EQ(d.year, tm.tm_year + 1900) << s;
        ASSERT_EQ(d.month, tm.tm_mon + 1) << s;
        ASSERT_EQ(d.day, tm.tm_mday) << s;
    }
    char text[16];
    format_utc_date(795017100u, text);
    EXPECT_STREQ(text, "1995/03/12");
    format_utc_date(UINT32_MAX, text);
    EXPECT_STREQ(text, "2106/02/07");
}

}  // namespace
