#include "season/setup_files.h"

#include <cstring>

namespace {

constexpr size_t header_size = 2;

// Copies up to sizeof(setup) bytes, as many as `available` allows.
void copy_setup_bytes(setup& slot, const unsigned char* bytes, size_t available) {
    std::memcpy(&slot, bytes, available < sizeof slot ? available : sizeof slot);
}

}  // namespace

void copy_season_setups(const unsigned char* bytes, size_t size, season_table& table) {
    size_t got = size < season_setups_size ? size : season_setups_size;
    if (got == season_setups_size) {
        // A whole file: each setup's ten bytes at once, with no length to
        // work out (the benchmark's "typical" row; doc/choices.md).
        for (int kind = kind_q; kind <= kind_r; ++kind) {
            for (int c = 0; c < circuit_count; ++c) {
                size_t offset = header_size + sizeof(setup) * (circuit_count * kind + c);
                std::memcpy(&table.circuits[c].setup[kind], bytes + offset, sizeof(setup));
            }
        }
        return;
    }
    for (int kind = kind_q; kind <= kind_r; ++kind) {
        for (int c = 0; c < circuit_count; ++c) {
            size_t offset = header_size + sizeof(setup) * (circuit_count * kind + c);
            if (offset >= got) return;
            copy_setup_bytes(table.circuits[c].setup[kind], bytes + offset, got - offset);
        }
    }
}

void copy_circuit_setup(const unsigned char* bytes, size_t size, setup& slot) {
    copy_setup_bytes(slot, bytes, size);
}

int season_setups_reached(size_t size) {
    size_t got = size < season_setups_size ? size : season_setups_size;
    // Rounds up to count a cut setup: 25 bytes give (23 + 9) / 10 = 3.
    return got <= header_size ? 0 : static_cast<int>((got - header_size + sizeof(setup) - 1) / sizeof(setup));
}
