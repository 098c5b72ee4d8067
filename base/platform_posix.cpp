// The platform's POSIX half: Linux, the other POSIX systems and the web
// page's WebAssembly.
#include "base/platform.h"

#include <csignal>
#include <unistd.h>

size_t running_program_file(char* path, size_t size) {
#if defined(__linux__)
    ssize_t n = readlink("/proc/self/exe", path, size);
    if (n <= 0 || static_cast<size_t>(n) >= size) return 0;
    path[n] = '\0';
    return static_cast<size_t>(n);
#else
    // Other systems name the running program file in ways of their own, or
    // not at all; without one, only the program path tells.
    (void)path;
    (void)size;
    return 0;
#endif
}

void prepare_output_streams() {
    // Neither call can fail for these arguments.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}
