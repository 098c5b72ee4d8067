// Files opened for reading, the POSIX half: a name that does not exist as
// written is walked as a DOS name, component by component.
#include "base/input_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/platform.h"

bool bytes_waiting(input_file file) {
    if (is_regular_file(file)) return false;
    pollfd source{file.descriptor, POLLIN, 0};
    return poll(&source, 1, 0) == 1 && (source.revents & POLLIN) != 0;
}

void close_input(input_file& file) {
    if (file.descriptor < 0) return;
    close(file.descriptor);
    file.descriptor = -1;
}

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

bool only_separators(const char* p) {
    while (is_dos_separator(*p)) ++p;
    return *p == '\0';
}

// The first separator at or after `p`, or null when none is left.
char* next_separator(char* p) {
    for (; *p != '\0'; ++p) {
        if (is_dos_separator(*p)) return p;
    }
    return nullptr;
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

// A walk over a name's components. Each step works from the descriptor of
// the directory before it, so a name of n components costs n steps.
struct dos_walk {
    name_cache& names;
    int dir = AT_FDCWD;      // the directory reached; AT_FDCWD before any
    // Every component so far exists as written, and every separator so far
    // is a "/": the name up to here is the one the system was asked for.
    bool as_written = true;
    size_t traced = 0;       // bytes of the name shown to the cache's observer
};

// Adds `part` to the name that the cache's observer is shown, if it has one.
void trace_name(dos_walk& walk, const char* part) {
    name_cache& names = walk.names;
    if (names.matched == nullptr) return;
    size_t n = std::strlen(part);
    if (n > names.matched_size - 1 - walk.traced) n = names.matched_size - 1 - walk.traced;
    std::memcpy(names.matched + walk.traced, part, n);
    walk.traced += n;
    names.matched[walk.traced] = '\0';
}

// A leading separator: the walk starts at the root.
int start_at_root(dos_walk& walk, char separator) {
    walk.as_written = separator == '/';
    trace_name(walk, "/");
    int root = open("/", walk_flags);
    if (root < 0) return errno;
    walk.dir = root;
    return 0;
}

// The entry of the walk's directory that `component` names: the component
// itself when the directory has an entry of that name, else the entry that
// matches it without case. `is_dir` is true unless the entry is known to
// be something else than a directory.
int find_component(dos_walk& walk, const char* component, const char*& entry, bool& is_dir) {
    entry = component;
    is_dir = true;
    if (stays_as_written(component)) return 0;
    struct stat st;
    if (fstatat(walk.dir, component, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        is_dir = S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode);
        return 0;
    }
    if (!found_nothing(errno)) return errno;
    walk.as_written = false;
    int error = find_ignoring_case(walk.names, walk.dir, component, entry);
    if (error != 0) return found_nothing(error) ? ENOENT : error;
    walk.names.case_matched = true;
    return 0;
}

// The last component, followed only by separators: opened as a directory's
// name is, which a file where a directory should be fails as ENOTDIR.
int open_last_with_separator(dos_walk& walk, const char* entry, input_file& file) {
    int error = open_with_separator(walk.dir, entry, file);
    return error == ENOTDIR && !walk.as_written ? ENOENT : error;
}

// Goes on from the walk's directory into its entry `entry`.
int enter_directory(dos_walk& walk, const char* entry, bool is_dir) {
    int next = is_dir ? openat(walk.dir, entry, walk_flags) : -1;
    if (next < 0) {
        int error = is_dir ? errno : ENOTDIR;
        // A file where a directory should be, in a name that exists as
        // written up to it, is what the system calls "Not a directory";
        // the in-memory file system of the web page answers ENOENT for
        // such a name, and this gives its attempt the system's reason.
        if (error == ENOTDIR && walk.as_written) return ENOTDIR;
        return found_nothing(error) ? ENOENT : error;
    }
    if (walk.dir != AT_FDCWD) close(walk.dir);
    walk.dir = next;
    return 0;
}

// The walk over `path`'s components, which it cuts at its separators.
int walk_components(dos_walk& walk, char* path, input_file& file) {
    char* p = path;
    if (is_dos_separator(*p)) {
        int error = start_at_root(walk, *p);
        if (error != 0) return error;
        ++p;
    }
    for (;;) {
        char* end = next_separator(p);
        if (end != nullptr) {
            if (*end == '\\') walk.as_written = false;
            *end = '\0';
            if (*p == '\0') {  // an empty component, between two separators
                p = end + 1;
                continue;
            }
        }
        const char* entry;
        bool is_dir;
        int error = find_component(walk, p, entry, is_dir);
        if (error != 0) return error;
        trace_name(walk, entry);
        if (end == nullptr) return open_in(walk.dir, *entry != '\0' ? entry : ".", file);
        trace_name(walk, "/");
        if (is_dir && only_separators(end + 1)) return open_last_with_separator(walk, entry, file);
        error = enter_directory(walk, entry, is_dir);
        if (error != 0) return error;
        p = end + 1;
    }
}

int open_by_dos_name(char* path, name_cache& names, input_file& file) {
    dos_walk walk{names};
    int error = walk_components(walk, path, file);
    if (walk.dir != AT_FDCWD) close(walk.dir);
    if (error != 0 && names.matched != nullptr) names.matched[0] = '\0';
    return error;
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
