#include "app/loaders.h"

#include "app/data_file.h"
#include "season/records_file.h"
#include "season/setup_files.h"

namespace {

// Reads at most `size` bytes, a layout's, of the data file `path` into
// `bytes`: the reads ask for no more than that, so no byte past the layout
// is ever taken from the file. Returns false when it cannot be opened.
bool read_data_file(const char* path, unsigned char* bytes, size_t size, name_cache& names, size_t& got) {
    input_file file;
    if (!open_data_file(path, names, file)) return false;
    got = read_up_to(file, bytes, size);
    close_input(file);
    return true;
}

}  // namespace

bool load_records_file(const char* path, season_table& table, name_cache& names) {
    unsigned char bytes[records_file_size];
    size_t got;
    if (!read_data_file(path != nullptr ? path : "records", bytes, sizeof bytes, names, got)) return false;
    merge_records(bytes, got, table);
    return true;
}

void load_season_setups(const char* path, season_table& table, name_cache& names) {
    unsigned char bytes[season_setups_size];
    size_t got;
    if (read_data_file(path, bytes, sizeof bytes, names, got)) copy_season_setups(bytes, got, table);
}

void load_circuit_setup(const char* path, season_table& table, int circuit_index, int kind,
                        name_cache& names) {
    unsigned char bytes[sizeof(setup)];
    size_t got;
    if (read_data_file(path, bytes, sizeof bytes, names, got))
        copy_circuit_setup(bytes, got, table.circuits[circuit_index].setup[kind]);
}
