#include "base/platform.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

bool is_path_separator(char c) {
#if defined(_WIN32)
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

const char* last_separator(const char* path) {
    const char* last = nullptr;
    for (const char* p = path; *p != '\0'; ++p) {
        if (is_path_separator(*p)) last = p;
    }
    return last;
}

namespace {

// The length of the directory part of the `length` bytes of the path in
// `dir`, up to and including its last separator; 0 without one.
[[maybe_unused]] size_t directory_length(char* dir, size_t length) {
    dir[length] = '\0';
    const char* slash = last_separator(dir);
    return slash != nullptr ? static_cast<size_t>(slash - dir) + 1 : 0;
}

}  // namespace

size_t running_program_directory(char* dir, size_t size) {
#if defined(__linux__)
    ssize_t n = readlink("/proc/self/exe", dir, size);
    if (n <= 0 || static_cast<size_t>(n) >= size) return 0;
    return directory_length(dir, static_cast<size_t>(n));
#elif defined(_WIN32)
    DWORD n = GetModuleFileNameA(nullptr, dir, static_cast<DWORD>(size));
    if (n == 0 || n >= size) return 0;
    return directory_length(dir, n);
#else
    // Other systems name the running program file in ways of their own, or
    // not at all; without one, only the program path tells.
    (void)dir;
    (void)size;
    return 0;
#endif
}

void prepare_output_streams() {
    // Neither call can fail for these arguments.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
#if defined(_WIN32)
    // Every byte as written: CR LF stays CR LF, printer codes pass unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

#if defined(_WIN32)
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
#endif
