#include "app/loaders.h"

#include <cstring>

#include "app/data_file.h"
#include "season/records_file.h"
#include "season/setup_files.h"

namespace {

file_outcome outcome_of(const char* path, file_role role, load_origin origin, size_t layout, int units) {
    file_outcome seen{};
    seen.written = path;
    seen.role = role;
    seen.origin = origin;
    seen.slot_kind = -1;
    seen.layout = layout;
    seen.units = units;
    return seen;
}

void add_slot(file_outcome& seen, int circuit_index, int kind, slot_change change) {
    seen.slots[seen.slot_count++] = {static_cast<int8_t>(circuit_index), static_cast<int8_t>(kind), change};
}

// The slots whose setup differs from `before`, kind Q's first.
void changed_setups(file_outcome& seen, const setup (&before)[circuit_count][2], const season_table& table) {
    for (int kind = kind_q; kind <= kind_r; ++kind) {
        for (int c = 0; c < circuit_count; ++c) {
            if (std::memcmp(&before[c][kind], &table.circuits[c].setup[kind], sizeof(setup)) != 0)
                add_slot(seen, c, kind, slot_change::changed);
        }
    }
}

void copy_setups(setup (&to)[circuit_count][2], const season_table& table) {
    for (int c = 0; c < circuit_count; ++c) {
        to[c][kind_q] = table.circuits[c].setup[kind_q];
        to[c][kind_r] = table.circuits[c].setup[kind_r];
    }
}

}  // namespace

bool load_records_file(run_context& run, const char* path, load_origin origin) {
    unsigned char bytes[records_file_size];
    size_t got;
    const char* name = path != nullptr ? path : default_records_name;
    if (run.observer == nullptr) {
        if (!read_data_file(run, name, bytes, sizeof bytes, got, nullptr)) return false;
        merge_records(bytes, got, run.table);
        return true;
    }
    file_outcome seen = outcome_of(name, file_role::records, origin, sizeof bytes, 2 * circuit_count);
    uint32_t before[circuit_count][2];
    for (int c = 0; c < circuit_count; ++c)
        for (int kind = kind_q; kind <= kind_r; ++kind) before[c][kind] = run.table.circuits[c].lap_record[kind].time;
    bool opened = read_data_file(run, name, bytes, sizeof bytes, got, &seen);
    if (opened) {
        merge_records(bytes, got, run.table);
        seen.units_read = records_held(got);
        // A record goes into a slot only with another time than the slot's.
        for (int c = 0; c < circuit_count; ++c) {
            for (int kind = kind_q; kind <= kind_r; ++kind) {
                if (run.table.circuits[c].lap_record[kind].time != before[c][kind])
                    add_slot(seen, c, kind, before[c][kind] == 0 ? slot_change::filled : slot_change::changed);
            }
        }
    }
    run.observer->file(seen);
    return opened;
}

void load_season_setups(run_context& run, const char* path, load_origin origin) {
    unsigned char bytes[season_setups_size];
    size_t got;
    if (run.observer == nullptr) {
        if (read_data_file(run, path, bytes, sizeof bytes, got, nullptr)) copy_season_setups(bytes, got, run.table);
        return;
    }
    file_outcome seen = outcome_of(path, file_role::season_setups, origin, sizeof bytes, 2 * circuit_count);
    setup before[circuit_count][2];
    copy_setups(before, run.table);
    if (read_data_file(run, path, bytes, sizeof bytes, got, &seen)) {
        copy_season_setups(bytes, got, run.table);
        seen.units_read = season_setups_reached(got);
        changed_setups(seen, before, run.table);
    }
    run.observer->file(seen);
}

void load_circuit_setup(run_context& run, const char* path, int circuit_index, int kind, load_origin origin) {
    unsigned char bytes[sizeof(setup)];
    size_t got;
    setup& slot = run.table.circuits[circuit_index].setup[kind];
    if (run.observer == nullptr) {
        if (read_data_file(run, path, bytes, sizeof bytes, got, nullptr)) copy_circuit_setup(bytes, got, slot);
        return;
    }
    file_outcome seen = outcome_of(path, file_role::circuit_setup, origin, sizeof bytes, 1);
    seen.slot_kind = kind;
    setup before = slot;
    if (read_data_file(run, path, bytes, sizeof bytes, got, &seen)) {
        copy_circuit_setup(bytes, got, slot);
        seen.units_read = got > 0 ? 1 : 0;
        if (std::memcmp(&before, &slot, sizeof slot) != 0) add_slot(seen, circuit_index, kind, slot_change::changed);
    }
    run.observer->file(seen);
}
