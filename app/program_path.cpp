/*
 * Takes the program path from the argument vector and splits it at its last separator into a name
 * for messages and a directory.
 */
#include "app/program_path.h"

#include <cstring>

#include "base/platform.h"

const char* program_path_of(int argc, char* const* argv) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr || argv[0][0] == '\0') return "tavrin";
    return argv[0];
}

const char* program_basename(const char* path) {
    const char* slash = last_separator(path);
    return slash ? slash + 1 : path;
}

size_t program_directory(const char* program_path, char* dir, size_t size) {
    const char* slash = last_separator(program_path);
    if (slash == nullptr) return running_program_directory(dir, size);
    size_t n = static_cast<size_t>(slash - program_path) + 1;
    // No zero byte is added to the copy, and a `dir` of exactly n bytes is refused.
    if (n >= size) return 0;
    std::memcpy(dir, program_path, n);
    return n;
}
