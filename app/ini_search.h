// Finding "tavrin.ini": the player's standing list of setups files, lap
// records files, single-circuit setup files and Cheat lines.
#pragma once

#include "app/run_context.h"
#include "base/input_file.h"

// Looks for "tavrin.ini" in the current directory, then in the program's
// directory; warns on the run's sink and returns no file (descriptor -1)
// when neither holds it.
input_file open_config_file(run_context& run);

void close_config_file(input_file& file);
