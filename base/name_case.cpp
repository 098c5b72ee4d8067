#include "base/name_case.h"

#if !defined(_WIN32)

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_without_case(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Puts the entry of directory `dir` that matches `component` (of `length`
// bytes) without regard to case at out + at, which has room for it; false
// when none does.
bool match_component(const char* dir, const char* component, size_t length, char* out, size_t at) {
    DIR* d = opendir(dir);
    if (d == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(d)) {
        const char* entry_name = entry->d_name;
        if (std::strlen(entry_name) != length || !same_without_case(entry_name, component, length)) continue;
        if (found && std::strcmp(entry_name, out + at) >= 0) continue;
        std::memcpy(out + at, entry_name, length + 1);
        found = true;
    }
    closedir(d);
    return found;
}

}  // namespace

bool match_name_ignoring_case(const char* name, char* out, size_t size) {
    size_t at = 0;  // bytes of out that are settled
    const char* p = name;
    if (*p == '/') {
        if (size < 2) return false;
        out[at++] = '/';
        ++p;
    }
    for (;;) {
        const char* end = std::strchr(p, '/');
        size_t length = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
        if (at + length + 1 > size) return false;
        std::memcpy(out + at, p, length);
        out[at + length] = '\0';
        bool as_is = length == 0 || (length == 1 && p[0] == '.') || (length == 2 && p[0] == '.' && p[1] == '.');
        struct stat st;
        if (!as_is && stat(out, &st) != 0) {
            // Its directory is what is settled, or "." for the first
            // component of a relative name.
            out[at] = '\0';
            if (!match_component(at == 0 ? "." : out, p, length, out, at)) return false;
        }
        at += length;
        if (end == nullptr) return true;
        if (at + 2 > size) return false;
        out[at++] = '/';
        out[at] = '\0';
        p = end + 1;
    }
}

#endif
