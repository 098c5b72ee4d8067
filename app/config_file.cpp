#include "app/config_file.h"

#include <cstring>

#include "app/data_file.h"
#include "app/program_path.h"
#include "base/platform.h"
#include "base/text_out.h"

namespace {

constexpr char config_name[] = "tavrin.ini";

}  // namespace

FILE* open_config_file(const char* program_path) {
    FILE* f = open_file_for_reading(config_name);
    if (f != nullptr) return f;

    char path[longest_name];
    size_t n = program_directory(program_path, path, sizeof path);
    // A directory that leaves no room for the name is passed over: no
    // shorter name is ever tried in its place.
    if (n != 0 && n + sizeof config_name <= sizeof path) {
        std::memcpy(path + n, config_name, sizeof config_name);
        f = open_file_for_reading(path);
        if (f != nullptr) return f;
    }

    put_message(std_err, program_path, ": warning, can't find \"tavrin.ini\"");
    return nullptr;
}

void close_config_file(FILE* stream) {
    // Only read: closing it cannot lose anything.
    if (stream != nullptr) std::fclose(stream);
}
