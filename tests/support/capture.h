// Collects what a piece of the program writes to a text_out.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "report/text_out.h"

template <typename F>
std::string capture(F&& write) {
    char* data = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&data, &size);
    if (f == nullptr) std::abort();
    auto out = std::make_unique<text_out>();
    out->stream = f;
    out->length = 0;
    write(*out);
    flush_out(*out);
    std::fclose(f);
    std::string result(data, size);
    std::free(data);
    return result;
}
