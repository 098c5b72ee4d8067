// The platform's Windows half.
#include "base/platform.h"

#include <windows.h>

size_t running_program_file(char* path, size_t size) {
    DWORD n = GetModuleFileNameA(nullptr, path, static_cast<DWORD>(size));
    if (n == 0 || n >= size) return 0;
    path[n] = '\0';
    return n;
}

void prepare_output_streams() {
    // Nothing to do: the two streams are written with WriteFile
    // (base/standard_stream_win32.cpp), which passes every byte as written
    // (CR LF stays CR LF, printer codes unchanged), and Windows has neither
    // SIGPIPE nor SIGXFSZ: a failed write fails as one.
}

namespace {

HANDLE standard_handle(int stream) {
    static constexpr DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    return GetStdHandle(ids[stream]);
}

unsigned win_process_count() {
    // Two slots: only whether there is more than this process matters, and
    // a short list still returns the full count.
    DWORD ids[2];
    return GetConsoleProcessList(ids, 2);
}

bool win_is_console(int stream) {
    DWORD mode;
    return GetConsoleMode(standard_handle(stream), &mode) != 0;
}

bool win_read_screen(console_screen& screen) {
    HANDLE out = standard_handle(1);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info)) return false;
    COORD largest = GetLargestConsoleWindowSize(out);
    screen = {info.dwSize.X,       info.dwSize.Y,        info.srWindow.Left, info.srWindow.Top,
              info.srWindow.Right, info.srWindow.Bottom, largest.X,          largest.Y,
              info.dwCursorPosition.Y};
    return true;
}

bool win_set_buffer(int columns, int rows) {
    COORD size = {static_cast<SHORT>(columns), static_cast<SHORT>(rows)};
    return SetConsoleScreenBufferSize(standard_handle(1), size) != 0;
}

bool win_set_window(int left, int top, int right, int bottom) {
    SMALL_RECT window = {static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
                         static_cast<SHORT>(bottom)};
    return SetConsoleWindowInfo(standard_handle(1), TRUE, &window) != 0;
}

bool win_set_output_code_page(unsigned page) { return SetConsoleOutputCP(page) != 0; }

void win_discard_input() { FlushConsoleInputBuffer(standard_handle(0)); }

bool win_next_key(unsigned& key) {
    HANDLE in = standard_handle(0);
    for (;;) {
        INPUT_RECORD record;
        DWORD count;
        if (!ReadConsoleInputW(in, &record, 1, &count) || count == 0) return false;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
            key = record.Event.KeyEvent.wVirtualKeyCode;
            return true;
        }
    }
}

constexpr console_calls windows_console = {win_process_count,    win_is_console,   win_read_screen,
                                           win_set_buffer,       win_set_window,   win_set_output_code_page,
                                           win_discard_input,    win_next_key};

}  // namespace

const console_calls* system_console() { return &windows_console; }
