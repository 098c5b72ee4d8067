// One run of the program: the command line, "tavrin.ini", the data files
// and the report, in the run context that main builds.
#pragma once

#include "app/run_context.h"
#include "base/text_out.h"

// Runs the program on its argument vector, writing the report to `out`
// and every message to the context's sink. Returns the exit status.
int run_program(run_context& run, int argc, char** argv, text_out& out);
