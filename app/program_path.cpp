#include "app/program_path.h"

#include <cstring>

const char* program_path_of(int argc, char* const* argv) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr || argv[0][0] == '\0') return "tavrin";
    return argv[0];
}

const char* last_separator(const char* path) {
    const char* slash = std::strrchr(path, '/');
#ifdef _WIN32
    // Windows hands the program its path with "\" between the components.
    const char* backslash = std::strrchr(path, '\\');
    if (backslash != nullptr && (slash == nullptr || backslash > slash)) slash = backslash;
#endif
    return slash;
}

const char* program_basename(const char* path) {
    const char* slash = last_separator(path);
    return slash ? slash + 1 : path;
}
