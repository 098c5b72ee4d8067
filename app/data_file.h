// Data file lookup: every file of the simulation (lap records, setups) is
// opened here, under the path as given, then behind each directory of
// data_dirs, the simulation's own folder.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdio>

// Directory prefixes tried in order after the path itself, each joined to
// the path by plain concatenation; a null entry ends the list.
extern const char* const data_dirs[];

// The longest name the system opens: PATH_MAX on POSIX systems; on Windows
// the 32,767 characters of its long paths, whatever PATH_MAX says. A longer
// joined name is refused as the system refuses it, with ENAMETOOLONG.
#if defined(_WIN32)
constexpr size_t longest_name = 32768;
#elif defined(PATH_MAX)
constexpr size_t longest_name = PATH_MAX;
#else
constexpr size_t longest_name = 4096;
#endif

// Opens `name` for binary reading, unbuffered, so that a read asks the
// system for exactly the bytes wanted. A directory is not a readable file:
// it is refused with EISDIR. Returns null with errno set on failure.
FILE* open_file_for_reading(const char* name);

// Opens a data file: the path first, then behind each data directory. When
// every attempt fails, writes "<path>: <reason of the last attempt>" to
// standard error and returns null.
FILE* open_data_file(const char* path);
