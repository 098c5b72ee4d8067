// The program path: the first word of the argument vector. It starts the
// program's own messages, and its directory is a place to find "tavrin.ini".
#pragma once

#include <cstddef>

// argv[0], or "tavrin" when the argument vector is empty or its first word
// is missing or empty (Linux hands a program started with no words a
// single empty one).
const char* program_path_of(int argc, char* const* argv);

// The part of the path after its last directory separator ("/", and on
// Windows also "\\"), or the whole path without one.
const char* program_basename(const char* path);

// The program's directory, with its trailing separator, into `dir`: the
// directory part of the program path as it was given (a link in it is not
// resolved), or, when the path has none (the program was found through
// PATH, which is not read), the directory the system names for the running
// program file. Returns its length, or 0 when neither can be had or `size`
// cannot hold it.
size_t program_directory(const char* program_path, char* dir, size_t size);
