// The load steps: each reads one of the simulation's files, at most its
// layout's bytes, through the data file lookup and hands the bytes to its
// decoder. A file that cannot be opened has been reported by the lookup.
// `origin` says who asked for the file, for the run's observer.
#pragma once

#include "app/run_context.h"

// Merges the lap records file `path` (null means "records"). Returns true
// once the file was opened, false when it cannot be.
bool load_records_file(run_context& run, const char* path, load_origin origin);

// Loads a season setups file into the 32 setup slots.
void load_season_setups(run_context& run, const char* path, load_origin origin);

// Loads a single-circuit setup file into one setup slot.
void load_circuit_setup(run_context& run, const char* path, int circuit_index, int kind, load_origin origin);
