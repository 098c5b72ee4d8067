/*
 * Resets a season table from a constant list of sixteen circuits. The whole table is zeroed first,
 * then each entry gets its name pointers, length and laps. The pointers lead to string literals,
 * which live for the whole run, so nobody frees them. Loading setups or laps has to come after the
 * reset, which wipes both.
 */
#include "season/season_table.h"

#include <cstring>

namespace {

struct built_in_circuit {
    const char* circuit;
    const char* country;
    int32_t length;
    int32_t laps;
};

// The season's circuits in season order. The longest length (4314) keeps
// length * 36000, the report's speed numerator, below 2^31.
constexpr built_in_circuit built_in_circuits[circuit_count] = {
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

}  // namespace

void init_season_table(season_table& table) {
    // A zero lap time marks a slot as empty for merging. The loop must follow, since this also
    // clears the name pointers.
    std::memset(&table, 0, sizeof table);
    for (int i = 0; i < circuit_count; ++i) {
        circuit_entry& e = table.circuits[i];
        e.circuit = built_in_circuits[i].circuit;
        e.country = built_in_circuits[i].country;
        e.length = built_in_circuits[i].length;
        e.laps = built_in_circuits[i].laps;
    }
}
