#include "app/data_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

#include "report/text_out.h"

const char* const data_dirs[] = {"c:/f1gp/", nullptr};

FILE* open_file_for_reading(const char* name) {
    FILE* f = std::fopen(name, "rb");
    if (f == nullptr) return nullptr;
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        errno = EISDIR;
        return nullptr;
    }
    // Each loader reads its file in one request; no stdio buffer is needed,
    // and none lets a read go past the layout.
    std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

FILE* open_data_file(const char* path) {
    FILE* f = open_file_for_reading(path);
    if (f != nullptr) return f;

    for (int i = 0; data_dirs[i] != nullptr; ++i) {
        size_t dir_length = std::strlen(data_dirs[i]);
        size_t path_length = std::strlen(path);
        // The joined name is tried whole. One that the system's path limit
        // cannot hold gets the system's own answer to such a name.
        char joined[longest_name];
        if (dir_length + path_length >= sizeof joined) {
            errno = ENAMETOOLONG;
            continue;
        }
        std::memcpy(joined, data_dirs[i], dir_length);
        std::memcpy(joined + dir_length, path, path_length + 1);
        f = open_file_for_reading(joined);
        if (f != nullptr) return f;
    }

    put_message(std_err, path, ": ", std::strerror(errno));
    return nullptr;
}
