// The program path: the first word of the argument vector. It starts the
// program's own messages, and its directory is a place to find "tavrin.ini".
#pragma once

// argv[0], or "tavrin" when the argument vector is empty or its first word
// is missing or empty (Linux hands a program started with no words a
// single empty one).
const char* program_path_of(int argc, char* const* argv);

// The part of the path after its last directory separator ("/", and on
// Windows also "\\"), or the whole path without one.
const char* program_basename(const char* path);

// Where the last directory separator of `path` stands, or null.
const char* last_separator(const char* path);
