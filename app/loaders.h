// The load steps: each reads one of the simulation's files, at most its
// layout's bytes, through the data file lookup and hands the bytes to its
// decoder. A file that cannot be opened or read has been reported by the
// lookup, and nothing of it is used.
// `origin` says who asked for the file, for the run's observer.
#pragma once

#include "app/run_context.h"

// The lap records file loaded when no -r and no R= line loaded one.
inline constexpr char default_records_name[] = "records";

// How the simulation's setups files' names end, a season's and a circuit's
// alike ("season.set"; its DOS folder lists them as "*.SET"). The program
// opens a setups file by whatever name it is given; the page picks the
// setups files out of a folder's files by this ending.
inline constexpr char setups_extension[] = ".set";

// Each load is written once and made in two forms: `observed` for a run
// with an observer, which is told each file's outcome, and the plain form.
// The reading of tavrin.ini, itself made in both forms, calls its own; the
// options' loads call the untemplated form, which asks the run whether it
// has an observer.

// Merges the lap records file `path` (null means "records"). Returns true
// once the file was read, false when it cannot be opened or read.
template <bool observed>
bool load_records_file(run_context& run, const char* path, load_origin origin);
bool load_records_file(run_context& run, const char* path, load_origin origin);

// Loads a season setups file into the 32 setup slots.
template <bool observed>
void load_season_setups(run_context& run, const char* path, load_origin origin);
void load_season_setups(run_context& run, const char* path, load_origin origin);

// Loads a single-circuit setup file into one setup slot.
template <bool observed>
void load_circuit_setup(run_context& run, const char* path, int circuit_index, int kind, load_origin origin);
