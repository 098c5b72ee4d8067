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

int open_attempted(run_context& run, const char* path, attempt_place place, bool ini, input_file& file) {
    if (run.observer == nullptr) return open_for_reading(path, run.names, file);
    run.names.matched[0] = '\0';
    int error = open_for_reading(path, run.names, file);
    // Only the walk of a name matched without case writes `matched`.
    bool without_case = error == 0 && run.names.matched[0] != '\0';
    open_attempt attempt{path, place, error, without_case,
                         error != 0 ? nullptr : without_case ? run.names.matched : path};
    if (ini) run.observer->ini_attempt(attempt);
    else run.observer->file_attempt(attempt);
    return error;
}

bool open_data_file(run_context& run, const char* path, input_file& file, int& reason) {
    reason = open_attempted(run, path, attempt_place::as_written, false, file);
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
        error = open_attempted(run, joined, attempt_place::f1gp, false, file);
        if (error == 0) {
            reason = 0;
            return true;
        }
    }
    if (!told) reason = error;

    put_message(run.err, path, ": ", std::strerror(reason));
    return false;
}
