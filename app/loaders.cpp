/*
 * Turns the bytes of one data file into changes of the season table. Each load reads into a buffer
 * of its layout's size through read_data_file, and only after a successful read passes the bytes
 * and their count to a decoder. With an observer, the load also copies the slots it may change
 * beforehand, compares them with the table afterwards and reports the differences in a
 * file_outcome. Without one, that work is compiled out.
 */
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
    // No single kind; load_circuit_setup puts its own kind here afterwards.
    seen.slot_kind = -1;
    seen.layout = layout;
    seen.units = units;
    return seen;
}

void add_slot(file_outcome& seen, int circuit_index, int kind, slot_change change) {
    // The count is not checked here: a load adds a circuit and kind at most once, so the array
    // must have room for 2 * circuit_count entries.
    seen.slots[seen.slot_count++] = {static_cast<int8_t>(circuit_index), static_cast<int8_t>(kind), change};
}

// The slots whose setup differs from `before`, kind Q's first.
void changed_setups(file_outcome& seen, const setup (&before)[circuit_count][2], const season_table& table) {
    for (int kind = kind_q; kind <= kind_r; ++kind) {
        for (int c = 0; c < circuit_count; ++c) {
            // Compared byte for byte, so a file that loads the same setup again adds no slot.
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

// The lap record times of every slot, to tell which a load changed.
void copy_times(uint32_t (&to)[circuit_count][2], const season_table& table) {
    for (int c = 0; c < circuit_count; ++c)
        for (int kind = kind_q; kind <= kind_r; ++kind) to[c][kind] = table.circuits[c].lap_record[kind].time;
}

// The slots whose time differs from `before`: a record goes into a slot
// only with another time than the slot's.
void changed_times(file_outcome& seen, const uint32_t (&before)[circuit_count][2], const season_table& table) {
    // Goes circuit by circuit, both kinds together, unlike changed_setups.
    for (int c = 0; c < circuit_count; ++c) {
        for (int kind = kind_q; kind <= kind_r; ++kind) {
            // A time of 0 beforehand means an empty slot: 0 to 83000 is filled, 84000 to 83000 is
            // changed.
            if (table.circuits[c].lap_record[kind].time != before[c][kind])
                add_slot(seen, c, kind, before[c][kind] == 0 ? slot_change::filled : slot_change::changed);
        }
    }
}

}  // namespace

// Each load is written once; `observed` adds what the observer is told: the
// slots as they were before, and the outcome after.

template <bool observed>
bool load_records_file(run_context& run, const char* path, [[maybe_unused]] load_origin origin) {
    unsigned char bytes[records_file_size];
    data_bytes data{bytes, sizeof bytes};
    // Resolved before the lookup, so the observer and the error message get the default name too.
    const char* name = path != nullptr ? path : default_records_name;
    file_outcome seen;
    uint32_t before[circuit_count][2];
    if constexpr (observed) {
        // Must come before the read: outcome_of returns a fresh outcome, which would wipe what
        // read_data_file writes into it. The copy of the times must likewise precede the merge.
        seen = outcome_of(name, file_role::records, origin, sizeof bytes, 2 * circuit_count);
        copy_times(before, run.table);
    }
    bool read = read_data_file<observed>(run, name, data, seen);
    if (read) {
        // A short file leaves the rest of the buffer unset, so the decoder is given the count of
        // bytes read.
        merge_records(bytes, data.got, run.table);
        if constexpr (observed) {
            seen.units_read = records_held(data.got);
            changed_times(seen, before, run.table);
        }
    }
    // Told after a failed read as well, with the reason in the outcome and no slots added.
    if constexpr (observed) run.observer->file(seen);
    // True says that the file was read, even if it was empty or changed no record.
    return read;
}

template <bool observed>
void load_season_setups(run_context& run, const char* path, [[maybe_unused]] load_origin origin) {
    unsigned char bytes[season_setups_size];
    data_bytes data{bytes, sizeof bytes};
    file_outcome seen;
    setup before[circuit_count][2];
    if constexpr (observed) {
        seen = outcome_of(path, file_role::season_setups, origin, sizeof bytes, 2 * circuit_count);
        // The whole set is copied, since one file can change any of these slots.
        copy_setups(before, run.table);
    }
    if (read_data_file<observed>(run, path, data, seen)) {
        copy_season_setups(bytes, data.got, run.table);
        if constexpr (observed) {
            seen.units_read = season_setups_reached(data.got);
            changed_setups(seen, before, run.table);
        }
    }
    if constexpr (observed) run.observer->file(seen);
}

template <bool observed>
void load_circuit_setup(run_context& run, const char* path, int circuit_index, int kind,
                        [[maybe_unused]] load_origin origin) {
    unsigned char bytes[sizeof(setup)];
    data_bytes data{bytes, sizeof bytes};
    // A reference into the table, so the decoder writes the slot in place; circuit_index and kind
    // must already be in range.
    setup& slot = run.table.circuits[circuit_index].setup[kind];
    file_outcome seen;
    setup before;
    if constexpr (observed) {
        seen = outcome_of(path, file_role::circuit_setup, origin, sizeof bytes, 1);
        seen.slot_kind = kind;
        // A copy by value, which keeps the old setup when the slot is overwritten.
        before = slot;
    }
    if (read_data_file<observed>(run, path, data, seen)) {
        copy_circuit_setup(bytes, data.got, slot);
        if constexpr (observed) {
            // One byte is enough to count the setup as reached; an empty file reads successfully
            // but gives 0 units.
            seen.units_read = data.got > 0 ? 1 : 0;
            if (std::memcmp(&before, &slot, sizeof slot) != 0) add_slot(seen, circuit_index, kind, slot_change::changed);
        }
    }
    if constexpr (observed) run.observer->file(seen);
}

// The template bodies are in this source file, so both forms are instantiated here for callers
// elsewhere to link with.
template bool load_records_file<false>(run_context&, const char*, load_origin);
template bool load_records_file<true>(run_context&, const char*, load_origin);
template void load_season_setups<false>(run_context&, const char*, load_origin);
template void load_season_setups<true>(run_context&, const char*, load_origin);
template void load_circuit_setup<false>(run_context&, const char*, int, int, load_origin);
template void load_circuit_setup<true>(run_context&, const char*, int, int, load_origin);

bool load_records_file(run_context& run, const char* path, load_origin origin) {
    // The explicit template argument selects the template; without it the call would name this
    // same function and recurse without end.
    return run.observer != nullptr ? load_records_file<true>(run, path, origin)
                                   : load_records_file<false>(run, path, origin);
}

void load_season_setups(run_context& run, const char* path, load_origin origin) {
    if (run.observer != nullptr) load_season_setups<true>(run, path, origin);
    else load_season_setups<false>(run, path, origin);
}
