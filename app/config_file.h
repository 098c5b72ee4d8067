// Finding "tavrin.ini": the user's standing list of setups files, lap
// records files, single-circuit setup files and Cheat lines.
#pragma once

#include "base/input_file.h"
#include "base/platform.h"

// "tavrin.ini" as the search found it.
struct config_file {
    input_file file;          // descriptor -1 when none is open
    char name[longest_name];  // the name it was opened by, for the messages
                              // about it; set while it is open
};

// Looks for "tavrin.ini" in the current directory, then in the program's
// directory; warns on standard error and leaves no file open when neither
// holds it.
void open_config_file(const char* program_path, name_cache& names, config_file& config);

void close_config_file(config_file& config);
