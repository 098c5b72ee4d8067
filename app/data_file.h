// Data file lookup: every file of the simulation (lap records, setups) is
// read here, under the path as given, then under the simulation's own
// folder "c:/f1gp/", each name as written or by its DOS name.
#pragma once

#include <cstddef>

#include "app/run_context.h"
#include "base/input_file.h"

// The simulation's own folder, put in front of a path by plain
// concatenation.
inline constexpr char data_folder[] = "c:/f1gp/";

// A data file's bytes: at most `size`, its layout's, read into `bytes`.
struct data_bytes {
    unsigned char* bytes;
    size_t size;
    size_t got = 0;       // bytes read
    bool longer = false;  // observed: the file holds bytes past `size`
};

// Reads a data file into `data`: the path first, then behind "c:/f1gp/".
// An attempt fails when its file cannot be opened or a read of it fails;
// then nothing it gave counts and the next attempt is made. When every
// attempt fails, writes "<path>: <reason>" to the run's sink and returns
// false. The reason is that of the first attempt that found something at
// its name and could not open or read it; when every attempt found
// nothing, that of the last attempt. `observed` says whether the run has
// an observer: then each attempt is told to it, and `seen` is told
// whether the file was read, the reason, the bytes and whether the file
// holds more than `size`; without one `seen` is left alone.
template <bool observed>
bool read_data_file(run_context& run, const char* path, data_bytes& data, file_outcome& seen);

// One attempt to open `path` for reading (open_for_reading), told to the
// run's observer, if it has one, as an attempt at "tavrin.ini". Returns 0
// with `file` open, else the reason.
int open_attempted(run_context& run, const char* path, attempt_place place, input_file& file);
