// The standard streams' POSIX half: Linux, the other POSIX systems and the
// web page's WebAssembly.
#include "base/standard_stream.h"

#include <cerrno>
#include <unistd.h>

int write_standard_stream(standard_stream stream, const char* bytes, size_t count) {
    int fd = static_cast<int>(stream);
    while (count > 0) {
        ssize_t n = write(fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // No byte taken and no reason: a device that takes no more.
        if (n == 0) return ENOSPC;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return 0;
}
