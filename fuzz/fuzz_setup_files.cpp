// Season setups files and single-circuit setup files of any content and
// size: the first input byte chooses the kind of file and, for a single
// circuit, the slot; the rest is the file. Only the layout's slots change,
// and only to the file's own bytes.
#include <cstdint>

#include "fuzz_support.h"
#include "season/setup_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    uint8_t choice = data[0];
    const uint8_t* file = data + 1;
    size_t file_size = size - 1;
    static season_table table, before;
    fill_pattern(table);
    before = table;
    bool season = choice & 0x80;
    int index = (choice >> 1) % circuit_count, kind = choice & 1;
    // The file is the input's last `file_size` bytes, so AddressSanitizer
    // stops any read past them.
    if (season) {
        copy_season_setups(file, file_size, table);
    } else {
        copy_circuit_setup(file, file_size, table.circuits[index].setup[kind]);
    }
    for (int c = 0; c < circuit_count; ++c) {
        FUZZ_CHECK(std::memcmp(table.circuits[c].lap_record, before.circuits[c].lap_record,
                               sizeof(lap_record) * 2) == 0);
        for (int k = 0; k < 2; ++k) {
            const auto* now = reinterpret_cast<const uint8_t*>(&table.circuits[c].setup[k]);
            const auto* was = reinterpret_cast<const uint8_t*>(&before.circuits[c].setup[k]);
            size_t start = season ? 2 + 10 * static_cast<size_t>(k * 16 + c) : 0;
            bool reached = season || (c == index && k == kind);
            for (size_t i = 0; i < sizeof(setup); ++i) {
                bool loaded = reached && start + i < file_size;
                FUZZ_CHECK(now[i] == (loaded ? file[start + i] : was[i]));
            }
        }
    }
    return 0;
}
