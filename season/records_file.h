// The simulation's lap records file: 1442 bytes, a 2-byte lead-in, then per
// circuit a 90-byte stripe holding the kind Q record, the kind R record
// (44 bytes each) and 2 skipped bytes. Merging keeps the faster lap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "season/season_table.h"

constexpr size_t records_file_size = 1442;

// Decodes one 44-byte record: holder (24 bytes), team (14), lap time in
// milliseconds (4, little-endian) and day number since 1978-01-01 (2),
// which becomes seconds since 1970 modulo 2^32 and is never 0.
void read_lap_record(const unsigned char* bytes, lap_record& record);

// Merges every record that the `size` bytes of a file hold in full: a
// record with a time goes into its slot, whole, when the slot has no time
// or a greater one (compared unsigned); on equal times the slot stays. A
// record cut by the end of the file, and every record after it, are not
// merged; bytes from records_file_size on are not looked at.
void merge_records(const unsigned char* bytes, size_t size, season_table& table);

// The file's records in their order: record i (0 to 31) is the circuit
// index's i / 2, kind Q then R (circuit 1 Q, 1 R, 2 Q, ...).
constexpr int record_count = 2 * circuit_count;
constexpr int record_circuit_index(int i) { return i / 2; }
constexpr int record_kind(int i) { return i % 2; }

// How many of the records, in that order, a lap records file of `size`
// bytes holds in full: those that merge_records looks at.
int records_held(size_t size);
