// Finding "tavrin.ini": the player's standing list of setups files, lap
// records files, single-circuit setup files and Cheat lines.
#pragma once

#include "app/run_context.h"
#include "base/input_file.h"

// The name looked for.
inline constexpr char config_name[] = "tavrin.ini";

// "tavrin.ini" as the search found it. Its name is not kept: it is made
// again for the one message that needs it.
struct config_file {
    input_file file;              // descriptor -1 when none is open
    bool beside_program = false;  // found in the program's directory
};

// Looks for "tavrin.ini" in the current directory, then in the program's
// directory; warns on the run's sink and leaves no file open when neither
// holds it.
config_file open_config_file(run_context& run);

// Writes "<name>: <reason>" to the run's sink for a read of the file that
// failed with `error`, the name being the one the search opened it by.
void tell_config_read_error(run_context& run, const config_file& config, int error);

void close_config_file(config_file& config);
