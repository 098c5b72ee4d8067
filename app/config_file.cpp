#include "app/config_file.h"

#include <cstring>

#include "app/program_path.h"
#include "base/input_file.h"
#include "base/platform.h"
#include "base/text_out.h"

namespace {

constexpr char config_name[] = "tavrin.ini";

}  // namespace

input_file open_config_file(const char* program_path, name_cache& names) {
    input_file file;
    if (open_for_reading(config_name, names, file) == 0) return file;

    char path[longest_name];
    size_t n = program_directory(program_path, path, sizeof path);
    // A directory that leaves no room for the name is passed over: no
    // shorter name is ever tried in its place.
    if (n != 0 && n + sizeof config_name <= sizeof path) {
        std::memcpy(path + n, config_name, sizeof config_name);
        if (open_for_reading(path, names, file) == 0) return file;
    }

    put_message(std_err, program_path, ": warning, can't find \"tavrin.ini\"");
    return file;
}

void close_config_file(input_file& file) { close_input(file); }
