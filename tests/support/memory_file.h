// Streams over bytes in memory, for driving the decoders and the
// "tavrin.ini" reader as the program drives them: read-only and unbuffered.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// A stream over `bytes` for the decoders, which read with fread.
inline FILE* open_bytes(const void* bytes, size_t size) {
    // fmemopen refuses a zero-sized buffer on some C libraries; an empty
    // file is /dev/null.
    FILE* f = size ? fmemopen(const_cast<void*>(bytes), size, "rb") : std::fopen("/dev/null", "rb");
    if (f == nullptr) std::abort();
    std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

// A stream over an in-memory file that holds `bytes`, with a file
// descriptor, for the tavrin.ini reader, which reads with read. The file
// goes when the stream is closed.
inline FILE* open_bytes_with_descriptor(const void* bytes, size_t size) {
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
    // The bytes are kept for the stream's life: fmemopen reads them in place.
    explicit memory_file(const std::string& bytes, bool with_descriptor = false)
        : bytes_(bytes),
          f_(with_descriptor ? open_bytes_with_descriptor(bytes_.data(), bytes_.size())
                             : open_bytes(bytes_.data(), bytes_.size())) {}
    ~memory_file() { std::fclose(f_); }
    memory_file(const memory_file&) = delete;
    memory_file& operator=(const memory_file&) = delete;
    FILE* get() const { return f_; }
    // Where the reads left the stream.
    long position() const { return std::ftell(f_); }

private:
    std::string bytes_;
    FILE* f_;
};
