#include "app/ini_search.h"

#include <cstring>

#include "app/data_file.h"
#include "app/program_path.h"
#include "base/platform.h"
#include "base/text_out.h"

namespace {

constexpr char config_name[] = "tavrin.ini";

bool try_place(run_context& run, const char* path, attempt_place place, input_file& file) {
    return open_attempted(run, path, place, true, file) == 0;
}

}  // namespace

input_file open_config_file(run_context& run) {
    input_file file;
    bool found = try_place(run, config_name, attempt_place::as_written, file);
    if (!found) {
        char path[longest_name];
        size_t n = program_directory(run.program_path, path, sizeof path);
        // A directory that leaves no room for the name is passed over: no
        // shorter name is ever tried in its place.
        if (n != 0 && n + sizeof config_name <= sizeof path) {
            std::memcpy(path + n, config_name, sizeof config_name);
            found = try_place(run, path, attempt_place::program_dir, file);
        }
    }
    if (run.observer != nullptr) run.observer->ini_searched(found);
    if (!found) put_message(run.err, run.program_path, ": warning, can't find \"tavrin.ini\"");
    return file;
}

void close_config_file(input_file& file) { close_input(file); }
