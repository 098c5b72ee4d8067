// Data file lookup: every file of the simulation (lap records, setups) is
// read here, under the path as given, then under the simulation's own
// folder "c:/f1gp/", each name as written or by its DOS name.
#pragma once

#include <cstddef>

#include "base/input_file.h"

// Reads at most `size` bytes of a data file into `bytes`, setting `got`:
// the path first, then behind "c:/f1gp/". An attempt fails when its file
// cannot be opened or a read of it fails; then nothing it gave counts and
// the next attempt is made. When every attempt fails, writes "<path>:
// <reason>" to standard error and returns false. The reason is that of the
// first attempt that found something at its name and could not open or
// read it; when every attempt found nothing, that of the last attempt.
bool read_data_file(const char* path, name_cache& names, unsigned char* bytes, size_t size, size_t& got);
