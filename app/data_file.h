// Data file lookup: every file of the simulation (lap records, setups) is
// opened here, under the path as given, then behind each directory of
// data_dirs, the simulation's own folder.
#pragma once

#include <cstdio>

// Directory prefixes tried in order after the path itself, each joined to
// the path by plain concatenation; a null entry ends the list.
extern const char* const data_dirs[];

// Opens `name` for binary reading, unbuffered, so that a read asks the
// system for exactly the bytes wanted. A directory is not a readable file:
// it is refused with EISDIR. Returns null with errno set on failure.
FILE* open_file_for_reading(const char* name);

// Opens a data file: the path first, then behind each data directory. When
// every attempt fails, writes "<path>: <reason of the last attempt>" to
// standard error and returns null.
FILE* open_data_file(const char* path);
