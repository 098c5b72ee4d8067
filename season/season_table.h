// The season table: the 16 circuits of one season in season order, with the
// setup and lap record slots that the loaders fill and the report prints.
// One table lives for the whole run; it is handed around by reference.
#pragma once

#include <cstdint>

// Index of the two per-circuit kinds in every pair of slots. Kind Q always
// comes first, also in the order of records in the simulation's files.
enum kind_index : int { kind_q = 0, kind_r = 1 };

constexpr int circuit_count = 16;

// A car setup as the simulation stores it: ten signed bytes, copied from
// the setup files unchanged.
struct setup {
    int8_t pair[2];    // shown as a pair, "12,10"
    int8_t series[6];  // shown as a series of six
    int8_t letter;     // shown as a letter: 0 is "A"
    int8_t bias;       // shown as a magnitude with a direction mark
};
static_assert(sizeof(setup) == 10, "a setup is the ten bytes of the files");

// The fastest lap of one circuit and kind.
struct lap_record {
    char driver[25];  // holder's name: up to 24 bytes, a zero byte may end it
    char team[15];    // holder's team: up to 14 bytes, a zero byte may end it
    uint32_t time;    // lap time in milliseconds; 0 means no lap time
    uint32_t date;    // seconds since 1970-01-01 00:00 UTC; 0 means unsaved
};

struct circuit_entry {
    const char* circuit;  // circuit name, shared with the built-in list
    const char* country;  // country name, shared with the built-in list
    int32_t length;       // lap length in thousandths of the distance unit
    int32_t laps;         // race laps
    struct setup setup[2];            // [kind_q], [kind_r]
    struct lap_record lap_record[2];  // [kind_q], [kind_r]
};

struct season_table {
    circuit_entry circuits[circuit_count];  // circuit number n at index n - 1
};

// Fills every entry from the built-in circuit list: names, lengths and laps
// as built in, every setup byte 0 and every lap record zero throughout.
void init_season_table(season_table& table);
