#include "app/ini_search.h"

#include <cstring>

#include "app/data_file.h"
#include "app/program_path.h"
#include "base/platform.h"
#include "base/text_out.h"

namespace {

// The name of "tavrin.ini" in the program's directory, into `path`; false
// when the directory cannot be had or leaves no room for the name.
bool name_beside_program(const char* program_path, char* path, size_t size) {
    size_t n = program_directory(program_path, path, size);
    if (n == 0 || n + sizeof config_name > size) return false;
    std::memcpy(path + n, config_name, sizeof config_name);
    return true;
}

bool try_place(run_context& run, const char* path, attempt_place place, input_file& file) {
    return open_attempted(run, path, place, file) == 0;
}

}  // namespace

config_file open_config_file(run_context& run) {
    config_file config;
    bool found = try_place(run, config_name, attempt_place::as_written, config.file);
    if (!found) {
        // A directory that leaves no room for the name is passed over: no
        // shorter name is ever tried in its place.
        char path[longest_name];
        found = name_beside_program(run.program_path, path, sizeof path) &&
                try_place(run, path, attempt_place::program_dir, config.file);
        config.beside_program = found;
    }
    if (run.observer != nullptr) run.observer->ini_searched(found);
    if (!found) put_message(run.err, run.program_path, ": warning, can't find \"tavrin.ini\"");
    return config;
}

void tell_config_read_error(run_context& run, const config_file& config, int error) {
    char path[longest_name];
    const char* name = config_name;
    if (config.beside_program && name_beside_program(run.program_path, path, sizeof path)) name = path;
    put_message(run.err, name, ": ", std::strerror(error));
}

void close_config_file(config_file& config) { close_input(config.file); }
