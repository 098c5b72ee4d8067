// Collects what a piece of the program writes to a text_out.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/text_out.h"

// A text_out whose stream collects what is written, for checking it
// afterwards.
struct memory_sink {
    char* data = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&data, &size);
    text_out out{file_sink(stream), 0};

    memory_sink() {
        if (stream == nullptr) std::abort();
    }
    ~memory_sink() {
        std::fclose(stream);
        std::free(data);
    }
    memory_sink(const memory_sink&) = delete;
    memory_sink& operator=(const memory_sink&) = delete;
    // Everything written so far.
    std::string text() {
        flush_out(out);
        return std::string(data, size);
    }
};

// What write(out) writes.
template <typename F>
std::string capture(F&& write) {
    auto sink = std::make_unique<memory_sink>();
    write(sink->out);
    return sink->text();
}
