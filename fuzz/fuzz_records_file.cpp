// Lap records files of any content and size: only lap records change, each
// to a whole record of the file with a lower, non-zero time and a date.
#include <cstdint>

#include "fuzz_support.h"
#include "season/records_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static season_table table, before;
    fill_pattern(table);
    before = table;
    // The input is exactly `size` bytes long, so AddressSanitizer stops any
    // read past them.
    merge_records(data, size, table);
    for_each_changed_lap(before, table, [&](int c, int k, const lap_record& was, const lap_record& now) {
        size_t offset = 2 + 90 * static_cast<size_t>(c) + 44 * static_cast<size_t>(k);
        FUZZ_CHECK(offset + 44 <= size);
        lap_record expected;
        read_lap_record(data + offset, expected);
        FUZZ_CHECK(std::memcmp(&now, &expected, sizeof now) == 0);
        FUZZ_CHECK(now.time != 0 && (was.time == 0 || now.time < was.time));
        FUZZ_CHECK(now.date != 0);
    });
    return 0;
}
