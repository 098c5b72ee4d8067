/*
 * Zeroes the whole table before copying in the four fields of each built-in circuit; the other
 * order would wipe them.
 */
#include "season/season_table.h"

#include <cstring>

void init_season_table(season_table& table) {
    std::memset(&table, 0, sizeof table);
    for (int i = 0; i < circuit_count; ++i) {
        circuit_entry& e = table.circuits[i];
        e.circuit = built_in_circuits[i].circuit;
        e.country = built_in_circuits[i].country;
        e.length = built_in_circuits[i].length;
        e.laps = built_in_circuits[i].laps;
    }
}
