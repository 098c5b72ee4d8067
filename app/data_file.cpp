#include "app/data_file.h"

#include <cerrno>
#include <cstring>

#include "base/platform.h"
#include "base/text_out.h"

namespace {

// Before an attempt the observer is told of: no name matched yet.
void forget_match(run_context& run) {
    run.names.matched[0] = '\0';
    run.names.case_matched = false;
}

void tell_attempt(run_context& run, const char* path, attempt_place place, bool ini, int error) {
    // Only the walk of a DOS name writes `matched`; case_matched says
    // whether it matched a component without case.
    bool without_case = error == 0 && run.names.case_matched;
    bool walked = error == 0 && run.names.matched[0] != '\0';
    open_attempt attempt{path, place, error, without_case,
                         error != 0 ? nullptr : walked ? run.names.matched : path};
    if (ini) run.observer->ini_attempt(attempt);
    else run.observer->file_attempt(attempt);
}

// One attempt: opens `name` and reads at most a layout's bytes of it.
// Returns 0, or the reason that the open or a read failed. Observed, one
// byte more is asked of a regular file, to tell a longer one (a pipe would
// be waited on).
template <bool observed>
int try_reading(run_context& run, const char* name, attempt_place place, data_bytes& data) {
    if constexpr (observed) forget_match(run);
    input_file file;
    int error = open_for_reading(name, run.names, file);
    if (error == 0) {
        error = read_up_to(file, data.bytes, data.size, data.got);
        if (observed && error == 0 && data.got == data.size && opened_as_regular(file)) {
            unsigned char extra;
            size_t more = 0;
            data.longer = read_up_to(file, &extra, 1, more) == 0 && more == 1;
        }
        close_input(file);
    }
    if constexpr (observed) tell_attempt(run, name, place, false, error);
    return error;
}

}  // namespace

int open_attempted(run_context& run, const char* path, attempt_place place, input_file& file) {
    if (run.observer == nullptr) return open_for_reading(path, run.names, file);
    forget_match(run);
    int error = open_for_reading(path, run.names, file);
    tell_attempt(run, path, place, true, error);
    return error;
}

template <bool observed>
bool read_data_file(run_context& run, const char* path, data_bytes& data, [[maybe_unused]] file_outcome& seen) {
    int reason = try_reading<observed>(run, path, attempt_place::as_written, data);
    if (reason != 0) {
        // A read's failure is never one that finds nothing at the name.
        bool told = !found_nothing(reason);

        // The joined name is tried whole. One that the system's path limit
        // cannot hold gets the system's own answer to such a name.
        size_t dir_length = sizeof data_folder - 1;
        size_t path_length = std::strlen(path);
        char joined[longest_name];
        int error = ENAMETOOLONG;
        if (dir_length + path_length < sizeof joined) {
            std::memcpy(joined, data_folder, dir_length);
            std::memcpy(joined + dir_length, path, path_length + 1);
            error = try_reading<observed>(run, joined, attempt_place::f1gp, data);
        }
        if (error == 0) reason = 0;
        else if (!told) reason = error;
    }
    if constexpr (observed) {
        seen.opened = reason == 0;
        seen.error = reason;
        seen.bytes = reason == 0 ? data.got : 0;
        seen.longer = reason == 0 && data.longer;
    }
    if (reason == 0) return true;
    put_message(run.err, path, ": ", std::strerror(reason));
    return false;
}

template bool read_data_file<false>(run_context&, const char*, data_bytes&, file_outcome&);
template bool read_data_file<true>(run_context&, const char*, data_bytes&, file_outcome&);
