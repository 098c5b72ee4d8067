// A file whose reads fail once its bytes have been read, for the readers'
// handling of a read error in the middle of a file: the reading end of a TCP
// connection on the loopback whose peer sent the bytes and then reset it
// (the reads give the bytes, then ECONNRESET).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "base/input_file.h"

// Opens such a file holding `bytes`; false when the system gives no
// loopback connection.
inline bool open_failing_after(const std::string& bytes, input_file& file) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int reader = -1, writer = -1;
    bool made = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                listen(listener, 1) == 0 &&
                getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
                (reader = socket(AF_INET, SOCK_STREAM, 0)) >= 0 &&
                connect(reader, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                (writer = accept(listener, nullptr, nullptr)) >= 0;
    close(listener);
    for (size_t done = 0; made && done < bytes.size();) {
        ssize_t n = write(writer, bytes.data() + done, bytes.size() - done);
        made = n > 0;
        if (made) done += static_cast<size_t>(n);
    }
    // Closed at once with no lingering: the peer's next read after the
    // bytes meets the reset.
    linger abort_at_close{1, 0};
    made = made && setsockopt(writer, SOL_SOCKET, SO_LINGER, &abort_at_close, sizeof abort_at_close) == 0;
    if (writer >= 0) close(writer);
    if (!made) {
        if (reader >= 0) close(reader);
        return false;
    }
    file.descriptor = reader;
    return true;
}
