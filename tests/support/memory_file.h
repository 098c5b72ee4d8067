// A file over bytes in memory, for driving the "tavrin.ini" reader as the
// program drives it: read-only, by descriptor, unbuffered.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "base/input_file.h"

// An in-memory file that holds `size` bytes, open for reading at its first
// byte. It goes when it is closed.
inline input_file open_bytes(const void* bytes, size_t size) {
    int fd = memfd_create("tavrin-test-bytes", 0);
    if (fd < 0) std::abort();
    const char* p = static_cast<const char*>(bytes);
    for (size_t done = 0; done < size;) {
        ssize_t n = write(fd, p + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    if (lseek(fd, 0, SEEK_SET) != 0) std::abort();
    return input_file{fd};
}

class memory_file {
public:
    explicit memory_file(const std::string& bytes) : file_(open_bytes(bytes.data(), bytes.size())) {}
    ~memory_file() { close_input(file_); }
    memory_file(const memory_file&) = delete;
    memory_file& operator=(const memory_file&) = delete;
    input_file get() const { return file_; }

private:
    input_file file_;
};
