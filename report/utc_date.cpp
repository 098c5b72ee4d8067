/*
 * Makes the inline date writer's ten characters a C string.
 */
#include "report/utc_date.h"

// The returned end is text + 10, so the zero byte fits.
void format_utc_date(uint32_t seconds, char (&text)[16]) {
    *form_utc_date(seconds, text) = '\0';
}
