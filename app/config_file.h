// Finding "tavrin.ini": the user's standing list of setups files, lap
// records files, single-circuit setup files and Cheat lines.
#pragma once

#include <cstdio>

// Looks for "tavrin.ini" in the current directory, then in the program's
// directory; warns on standard error and returns null when neither holds it.
FILE* open_config_file(const char* program_path);

void close_config_file(FILE* stream);
