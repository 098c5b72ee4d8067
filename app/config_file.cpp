#include "app/config_file.h"

#include <cstring>

#include "app/program_path.h"
#include "base/input_file.h"
#include "base/platform.h"
#include "base/text_out.h"

namespace {

constexpr char config_name[] = "tavrin.ini";

}  // namespace

void open_config_file(const char* program_path, name_cache& names, config_file& config) {
    if (open_for_reading(config_name, names, config.file) == 0) {
        std::memcpy(config.name, config_name, sizeof config_name);
        return;
    }

    char* path = config.name;
    size_t n = program_directory(program_path, path, sizeof config.name);
    // A directory that leaves no room for the name is passed over: no
    // shorter name is ever tried in its place.
    if (n != 0 && n + sizeof config_name <= sizeof config.name) {
        std::memcpy(path + n, config_name, sizeof config_name);
        if (open_for_reading(path, names, config.file) == 0) return;
    }

    put_message(std_err, program_path, ": warning, can't find \"tavrin.ini\"");
}

void close_config_file(config_file& config) { close_input(config.file); }
