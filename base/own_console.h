// The console window that Windows opens for tavrin.exe alone, when a player
// double-clicks it: widened to the report's lines, showing the bytes as DOS
// did (code page 437), and held open after the run until a key is pressed,
// so that the report or its messages do not vanish with the window. A
// console that a command prompt shares, or any standard stream redirected,
// is left as it is: every byte on every stream stays what it was.
#pragma once

#include "base/platform.h"
#include "base/text_out.h"

// The report's lines are 123 characters before their CR LF. A line that
// fills a row leaves the cursor past the row's end, and its line end then
// adds an empty row, so the window is kept two columns wider.
constexpr int own_console_columns = 125;

// The code page of the DOS text the simulation stored (names, teams).
constexpr unsigned own_console_code_page = 437;

// What a run keeps of its console: the calls when the console is its own,
// else null (no console, a shared one, a redirected stream, not Windows).
struct own_console {
    const console_calls* calls;
};

// Whether the console is the program's own: attached to this process
// alone, with standard input, output and error all on it.
bool console_is_own(const console_calls& calls);

// `screen` with the buffer at least `columns` wide and the window widened
// to as many of them as the display holds, never narrower than it was;
// rows, and the window's top and bottom, as they were.
console_screen widened_screen(const console_screen& screen, int columns);

// Whether a key only modifies others or toggles a lock (Shift, Ctrl, Alt,
// the Windows keys, Caps Lock, Num Lock, Scroll Lock): pressed alone, as in
// Alt-Tab away from the window, it is not the key that closes it.
bool key_only_modifies(unsigned key);

// What take_own_console and close_own_console do on a console of the
// program's own; see them.
own_console prepare_own_console(const console_calls& calls);
void ask_for_a_key(const console_calls& calls, text_out& err);

// At the start of the run: takes the console when it is the program's own
// (`calls` may be null), widening it and setting its output code page.
inline own_console take_own_console(const console_calls* calls) {
    return calls != nullptr ? prepare_own_console(*calls) : own_console{nullptr};
}

// At the end of the run, after everything else is written: on the
// program's own console, an empty line and "Press any key to close this
// window." on `err`, and a wait for a key (ask_for_a_key); nothing
// otherwise, nor on a system without console windows. Returns
// `status`, the run's exit status, so that main ends with
// `return close_own_console(console, std_err, status)`.
inline int close_own_console(const own_console& console, text_out& err, int status) {
    if (has_console_windows && console.calls != nullptr) ask_for_a_key(*console.calls, err);
    return status;
}
