// The lines of "tavrin.ini", applied in file order until its end or its
// first empty line: S= season setups, R= lap records, C= Cheat lines, NN=
// single-circuit setups, # comments; any other line is passed over.
#pragma once

#include "app/run_context.h"
#include "base/input_file.h"

// Applies the lines of `file` (none when no file is open) to the run's
// table. Sets the run's records_loaded for each records line that loads.
void read_config_file(run_context& run, input_file file);
