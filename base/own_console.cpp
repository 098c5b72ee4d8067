#include "base/own_console.h"

bool console_is_own(const console_calls& calls) {
    if (calls.process_count() != 1) return false;
    for (int stream = 0; stream < 3; ++stream) {
        if (!calls.is_console(stream)) return false;
    }
    return true;
}

console_screen widened_screen(const console_screen& screen, int columns) {
    console_screen wide = screen;
    if (wide.buffer_columns < columns) wide.buffer_columns = columns;
    int width = screen.window_right - screen.window_left + 1;
    // A display whose largest window is unknown is tried at the full width;
    // the system refuses a window it cannot show.
    int fits = screen.largest_columns > 0 && screen.largest_columns < columns ? screen.largest_columns : columns;
    if (width < fits) width = fits;
    if (width > wide.buffer_columns) width = wide.buffer_columns;
    int left = screen.window_left;
    if (left + width > wide.buffer_columns) left = wide.buffer_columns - width;
    wide.window_left = left;
    wide.window_right = left + width - 1;
    return wide;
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

own_console prepare_own_console(const console_calls& calls) {
    if (!console_is_own(calls)) return {nullptr};
    // The console goes with the process, so nothing here is put back. A
    // change that fails leaves that part as it was; the run goes on.
    console_screen screen;
    if (calls.read_screen(screen)) {
        console_screen wide = widened_screen(screen, own_console_columns);
        // The buffer first: a window may not be wider than its buffer.
        if (wide.buffer_columns != screen.buffer_columns) calls.set_buffer(wide.buffer_columns, wide.buffer_rows);
        if (wide.window_left != screen.window_left || wide.window_right != screen.window_right)
            calls.set_window(wide.window_left, wide.window_top, wide.window_right, wide.window_bottom);
    }
    calls.set_output_code_page(own_console_code_page);
    return {&calls};
}

void ask_for_a_key(const console_calls& calls, text_out& err) {
    // On a line of its own after an empty one: apart from the messages,
    // and below the page end (form feed) that closes the report.
    put_line_end(err);
    put_text(err, "Press any key to close this window.");
    put_line_end(err);
    flush_out(err);
    // Keys pressed before the question was asked do not answer it.
    calls.discard_input();
    unsigned key;
    while (calls.next_key(key) && key_only_modifies(key)) {
    }
}
