/*
 * Turns unsigned seconds into a UTC calendar date by integer arithmetic alone: format_utc_date
 * calls utc_date_of and writes its year, month and day as fixed-width digits.
 */
#include "report/utc_date.h"

civil_date utc_date_of(uint32_t seconds) {
    // Days since 1970-01-01, shifted to an era that starts on 0000-03-01 so
    // that the leap day falls at the end of each counted year.
    int64_t z = static_cast<int64_t>(seconds / 86400u) + 719468;
    int64_t era = z / 146097;
    int64_t doe = z - era * 146097;                                  // [0, 146096]
    // The inner divisions take out the leap days before 365 divides the rest. 951782400 seconds is
    // day 11016: z 730484, era 4, doe 146096, yoe 399, doy 365, mp 11, so 2000/02/29.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);           // [0, 365]
    int64_t mp = (5 * doy + 2) / 153;                                // [0, 11]
    civil_date d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the year counted from March, so they belong to the next calendar
    // year.
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

void format_utc_date(uint32_t seconds, char (&text)[16]) {
    civil_date d = utc_date_of(seconds);
    text[0] = static_cast<char>('0' + d.year / 1000);
    text[1] = static_cast<char>('0' + d.year / 100 % 10);
    text[2] = static_cast<char>('0' + d.year / 10 % 10);
    text[3] = static_cast<char>('0' + d.year % 10);
    text[4] = '/';
    text[5] = static_cast<char>('0' + d.month / 10);
    text[6] = static_cast<char>('0' + d.month % 10);
    text[7] = '/';
    text[8] = static_cast<char>('0' + d.day / 10);
    text[9] = static_cast<char>('0' + d.day % 10);
    text[10] = '\0';
}
