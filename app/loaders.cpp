#include "app/loaders.h"

#include "app/data_file.h"
#include "season/records_file.h"
#include "season/setup_files.h"

bool load_records_file(const char* path, season_table& table, name_cache& names) {
    unsigned char bytes[records_file_size];
    size_t got;
    if (!read_data_file(path != nullptr ? path : "records", names, bytes, sizeof bytes, got)) return false;
    merge_records(bytes, got, table);
    return true;
}

void load_season_setups(const char* path, season_table& table, name_cache& names) {
    unsigned char bytes[season_setups_size];
    size_t got;
    if (read_data_file(path, names, bytes, sizeof bytes, got)) copy_season_setups(bytes, got, table);
}

void load_circuit_setup(const char* path, season_table& table, int circuit_index, int kind,
                        name_cache& names) {
    unsigned char bytes[sizeof(setup)];
    size_t got;
    if (read_data_file(path, names, bytes, sizeof bytes, got))
        copy_circuit_setup(bytes, got, table.circuits[circuit_index].setup[kind]);
}
