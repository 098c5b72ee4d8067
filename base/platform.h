// What differs between the systems tavrin runs on: which bytes separate the
// components of a path, where the running program file lies, the longest
// name the system opens, and how the two output streams are set up. Files
// are opened and read in base/input_file.h.
#pragma once

#include <climits>
#include <cstddef>

// The longest name the system opens: PATH_MAX on POSIX systems; on Windows
// the 32,767 characters of its long paths, whatever PATH_MAX says. A longer
// name is refused as the system refuses it, with ENAMETOOLONG.
#if defined(_WIN32)
constexpr size_t longest_name = 32768;
#elif defined(PATH_MAX)
constexpr size_t longest_name = PATH_MAX;
#else
constexpr size_t longest_name = 4096;
#endif

// "/" everywhere; on Windows also "\", which its paths carry.
bool is_path_separator(char c);

// Where the last separator of `path` stands, or null when it has none.
const char* last_separator(const char* path);

// The directory of the running program file as the system names it (links
// resolved), with its trailing separator, into `dir`. Returns its length,
// or 0 where the system cannot tell or `size` cannot hold it.
size_t running_program_directory(char* dir, size_t size);

// Standard output and standard error carry every byte as written (binary
// mode on Windows), and a write that fails for a gone reader (SIGPIPE) or a
// file-size limit (SIGXFSZ) fails as a write instead of ending the run.
void prepare_output_streams();
