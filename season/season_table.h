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

// One circuit of the built-in list.
struct built_in_circuit {
    const char* circuit;
    const char* country;
    int32_t length;
    int32_t laps;
};

// The season's circuits in season order. The longest length (4314) keeps
// length * 36000, the report's speed numerator, below 2^31.
inline constexpr built_in_circuit built_in_circuits[circuit_count] = {
    {"Phoenix", "USA", 2280, 81},
    {"Interlagos", "Brazil", 2688, 71},
    {"Imola", "San Marino", 3132, 61},
    {"Monte Carlo", "Monaco", 2068, 78},
    {"Montreal", "Canada", 2753, 69},
    {"Mexico City", "Mexico", 2748, 69},
    {"Magny Cours", "France", 2654, 72},
    {"Silverstone", "Great Britain", 3203, 60},
    {"Hockenheim", "Germany", 4228, 45},
    {"Hungaroring", "Hungary", 2466, 77},
    {"Spa", "Belgium", 4314, 44},
    {"Monza", "Italy", 3605, 53},
    {"Estoril", "Portugal", 2703, 71},
    {"Barcelona", "Spain", 2950, 65},
    {"Suzuka", "Japan", 3642, 53},
    {"Adelaide", "Australia", 2349, 81},
};

// Whether `e` still holds built-in circuit `index`'s names, length and laps,
// as init_season_table left them.
constexpr bool holds_built_in(const circuit_entry& e, int index) {
    const built_in_circuit& b = built_in_circuits[index];
    return e.circuit == b.circuit && e.country == b.country && e.length == b.length && e.laps == b.laps;
}

// Fills every entry from the built-in circuit list: names, lengths and laps
// as built in, every setup byte 0 and every lap record zero throughout.
void init_season_table(season_table& table);
