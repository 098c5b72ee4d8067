// What differs between the systems tavrin runs on: which bytes separate the
// components of a path, where the running program file lies, the longest
// name the system opens, how the two output streams are set up, and the
// console window's calls. Files are opened and read in base/input_file.h.
// What every system shares is in platform.cpp; each system's own half in
// platform_posix.cpp or platform_win32.cpp, which the build picks.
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

// What DOS took between a path's components: "/" and "\" alike. The walk
// of a DOS name (base/input_file.h) cuts a name at both.
inline bool is_dos_separator(char c) { return c == '/' || c == '\\'; }

// What the system takes: "/" everywhere; on Windows, as on DOS, "\" too.
inline bool is_path_separator(char c) {
#if defined(_WIN32)
    return is_dos_separator(c);
#else
    return c == '/';
#endif
}

// Where the last separator of `path` stands, or null when it has none.
const char* last_separator(const char* path);

// The running program file as the system names it (links resolved), ended
// by a zero byte, into `path`. Returns its length, or 0 where the system
// cannot tell or `size` cannot hold it.
size_t running_program_file(char* path, size_t size);

// The directory of the running program file as the system names it (links
// resolved), with its trailing separator, into `dir`. Returns its length,
// or 0 where the system cannot tell or `size` cannot hold it.
size_t running_program_directory(char* dir, size_t size);

// Standard output and standard error carry every byte as written (on
// Windows by WriteFile itself, base/standard_stream.h), and a write that fails for a gone reader (SIGPIPE) or a
// file-size limit (SIGXFSZ) fails as a write instead of ending the run.
void prepare_output_streams();

// A console's screen in character cells: its buffer, the part of the buffer
// that the window shows (first and last cells, both inclusive, as Windows
// counts them), the largest window that the display and font allow
// (0 when the system cannot tell), and the buffer row the cursor is on.
struct console_screen {
    int buffer_columns;
    int buffer_rows;
    int window_left;
    int window_top;
    int window_right;
    int window_bottom;
    int largest_columns;
    int largest_rows;
    int cursor_row = 0;
};

// The calls on the console window that base/own_console.h makes, so that
// what it decides from them is tested with fakes. Each reports failure
// as false (or 0) and changes nothing then.
struct console_calls {
    // How many processes the console is attached to; 0 without a console.
    unsigned (*process_count)();
    // Whether standard stream 0, 1 or 2 is the console itself (not a file,
    // a pipe or a device that a command line redirected it to).
    bool (*is_console)(int stream);
    bool (*read_screen)(console_screen& screen);
    bool (*set_buffer)(int columns, int rows);
    bool (*set_window)(int left, int top, int right, int bottom);
    bool (*set_output_code_page)(unsigned page);
    // Drops the keys pressed so far.
    void (*discard_input)();
    // Waits for the next key pressed down and gives its virtual-key code;
    // false when no key can come (the console's input failed).
    bool (*next_key)(unsigned& key);
};

// The system's console calls; null on every system but Windows: elsewhere
// no program gets a console window of its own, and as that is known at
// compile time (has_console_windows), nothing of base/own_console.h is
// called or linked there.
#if defined(_WIN32)
constexpr bool has_console_windows = true;
const console_calls* system_console();
#else
constexpr bool has_console_windows = false;
inline const console_calls* system_console() { return nullptr; }
#endif
