#include "app/config_file.h"

#include <cstring>

#include "app/program_path.h"
#include "base/input_file.h"
#include "base/platform.h"
#include "base/text_out.h"

namespace {

constexpr char config_name[] = "tavrin.ini";

// The name of "tavrin.ini" in the program's directory, into `path`; false
// when the directory cannot be had or leaves no room for the name.
bool name_beside_program(const char* program_path, char* path, size_t size) {
    size_t n = program_directory(program_path, path, size);
    if (n == 0 || n + sizeof config_name > size) return false;
    std::memcpy(path + n, config_name, sizeof config_name);
    return true;
}

}  // namespace

void open_config_file(const char* program_path, name_cache& names, config_file& config) {
    if (open_for_reading(config_name, names, config.file) == 0) return;

    // A directory that leaves no room for the name is passed over: no
    // shorter name is ever tried in its place.
    char path[longest_name];
    if (name_beside_program(program_path, path, sizeof path) &&
        open_for_reading(path, names, config.file) == 0) {
        config.beside_program = true;
        return;
    }

    put_message(std_err, program_path, ": warning, can't find \"tavrin.ini\"");
}

void tell_config_read_error(const config_file& config, const char* program_path, int error) {
    char path[longest_name];
    const char* name = config_name;
    if (config.beside_program && name_beside_program(program_path, path, sizeof path)) name = path;
    put_message(std_err, name, ": ", std::strerror(error));
}

void close_config_file(config_file& config) { close_input(config.file); }
