#include "base/own_console.h"

namespace {

// `screen` grown along one direction (the columns or the rows, named by
// the members that hold them) to at least `cells`: the buffer to all of
// them, the window to as many as the display holds, never smaller than it
// was; its first cell kept unless the buffer ends before its last.
template <int console_screen::*buffer, int console_screen::*first, int console_screen::*last,
          int console_screen::*largest>
console_screen grown(const console_screen& screen, int cells) {
    console_screen big = screen;
    if (big.*buffer < cells) big.*buffer = cells;
    int size = screen.*last - screen.*first + 1;
    // A display whose largest window is unknown is tried at the full size;
    // the system refuses a window it cannot show.
    int fits = screen.*largest > 0 && screen.*largest < cells ? screen.*largest : cells;
    if (size < fits) size = fits;
    if (size > big.*buffer) size = big.*buffer;
    if (big.*first + size > big.*buffer) big.*first = big.*buffer - size;
    big.*last = big.*first + size - 1;
    return big;
}

// Makes the console's screen `want` where it differs from `now`. Both only
// grow, so the buffer goes first: a window may not pass its buffer. A
// change that fails leaves that part as it was; the run goes on.
void change_screen(const console_calls& calls, const console_screen& now, const console_screen& want) {
    if (want.buffer_columns != now.buffer_columns || want.buffer_rows != now.buffer_rows)
        calls.set_buffer(want.buffer_columns, want.buffer_rows);
    if (want.window_left != now.window_left || want.window_right != now.window_right ||
        want.window_top != now.window_top || want.window_bottom != now.window_bottom)
        calls.set_window(want.window_left, want.window_top, want.window_right, want.window_bottom);
}

// The stream watch: before the bytes go out, the console is widened for
// the longest line among them (counted on from the line already begun).
void widen_for_lines(write_watch& self, const char* bytes, size_t count) {
    auto& watch = static_cast<own_console::stream_watch&>(self);
    int column = watch.column, longest = 0;
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            column = 0;
        } else if (++column > longest) {
            longest = column;
        }
    }
    watch.column = column;
    own_console& console = *watch.console;
    int wanted = columns_for_line(longest, console.largest_columns);
    if (wanted <= console.columns) return;
    // Tried once for each width: a console that refuses is not asked again.
    console.columns = wanted;
    console_screen screen;
    if (console.calls->read_screen(screen)) change_screen(*console.calls, screen, widened_screen(screen, wanted));
}

}  // namespace

bool console_is_own(const console_calls& calls) {
    if (calls.process_count() != 1) return false;
    for (int stream = 0; stream < 3; ++stream) {
        if (!calls.is_console(stream)) return false;
    }
    return true;
}

console_screen widened_screen(const console_screen& screen, int columns) {
    using s = console_screen;
    return grown<&s::buffer_columns, &s::window_left, &s::window_right, &s::largest_columns>(screen, columns);
}

console_screen heightened_screen(const console_screen& screen, int rows) {
    using s = console_screen;
    return grown<&s::buffer_rows, &s::window_top, &s::window_bottom, &s::largest_rows>(screen, rows);
}

console_screen screen_for_the_wait(const console_screen& screen, int first_row) {
    console_screen shown = heightened_screen(screen, screen.cursor_row - first_row + 1);
    if (first_row >= 0 && first_row < shown.window_top) {
        shown.window_bottom -= shown.window_top - first_row;
        shown.window_top = first_row;
    }
    return shown;
}

int columns_for_line(int longest, int largest) {
    int most = largest > own_console_columns ? largest : own_console_columns;
    int wanted = longest + 1;
    return largest > 0 && wanted > most ? most : wanted;
}

bool key_only_modifies(unsigned key) {
    // Windows' virtual-key codes: Shift, Ctrl, Alt; Caps Lock; the left and
    // right Windows keys; Num Lock, Scroll Lock; left and right Shift, Ctrl
    // and Alt.
    static constexpr unsigned modifiers[] = {0x10, 0x11, 0x12, 0x14, 0x5B, 0x5C,
                                             0x90, 0x91, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
    for (unsigned m : modifiers) {
        if (key == m) return true;
    }
    return false;
}

void prepare_own_console(own_console& console, const console_calls& calls, text_out& out, text_out& err) {
    if (!console_is_own(calls)) return;
    // The console goes with the process, so nothing here is put back.
    console.calls = &calls;
    console_screen screen;
    if (calls.read_screen(screen)) {
        console_screen grown = heightened_screen(widened_screen(screen, own_console_columns), own_console_rows);
        change_screen(calls, screen, grown);
        console.first_row = screen.cursor_row;
        console.columns = grown.buffer_columns;
        console.largest_columns = screen.largest_columns;
    } else {
        // Unknown: no line is worth a try of its own.
        console.columns = 1 << 15;
    }
    calls.set_output_code_page(own_console_code_page);
    text_out* streams[2] = {&out, &err};
    for (int i = 0; i < 2; ++i) {
        console.watches[i] = {{widen_for_lines}, &console, 0};
        console.streams[i] = streams[i];
        streams[i]->watch = &console.watches[i];
    }
}

void ask_for_a_key(own_console& console, text_out& err) {
    // On a line of its own after an empty one: apart from the messages,
    // and below the page end (form feed) that closes the report.
    put_line_end(err);
    put_text(err, "Press any key to close this window.");
    put_line_end(err);
    flush_out(err);
    for (text_out* stream : console.streams) {
        if (stream != nullptr) stream->watch = nullptr;
    }
    const console_calls& calls = *console.calls;
    // Written text moves the window to the cursor; now it shows the run
    // from its first line, as far as the display holds.
    console_screen screen;
    if (calls.read_screen(screen)) change_screen(calls, screen, screen_for_the_wait(screen, console.first_row));
    // Keys pressed before the question was asked do not answer it.
    calls.discard_input();
    unsigned key;
    while (calls.next_key(key) && key_only_modifies(key)) {
    }
}
