// The load steps: each reads one of the simulation's files, at most its
// layout's bytes, through the data file lookup and hands the bytes to its
// decoder. A file that cannot be opened or read has been reported by the
// lookup, and nothing of it is used.
#pragma once

#include "base/name_case.h"
#include "season/season_table.h"

// Merges the lap records file `path` (null means "records"). Returns true
// once the file was read, false when it cannot be opened or read.
bool load_records_file(const char* path, season_table& table, name_cache& names);

// Loads a season setups file into the 32 setup slots.
void load_season_setups(const char* path, season_table& table, name_cache& names);

// Loads a single-circuit setup file into one setup slot.
void load_circuit_setup(const char* path, season_table& table, int circuit_index, int kind,
                        name_cache& names);
