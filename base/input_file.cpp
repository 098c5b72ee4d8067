#include "base/input_file.h"

#include <cerrno>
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

size_t read_available(input_file file, char* buffer, size_t size) {
    unsigned wanted = size < 0x40000000u ? static_cast<unsigned>(size) : 0x40000000u;
    int n = _read(file.descriptor, buffer, wanted);
    return n > 0 ? static_cast<size_t>(n) : 0;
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
    int dir = AT_FDCWD;
    char* p = path;
    size_t traced = 0;
    if (*p == '/') {
        trace_name(names, traced, "/");
        dir = open("/", walk_flags);
        if (dir < 0) return errno;
        ++p;
    }
    // Every component so far exists as written: the name up to here is the
    // one the system was asked for.
    bool as_written = true;
    int result;
    for (;;) {
        char* end = std::strchr(p, '/');
        if (end != nullptr) *end = '\0';
        if (end != nullptr && *p == '\0') {
            p = end + 1;
            continue;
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
            }
        }
        trace_name(names, traced, entry);
        if (end == nullptr) {
            result = open_in(dir, *entry != '\0' ? entry : ".", file);
            break;
        }
        trace_name(names, traced, "/");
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

size_t read_available(input_file file, char* buffer, size_t size) {
    for (;;) {
        ssize_t n = read(file.descriptor, buffer, size);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) return 0;
    }
}

#endif

size_t read_up_to(input_file file, void* bytes, size_t size) {
    char* at = static_cast<char*>(bytes);
    size_t got = 0;
    while (got < size) {
        size_t n = read_available(file, at + got, size - got);
        if (n == 0) break;
        got += n;
    }
    return got;
}
