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
