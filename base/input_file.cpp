/*
 * Turns away directories as a descriptor is taken, and builds full-length reads from the partial
 * ones of read_available.
 */
#include "base/input_file.h"

#include <cerrno>
#include <sys/stat.h>

bool found_nothing(int error) { return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG; }

bool is_regular_file(input_file file) {
    struct stat st;
    return fstat(file.descriptor, &st) == 0 && S_ISREG(st.st_mode);
}

bool opened_as_regular(input_file file) { return S_ISREG(file.mode); }

int take_unless_directory(int descriptor, input_file& file) {
    file.descriptor = descriptor;
    struct stat st;
    // A descriptor that fstat cannot describe is still accepted; a fresh file's mode then stays 0,
    // which is not regular.
    if (fstat(descriptor, &st) != 0) return 0;
    if (S_ISDIR(st.st_mode)) {
        close_input(file);
        return EISDIR;
    }
    file.mode = static_cast<unsigned>(st.st_mode);
    return 0;
}

int read_up_to(input_file file, void* bytes, size_t size, size_t& got) {
    char* at = static_cast<char*>(bytes);
    got = 0;
    // A short count is not the end: when 3 of 8 bytes come, the next call asks for 5.
    while (got < size) {
        size_t n;
        int error = read_available(file, at + got, size - got, n);
        if (error != 0) return error;
        if (n == 0) break;
        got += n;
    }
    return 0;
}
