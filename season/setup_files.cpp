#include "season/setup_files.h"

#include <cstring>

namespace {

constexpr size_t header_size = 2;

// Copies up to sizeof(setup) bytes, as many as `available` allows.
void copy_setup_bytes(setup& slot, const unsigned char* bytes, size_t available) {
    std::memcpy(&slot, bytes, available < sizeof slot ? available : sizeof slot);
}

}  // namespace

void read_season_setups(FILE* f, season_table& table) {
    unsigned char bytes[season_setups_size];
    size_t got = std::fread(bytes, 1, sizeof bytes, f);
    for (int kind = kind_q; kind <= kind_r; ++kind) {
        for (int c = 0; c < circuit_count; ++c) {
            size_t offset = header_size + sizeof(setup) * (circuit_count * kind + c);
            if (offset >= got) return;
            copy_setup_bytes(table.circuits[c].setup[kind], bytes + offset, got - offset);
        }
    }
}

void read_circuit_setup(FILE* f, setup& slot) {
    unsigned char bytes[sizeof(setup)];
    size_t got = std::fread(bytes, 1, sizeof bytes, f);
    copy_setup_bytes(slot, bytes, got);
}
