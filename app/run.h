// One run of the program: the command line, "tavrin.ini", the data files
// and the report, in the run context that main builds.
#pragma once

#include "app/run_context.h"
#include "base/text_out.h"

// Runs the program on its argument vector, writing the report to `out`
// and every message to the context's sink. Returns the exit status.
int run_program(run_context& run, int argc, char** argv, text_out& out);

// The end of the report's output, after the run: its last bytes sent, and
// a write of it that failed told once, after the run's other messages, as
// "<program>: write error: <reason>", which makes the exit status 1. A
// reader gone (EPIPE, as `tavrin | head -3`) is no failure of the run:
// nothing is told and `status` stays. Returns the exit status.
int finish_report_output(run_context& run, text_out& out, int status);
