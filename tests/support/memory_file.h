// Streams over bytes in memory, for driving the decoders and the
// "tavrin.ini" reader as the program drives them: read-only, unbuffered,
// and with a file descriptor, since the reader takes bytes as they arrive.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// An unbuffered stream over an in-memory file that holds `bytes`, at its
// first byte. The file goes when the stream is closed.
inline FILE* open_bytes(const void* bytes, size_t size) {
    int fd = memfd_create("tavrin-test-bytes", 0);
    if (fd < 0) std::abort();
    const char* p = static_cast<const char*>(bytes);
    for (size_t done = 0; done < size;) {
        ssize_t n = write(fd, p + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    if (lseek(fd, 0, SEEK_SET) != 0) std::abort();
    FILE* f = fdopen(fd, "rb");
    if (f == nullptr) std::abort();
    std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

class memory_file {
public:
    explicit memory_file(const std::string& bytes) : f_(open_bytes(bytes.data(), bytes.size())) {}
    ~memory_file() { std::fclose(f_); }
    memory_file(const memory_file&) = delete;
    memory_file& operator=(const memory_file&) = delete;
    FILE* get() const { return f_; }
    // Where the reads left the stream.
    long position() const { return std::ftell(f_); }

private:
    FILE* f_;
};
