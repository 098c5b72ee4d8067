// The usage text, written when the command line cannot be followed.
#pragma once

#include "app/run_context.h"

// Writes the usage text to the run's sink; the run then ends with status 1.
void print_usage(run_context& run);
