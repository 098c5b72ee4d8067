/*
 * Cuts paths at their last separator to find the program's directory.
 */
#include "base/platform.h"

const char* last_separator(const char* path) {
    const char* last = nullptr;
    for (const char* p = path; *p != '\0'; ++p) {
        if (is_path_separator(*p)) last = p;
    }
    return last;
}

size_t running_program_directory(char* dir, size_t size) {
    size_t length = running_program_file(dir, size);
    if (length == 0) return 0;
    const char* slash = last_separator(dir);
    // dir keeps the file's name past the returned length: "/opt/tavrin" gives 5.
    return slash != nullptr ? static_cast<size_t>(slash - dir) + 1 : 0;
}
