// The standard streams' POSIX half: Linux, the other POSIX systems and the
// web page's WebAssembly.
#include "base/standard_stream.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// A stream that would block (left non-blocking by whoever started the
// program, its reader slow to take the bytes) is waited on until it takes
// bytes again, as a blocking stream's write waits. True once it is worth
// trying the write again: room, or a state (hung up, in error) that the
// write itself will name.
bool wait_for_room(int fd) {
    pollfd stream{fd, POLLOUT, 0};
    for (;;) {
        if (poll(&stream, 1, -1) >= 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace

int write_standard_stream(standard_stream stream, const char* bytes, size_t count) {
    int fd = static_cast<int>(stream);
    while (count > 0) {
        ssize_t n = write(fd, bytes, count);
        if (n < 0) {
            int error = errno;
            if (error == EINTR) continue;
            if ((error == EAGAIN || error == EWOULDBLOCK) && wait_for_room(fd)) continue;
            return error;
        }
        // No byte taken and no reason: a device that takes no more.
        if (n == 0) return ENOSPC;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return 0;
}
