#include "app/program_path.h"

#include <cstring>

const char* program_path_of(int argc, char* const* argv) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr || argv[0][0] == '\0') return "tavrin";
    return argv[0];
}

const char* program_basename(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}
