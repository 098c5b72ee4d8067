// One run of the program: the command line, "tavrin.ini", the data files
// and the report, in the run context that main builds.
#pragma once

#include <iterator>

#include "app/run_context.h"
#include "base/text_out.h"

// The order in which a run reads the data files, by who asks for them:
// the -r files as the option scan meets them, then tavrin.ini's lines in
// file order, then the -s files in command-line order, then the default
// lap records file when nothing loaded lap records. run_program reads them
// so; the page is told it (tavrin_constants).
inline constexpr file_source reading_order[] = {file_source::option_r, file_source::ini, file_source::option_s,
                                                file_source::default_records};
static_assert(std::size(reading_order) == static_cast<size_t>(file_source::count), "every source in its place");

// Runs the program on its argument vector, writing the report to `out`
// and every message to the context's sink. Returns the exit status.
int run_program(run_context& run, int argc, char** argv, text_out& out);

// The end of the report's output, after the run: its last bytes sent, and
// a write of it that failed told once, after the run's other messages, as
// "<program>: write error: <reason>", which makes the exit status 1. The
// line is tried even when an earlier message could not be written, since
// what kept that one out may have passed. A reader gone (EPIPE, as
// `tavrin | head -3`) is no failure of the run: nothing is told and
// `status` stays. Returns the exit status.
int finish_report_output(run_context& run, text_out& out, int status);

// One whole run, as every entry makes it: run_program, then, on a console
// of the program's own (run.own_console), where to run it when the default
// lap records file was not found (app/usage.h), then the end of the
// report's output. Returns the exit status.
int run_to_the_end(run_context& run, int argc, char** argv, text_out& out);
