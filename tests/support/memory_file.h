// A read-only stream over bytes in memory, for driving the loaders.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

class memory_file {
public:
    explicit memory_file(const std::string& bytes) : bytes_(bytes) {
        // fmemopen refuses a zero-sized buffer on some C libraries; an empty
        // file is a one-byte buffer read as if it ended at once.
        f_ = bytes_.empty() ? std::fopen("/dev/null", "rb")
                            : fmemopen(bytes_.data(), bytes_.size(), "rb");
        if (f_ == nullptr) std::abort();
    }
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
