#include "season/records_file.h"

#include <cstring>

namespace {

constexpr uint32_t seconds_per_day = 86400u;
constexpr uint32_t epoch_1978 = 252460800u;  // 1978-01-01 00:00:00 UTC
constexpr size_t lead_in_size = 2;
constexpr size_t stripe_size = 90;
constexpr size_t lap_record_size = 44;

uint32_t read_u32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Whether a lap of `time` goes into a slot holding `slot_time`. A record
// without a time is no lap: it never replaces a slot.
bool replaces_slot(uint32_t slot_time, uint32_t time) {
    return time != 0 && (slot_time == 0 || slot_time > time);
}

// Where the record of circuit index c and kind k starts in the file.
size_t record_offset(int c, int kind) {
    return lead_in_size + stripe_size * static_cast<size_t>(c) + lap_record_size * static_cast<size_t>(kind);
}

}  // namespace

void read_lap_record(const unsigned char* bytes, lap_record& record) {
    std::memcpy(record.driver, bytes, 24);
    record.driver[24] = '\0';
    std::memcpy(record.team, bytes + 24, 14);
    record.team[14] = '\0';
    record.time = read_u32(bytes + 38);
    uint32_t day = static_cast<uint32_t>(bytes[42]) | static_cast<uint32_t>(bytes[43]) << 8;
    record.date = day * seconds_per_day + epoch_1978;  // wraps modulo 2^32 by design
}

void merge_records(const unsigned char* bytes, size_t size, season_table& table) {
    size_t got = size < records_file_size ? size : records_file_size;
    for (int c = 0; c < circuit_count; ++c) {
        for (int kind = kind_q; kind <= kind_r; ++kind) {
            size_t offset = record_offset(c, kind);
            if (offset + lap_record_size > got) return;
            // The time decides; the rest of the record is decoded only for
            // a lap that goes into the slot (the benchmark's "many files"
            // rows measure what it saves; doc/choices.md).
            lap_record& slot = table.circuits[c].lap_record[kind];
            if (replaces_slot(slot.time, read_u32(bytes + offset + 38))) read_lap_record(bytes + offset, slot);
        }
    }
}

int records_held(size_t size) {
    int held = 0;
    for (int i = 0; i < record_count; ++i) {
        if (record_offset(record_circuit_index(i), record_kind(i)) + lap_record_size > size) break;
        ++held;
    }
    return held;
}
