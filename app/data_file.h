// Data file lookup: every file of the simulation (lap records, setups) is
// opened here, under the path as given, then under the simulation's own
// folder "c:/f1gp/", each name as written or by its DOS name.
#pragma once

#include "app/run_context.h"
#include "base/input_file.h"

// Opens a data file: the path first, then behind "c:/f1gp/". When every
// attempt fails, writes "<path>: <reason>" to the run's sink and returns
// false. The reason is that of the first attempt that found something at
// its name and could not open it; when every attempt found nothing, that
// of the last attempt. `reason` gets it (0 when the file opened).
bool open_data_file(run_context& run, const char* path, input_file& file, int& reason);

// One attempt to open `path` for reading (open_for_reading), told to the
// run's observer, if it has one, as an attempt at a data file or, with
// `ini`, at "tavrin.ini". Returns 0 with `file` open, else the reason.
int open_attempted(run_context& run, const char* path, attempt_place place, bool ini, input_file& file);
