#include "app/loaders.h"

#include <cstdio>

#include "app/data_file.h"
#include "season/records_file.h"
#include "season/setup_files.h"

// The files are only read, so closing one cannot lose anything: its result
// is not looked at.

bool load_records_file(const char* path, season_table& table) {
    FILE* f = open_data_file(path != nullptr ? path : "records");
    if (f == nullptr) return false;
    merge_records_stream(f, table);
    std::fclose(f);
    return true;
}

void load_season_setups(const char* path, season_table& table) {
    FILE* f = open_data_file(path);
    if (f == nullptr) return;
    read_season_setups(f, table);
    std::fclose(f);
}

void load_circuit_setup(const char* path, season_table& table, int circuit_index, int kind) {
    FILE* f = open_data_file(path);
    if (f == nullptr) return;
    read_circuit_setup(f, table.circuits[circuit_index].setup[kind]);
    std::fclose(f);
}
