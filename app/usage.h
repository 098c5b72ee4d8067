// The usage text, written when the command line cannot be followed.
#pragma once

#include "base/own_console.h"

// Writes the usage text to standard error and ends the run with status 1,
// after the wait of a console of the program's own.
[[noreturn]] void print_usage(const char* program_path, own_console console);
