#include "app/data_file.h"

#include <cerrno>
#include <cstring>

#include "base/platform.h"
#include "base/text_out.h"

namespace {

// The simulation's own folder, put in front of a path by plain
// concatenation.
constexpr char data_dir[] = "c:/f1gp/";

// One attempt: opens `name` and reads at most `size` bytes of it. Returns
// 0, or the reason that the open or a read failed.
int try_reading(const char* name, name_cache& names, unsigned char* bytes, size_t size, size_t& got) {
    input_file file;
    int error = open_for_reading(name, names, file);
    if (error != 0) return error;
    error = read_up_to(file, bytes, size, got);
    close_input(file);
    return error;
}

}  // namespace

bool read_data_file(const char* path, name_cache& names, unsigned char* bytes, size_t size, size_t& got) {
    int reason = try_reading(path, names, bytes, size, got);
    if (reason == 0) return true;
    // A read's failure is never one that finds nothing at the name.
    bool told = !found_nothing(reason);

    // The joined name is tried whole. One that the system's path limit
    // cannot hold gets the system's own answer to such a name.
    size_t dir_length = sizeof data_dir - 1;
    size_t path_length = std::strlen(path);
    char joined[longest_name];
    int error = ENAMETOOLONG;
    if (dir_length + path_length < sizeof joined) {
        std::memcpy(joined, data_dir, dir_length);
        std::memcpy(joined + dir_length, path, path_length + 1);
        error = try_reading(joined, names, bytes, size, got);
        if (error == 0) return true;
    }
    if (!told) reason = error;

    put_message(std_err, path, ": ", std::strerror(reason));
    return false;
}
