// Lap records files of any content and size: only lap records change, each
// to a whole record of the file with a lower, non-zero time and a date.
#include <cstdint>

#include "fuzz_support.h"
#include "season/records_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static season_table table, before;
    fill_pattern(table);
    before = table;
    FILE* f = open_bytes(data, size);
    merge_records_stream(f, table);
    FUZZ_CHECK(std::ftell(f) <= static_cast<long>(records_file_size));
    std::fclose(f);
    for (int c = 0; c < circuit_count; ++c) {
        FUZZ_CHECK(std::memcmp(table.circuits[c].setup, before.circuits[c].setup, sizeof(setup) * 2) == 0);
        for (int k = 0; k < 2; ++k) {
            const lap_record& now = table.circuits[c].lap_record[k];
            const lap_record& was = before.circuits[c].lap_record[k];
            if (std::memcmp(&now, &was, sizeof now) == 0) continue;
            size_t offset = 2 + 90 * static_cast<size_t>(c) + 44 * static_cast<size_t>(k);
            FUZZ_CHECK(offset + 44 <= size);
            lap_record expected;
            read_lap_record(data + offset, expected);
            FUZZ_CHECK(std::memcmp(&now, &expected, sizeof now) == 0);
            FUZZ_CHECK(now.time != 0 && (was.time == 0 || now.time < was.time));
            FUZZ_CHECK(now.date != 0);
        }
    }
    return 0;
}
