// What the report carries: the two program-wide flags. Both start on; -S
// and -R turn them off, and "tavrin.ini" passes over its setups and
// records lines while they are off.
#pragma once

struct print_flags {
    bool print_setups = true;
    bool print_records = true;
};
