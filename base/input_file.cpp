#include "base/input_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#include "base/platform.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

bool found_nothing(int error) { return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG; }

void close_input(input_file& file) {
    if (file.descriptor < 0) return;
#if defined(_WIN32)
    _close(file.descriptor);
#else
    close(file.descriptor);
#endif
    file.descriptor = -1;
}

bool is_regular_file(input_file file) {
    struct stat st;
    return fstat(file.descriptor, &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// Takes the open `fd` as `file`, unless it is a directory, which is not a
// file: then it is closed and the result is EISDIR.
int take_unless_directory(int fd, input_file& file) {
    file.descriptor = fd;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close_input(file);
        return EISDIR;
    }
    return 0;
}

}  // namespace

#if defined(_WIN32)

int open_for_reading(const char* name, name_cache&, input_file& file) {
    int fd = _open(name, _O_RDONLY | _O_BINARY);
    if (fd < 0) return errno;
    return take_unless_directory(fd, file);
}

int read_available(input_file file, char* buffer, size_t size, size_t& got) {
    unsigned wanted = size < 0x40000000u ? static_cast<unsigned>(size) : 0x40000000u;
    int n = _read(file.descriptor, buffer, wanted);
    got = n > 0 ? static_cast<size_t>(n) : 0;
    return n < 0 ? errno : 0;
}

#else

namespace {

// How the walk holds the directories it passes: on Linux without opening
// them (O_PATH), so a directory that can be searched but not listed (mode
// 0711) can be passed; elsewhere opened for reading.
#if defined(__linux__)
constexpr int walk_flags = O_PATH | O_DIRECTORY;
#else
constexpr int walk_flags = O_RDONLY | O_DIRECTORY;
#endif

int open_in(int dir, const char* name, input_file& file) {
    int fd = openat(dir, name, O_RDONLY);
    if (fd < 0) return errno;
    return take_unless_directory(fd, file);
}

bool stays_as_written(const char* component) {
    return component[0] == '\0' || std::strcmp(component, ".") == 0 || std::strcmp(component, "..") == 0;
}

// DOS separates components by a backslash as by "/".
bool is_separator(char c) { return c == '/' || c == '\\'; }

bool only_separators(const char* p) {
    while (is_separator(*p)) ++p;
    return *p == '\0';
}

// Opens the entry `entry` of `dir` with a "/" after it, as the system opens
// a name that ends in a separator: from its directory, so that a directory
// that can be read but not searched is a directory, not one that denies
// permission.
int open_with_separator(int dir, const char* entry, input_file& file) {
    char name[NAME_MAX + 2];
    size_t length = std::strlen(entry);
    if (length > NAME_MAX) return ENAMETOOLONG;
    std::memcpy(name, entry, length);
    name[length] = '/';
    name[length + 1] = '\0';
    return open_in(dir, name, file);
}

// Adds `part` to the name that the cache's observer is shown, if it has one.
void trace_name(name_cache& names, size_t& traced, const char* part) {
    if (names.matched == nullptr) return;
    size_t n = std::strlen(part);
    if (n > names.matched_size - 1 - traced) n = names.matched_size - 1 - traced;
    std::memcpy(names.matched + traced, part, n);
    traced += n;
    names.matched[traced] = '\0';
}

// The walk over `path`'s components, which it cuts at its separators. Each
// step works from the descriptor of the directory before it, so a name of
// n components costs n steps.
int open_by_dos_name(char* path, name_cache& names, input_file& file) {
    // Every component so far exists as written, and every separator so far
    // is a "/": the name up to here is the one the system was asked for.
    bool as_written = true;
    int dir = AT_FDCWD;
    char* p = path;
    size_t traced = 0;
    if (is_separator(*p)) {
        as_written = *p == '/';
        trace_name(names, traced, "/");
        dir = open("/", walk_flags);
        if (dir < 0) return errno;
        ++p;
    }
    int result;
    for (;;) {
        char* end = std::strpbrk(p, "/\\");
        if (end != nullptr) {
            if (*end == '\\') as_written = false;
            *end = '\0';
            if (*p == '\0') {
                p = end + 1;
                continue;
            }
        }
        const char* entry = p;
        bool is_dir = true;  // unless the entry is known to be something else
        if (!stays_as_written(p)) {
            struct stat st;
            if (fstatat(dir, p, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                is_dir = S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode);
            } else if (!found_nothing(errno)) {
                result = errno;
                break;
            } else {
                as_written = false;
                int error = find_ignoring_case(names, dir, p, entry);
                if (error != 0) {
                    result = found_nothing(error) ? ENOENT : error;
                    break;
                }
                names.case_matched = true;
            }
        }
        trace_name(names, traced, entry);
        if (end == nullptr) {
            result = open_in(dir, *entry != '\0' ? entry : ".", file);
            break;
        }
        trace_name(names, traced, "/");
        if (is_dir && only_separators(end + 1)) {
            result = open_with_separator(dir, entry, file);
            if (result == ENOTDIR && !as_written) result = ENOENT;
            break;
        }
        int next = is_dir ? openat(dir, entry, walk_flags) : -1;
        if (next < 0) {
            int error = is_dir ? errno : ENOTDIR;
            // A file where a directory should be, in a name that exists as
            // written up to it, is what the system calls "Not a directory";
            // the in-memory file system of the web page answers ENOENT for
            // such a name, and this gives its attempt the system's reason.
            if (error == ENOTDIR && as_written) {
                result = ENOTDIR;
            } else {
                result = found_nothing(error) ? ENOENT : error;
            }
            break;
        }
        if (dir != AT_FDCWD) close(dir);
        dir = next;
        p = end + 1;
    }
    if (dir != AT_FDCWD) close(dir);
    if (result != 0 && names.matched != nullptr) names.matched[0] = '\0';
    return result;
}

}  // namespace

int open_for_reading(const char* name, name_cache& names, input_file& file) {
    int error = open_in(AT_FDCWD, name, file);
    // The empty name names nothing, in any case.
    if (error != ENOENT || name[0] == '\0') return error;
    // The walk cuts the name at its separators, so it works on a copy. The
    // name fits: a longer one failed with ENAMETOOLONG.
    char path[longest_name];
    size_t length = std::strlen(name);
    if (length >= sizeof path) return ENAMETOOLONG;
    std::memcpy(path, name, length + 1);
    return open_by_dos_name(path, names, file);
}

int read_available(input_file file, char* buffer, size_t size, size_t& got) {
    got = 0;
    for (;;) {
        ssize_t n = read(file.descriptor, buffer, size);
        if (n >= 0) {
            got = static_cast<size_t>(n);
            return 0;
        }
        if (errno != EINTR) return errno;
    }
}

#endif

int read_up_to(input_file file, void* bytes, size_t size, size_t& got) {
    char* at = static_cast<char*>(bytes);
    got = 0;
    while (got < size) {
        size_t n;
        int error = read_available(file, at + got, size - got, n);
        if (error != 0) return error;
        if (n == 0) break;
        got += n;
    }
    return 0;
}
