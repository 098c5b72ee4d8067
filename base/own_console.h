// The console window that Windows opens for tavrin.exe alone, when a player
// double-clicks it: grown to show the whole report, showing the bytes as DOS
// did (code page 437), and held open after the run until a key is pressed,
// so that the report or its messages do not vanish with the window. A
// console that a command prompt shares, or any standard stream redirected,
// is left as it is: every byte on every stream stays what it was.
#pragma once

#include "base/platform.h"
#include "base/text_out.h"

// The report's lines are 124 characters before their CR LF with the values
// the simulation saves; 125 with a lap of ten minutes or more or a speed of
// 1000 or more, longer with setup bytes past 99. A line that fills a row
// leaves the cursor past the row's end, and its line end then adds an empty
// row, so the window is kept a column wider than the longest line written:
// 125 columns at first.
constexpr int own_console_columns = 125;

// The rows of the whole report and the question below it: the report's 32
// lines, the page end's (form feed), an empty one, "Press any key...", and
// the row the cursor waits on.
constexpr int own_console_rows = 36;

// The code page of the DOS text the simulation stored (names, teams).
constexpr unsigned own_console_code_page = 437;

// What a run keeps of its console. `calls` is null when the console is not
// its own (no console, a shared one, a redirected stream, not Windows);
// else, until the wait for a key, both of the run's streams watch the
// lines they write, to widen the console before a longer one goes out.
struct own_console {
    struct stream_watch : write_watch {
        own_console* console;
        int column;  // bytes written since the last line end
    };
    const console_calls* calls = nullptr;
    int first_row = 0;        // the buffer row of the run's first line
    int columns = 0;          // the buffer's columns
    int largest_columns = 0;  // the widest window the display holds; 0 unknown
    text_out* streams[2] = {nullptr, nullptr};
    stream_watch watches[2] = {};

    own_console() = default;
    own_console(const own_console&) = delete;
    own_console& operator=(const own_console&) = delete;
};

// Whether the console is the program's own: attached to this process
// alone, with standard input, output and error all on it.
bool console_is_own(const console_calls& calls);

// `screen` with the buffer at least `columns` wide and the window widened
// to as many of them as the display holds, never narrower than it was;
// rows, and the window's top and bottom, as they were.
console_screen widened_screen(const console_screen& screen, int columns);

// `screen` with the buffer at least `rows` tall and the window heightened
// to as many of them as the display holds, never shorter than it was, its
// top kept unless the buffer ends first; columns as they were.
console_screen heightened_screen(const console_screen& screen, int rows);

// The screen to wait on, once the question is written: the window tall
// enough for the rows from `first_row` (the run's first line) to the
// cursor's, as the display holds, and moved up to show `first_row` when
// it is above the window.
console_screen screen_for_the_wait(const console_screen& screen, int first_row);

// The columns for a line of `longest` bytes: one more, but no more than the
// display's widest window (`largest`, 0 when unknown) or own_console_columns,
// whichever is more, so that a long message wraps rather than needs a
// scroll bar.
int columns_for_line(int longest, int largest);

// Whether a key only modifies others or toggles a lock (Shift, Ctrl, Alt,
// the Windows keys, Caps Lock, Num Lock, Scroll Lock): pressed alone, as in
// Alt-Tab away from the window, it is not the key that closes it.
bool key_only_modifies(unsigned key);

// What take_own_console and close_own_console do on a console of the
// program's own; see them.
void prepare_own_console(own_console& console, const console_calls& calls, text_out& out, text_out& err);
void ask_for_a_key(own_console& console, text_out& err);

// At the start of the run: takes the console into `console` when it is the
// program's own (`calls` may be null), growing it to own_console_columns
// and own_console_rows, setting its output code page, and having `out` and
// `err` widen it to the longest line they write.
inline void take_own_console(own_console& console, const console_calls* calls, text_out& out, text_out& err) {
    if (calls != nullptr) prepare_own_console(console, *calls, out, err);
}

// Whether the run's console is its own, where the system has console windows.
inline bool on_own_console(const own_console& console) {
    return has_console_windows && console.calls != nullptr;
}

// At the end of the run, after everything else is written: on the
// program's own console, an empty line and "Press any key to close this
// window." on `err`, the run's first line brought into view, and a wait
// for a key (ask_for_a_key); nothing otherwise, nor on a system without
// console windows. Returns `status`, the run's exit status, so that main
// ends with `return close_own_console(console, std_err, status)`.
inline int close_own_console(own_console& console, text_out& err, int status) {
    if (on_own_console(console)) ask_for_a_key(console, err);
    return status;
}
