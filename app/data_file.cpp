#include "app/data_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "base/name_case.h"
#include "base/platform.h"
#include "base/text_out.h"

namespace {

// The simulation's own folder, put in front of a path by plain
// concatenation.
constexpr char data_dir[] = "c:/f1gp/";

FILE* open_as_written(const char* name) {
    FILE* f = std::fopen(name, "rb");
    if (f == nullptr) return nullptr;
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        errno = EISDIR;
        return nullptr;
    }
    // Each loader reads its file in one request, and tavrin.ini is read as
    // its bytes arrive; no stdio buffer is needed, and none lets a read go
    // past the layout. On a freshly opened stream this cannot fail.
    std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

// Whether a failure says that nothing was found at the name; any other
// reason tells of something there that could not be opened.
bool found_nothing(int error) { return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG; }

}  // namespace

FILE* open_file_for_reading(const char* name) {
    FILE* f = open_as_written(name);
#if !defined(_WIN32)
    if (f == nullptr && errno == ENOENT) {
        char matched[longest_name];
        if (!match_name_ignoring_case(name, matched, sizeof matched)) {
            errno = ENOENT;
            return nullptr;
        }
        f = open_as_written(matched);
    }
#endif
    return f;
}

FILE* open_data_file(const char* path) {
    FILE* f = open_file_for_reading(path);
    if (f != nullptr) return f;
    int reason = errno;
    bool told = !found_nothing(reason);

    // The joined name is tried whole. One that the system's path limit
    // cannot hold gets the system's own answer to such a name.
    size_t dir_length = sizeof data_dir - 1;
    size_t path_length = std::strlen(path);
    char joined[longest_name];
    if (dir_length + path_length >= sizeof joined) {
        errno = ENAMETOOLONG;
    } else {
        std::memcpy(joined, data_dir, dir_length);
        std::memcpy(joined + dir_length, path, path_length + 1);
        f = open_file_for_reading(joined);
        if (f != nullptr) return f;
    }
    if (!told) reason = errno;

    put_message(std_err, path, ": ", std::strerror(reason));
    return nullptr;
}
