// Data file lookup: every file of the simulation (lap records, setups) is
// opened here, under the path as given, then under the simulation's own
// folder "c:/f1gp/". Where the file system tells case apart, a name that
// does not exist as written is matched without regard to case, as DOS
// matches it.
#pragma once

#include <cstdio>

// Opens `name` for binary reading, unbuffered, so that a read asks the
// system for exactly the bytes wanted. A directory is not a readable file:
// it is refused with EISDIR. A name with a missing component is matched
// again without regard to case before the attempt counts as failed.
// Returns null with errno set on failure.
FILE* open_file_for_reading(const char* name);

// Opens a data file: the path first, then behind "c:/f1gp/". When every
// attempt fails, writes "<path>: <reason>" to standard error and returns
// null. The reason is that of the first attempt that found something at
// its name and could not open it; when every attempt found nothing, that
// of the last attempt.
FILE* open_data_file(const char* path);
