#include "app/data_file.h"

#include <cerrno>
#include <cstring>

#include "base/platform.h"
#include "base/text_out.h"

namespace {

// The simulation's own folder, put in front of a path by plain
// concatenation.
constexpr char data_dir[] = "c:/f1gp/";

}  // namespace

bool open_data_file(const char* path, name_cache& names, input_file& file) {
    int reason = open_for_reading(path, names, file);
    if (reason == 0) return true;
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
        error = open_for_reading(joined, names, file);
        if (error == 0) return true;
    }
    if (!told) reason = error;

    put_message(std_err, path, ": ", std::strerror(reason));
    return false;
}
