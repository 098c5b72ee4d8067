// Shared by the fuzz targets: messages go to a sink instead of the
// terminal, and the season table starts from a recognisable pattern.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/text_out.h"
#include "support/capture.h"
#include "support/memory_file.h"
#include "season/season_table.h"

// Every slot filled with bytes that no loader writes by accident.
inline void fill_pattern(season_table& table) {
    init_season_table(table);
    for (int c = 0; c < circuit_count; ++c) {
        for (int k = 0; k < 2; ++k) {
            std::memset(&table.circuits[c].setup[k], 0x40 + c * 2 + k, sizeof(setup));
            lap_record& r = table.circuits[c].lap_record[k];
            std::snprintf(r.driver, sizeof r.driver, "Holder %d%c", c + 1, k ? 'R' : 'Q');
            std::snprintf(r.team, sizeof r.team, "Team %d", c + 1);
            // Odd circuits start empty; even ones hold a lap to be beaten.
            r.time = c % 2 ? 0 : 60000u + static_cast<uint32_t>(c * 1000 + k);
            r.date = 800000000u + static_cast<uint32_t>(c);
        }
    }
}

// For a loader of lap records: checks that no setup changed and calls
// check(circuit index, kind, lap before, lap now) for every lap record that did.
template <typename F>
void for_each_changed_lap(const season_table& before, const season_table& now, F&& check) {
    for (int c = 0; c < circuit_count; ++c) {
        if (std::memcmp(now.circuits[c].setup, before.circuits[c].setup, sizeof(setup) * 2) != 0) {
            std::fprintf(stderr, "a setup of circuit %d changed\n", c + 1);
            std::abort();
        }
        for (int k = 0; k < 2; ++k) {
            const lap_record& was = before.circuits[c].lap_record[k];
            const lap_record& is = now.circuits[c].lap_record[k];
            if (std::memcmp(&is, &was, sizeof is) != 0) check(c, k, was, is);
        }
    }
}

// A function of the target's own checks, which are no part of what is
// explored: left out of the fuzzer's coverage and comparison tracing (and
// not inlined into a function that is in them), so that they add no
// features and cost each run little.
#define FUZZ_UNTRACED __attribute__((no_sanitize("coverage"), noinline))

// Whether `size` bytes at `a` and `b` are the same, compared here rather
// than by the C library's memcmp, whose every byte the fuzzer would trace.
FUZZ_UNTRACED inline bool same_bytes(const void* a, const void* b, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(a);
    const unsigned char* q = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < size; ++i) {
        if (p[i] != q[i]) return false;
    }
    return true;
}

FUZZ_UNTRACED inline bool same_text(const std::string& a, const std::string& b) {
    return a.size() == b.size() && same_bytes(a.data(), b.data(), a.size());
}

#define FUZZ_CHECK(condition)                                                         \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
