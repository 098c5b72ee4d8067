// Finding "tavrin.ini": the user's standing list of setups files, lap
// records files, single-circuit setup files and Cheat lines.
#pragma once

#include "base/input_file.h"

// Looks for "tavrin.ini" in the current directory, then in the program's
// directory; warns on standard error and returns no file (descriptor -1)
// when neither holds it.
input_file open_config_file(const char* program_path, name_cache& names);

void close_config_file(input_file& file);
