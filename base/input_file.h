// Files opened for reading: the data files and "tavrin.ini". A name is tried
// as written, then by its DOS name (base/name_case.h); a directory is not a
// file. Reads are unbuffered, so each asks the system for the bytes wanted
// and no byte past a file's layout is ever taken from it. Each system's own
// half is in input_file_posix.cpp or input_file_win32.cpp.
#pragma once

#include <cstddef>

#include "base/name_case.h"

struct input_file {
    int descriptor = -1;  // the system's descriptor; -1 when no file is open
    unsigned mode = 0;    // its type and permissions as its opening found them (st_mode), or 0
};

// Opens `name` for reading. Where the file system tells case apart, a name
// that does not exist as written is walked component by component, a
// backslash separating components as "/" does (DOS takes both): a
// component is kept when its directory has an entry of that name (a dangling
// link included), else it is matched without case in its directory's
// listing; ".", ".." and empty components stay. The last component is
// opened by name from its directory, a trailing separator kept, so it gets
// the reason the name written in its case gets. A component with no match,
// or a file where a directory should be, makes the attempt fail with ENOENT;
// any other failure on the way (EACCES, ELOOP, EMFILE, ...) ends the walk
// with its own reason. Returns 0 with `file` open, else the error number
// (EISDIR for a directory).
int open_for_reading(const char* name, name_cache& names, input_file& file);

// Whether an error of open_for_reading says that nothing is at the name
// (ENOENT, ENOTDIR, ENAMETOOLONG), as opposed to something that is there
// and cannot be opened.
bool found_nothing(int error);

// Reads until `size` bytes have come or the file ends, setting `got` to how
// many came. Returns 0, or the error number of a read that failed (EIO,
// EISDIR, ...): then `got` is what came before it.
int read_up_to(input_file file, void* bytes, size_t size, size_t& got);

// One read of what the file has now, at most `size` bytes: on a pipe or a
// terminal it waits only while nothing is there. Returns 0 with `got` set
// (0 at the end of the file), or the error number of the read that failed
// (then `got` is 0): a failure is never taken for the end of the file.
int read_available(input_file file, char* buffer, size_t size, size_t& got);

// Whether the open file is a regular file, whose end is where its size
// says: a pipe's or a terminal's comes only when its writer ends it.
bool is_regular_file(input_file file);

// Whether a file opened by open_for_reading was a regular one when it was
// opened: is_regular_file without asking the system again.
bool opened_as_regular(input_file file);

// Whether bytes of a file that is not a regular one (a pipe, a device, a
// terminal) are there to be read now, without waiting: a pipe with bytes
// in it, a device that always has them (/dev/zero). False when a read
// would wait or find the end, and for a regular file.
bool bytes_waiting(input_file file);

// Closes the file if one is open. Files are only read, so closing one
// cannot lose anything.
void close_input(input_file& file);

// For the systems' halves (input_file_posix.cpp, input_file_win32.cpp):
// takes the open `descriptor` as `file`, unless it is a directory, which is
// not a file: then it is closed and the result is EISDIR. The same look at
// the file is kept (`file.mode`) for opened_as_regular.
int take_unless_directory(int descriptor, input_file& file);
