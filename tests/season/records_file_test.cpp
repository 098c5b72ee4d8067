// The lap records file: record decoding, the merge rules, and files that
// are shorter or longer than the layout.
#include "season/records_file.h"

#include <cstring>
#include <gtest/gtest.h>

#include "support/data_files.h"

namespace {

// Each lap gets its own time, base_time + 2c + k, so a record taken from the wrong place shows up
// as a wrong number: circuit index 3, kind R, has base_time + 7 and "Holder 3R". base_time must
// not be 0, or the first lap would count as having no time.
records_file full_file(uint32_t base_time) {
    records_file f;
    for (int c = 0; c < circuit_count; ++c) {
        for (int k = 0; k < 2; ++k) {
            f.laps[c][k] = {"Holder " + std::to_string(c) + (k ? "R" : "Q"), "Team " + std::to_string(c),
                            base_time + static_cast<uint32_t>(c * 2 + k), static_cast<uint16_t>(6000 + c)};
        }
    }
    return f;
}

const unsigned char* bytes_of(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// The table starts without lap times, so after the merge a nonzero time in a slot means that its
// record came from the bytes.
season_table merged(const std::string& bytes) {
    season_table t;
    init_season_table(t);
    merge_records(bytes_of(bytes), bytes.size(), t);
    return t;
}

TEST(records_file, decodes_a_record) {
    records_file f;
    f.laps[0][0] = {"J. Smith", "Team Alpha", 83456, 6279};
    std::string bytes = records_file_bytes(f);
    lap_record r;
    // The first record begins after the two filler bytes, hence the + 2.
    read_lap_record(reinterpret_cast<const unsigned char*>(bytes.data()) + 2, r);
    EXPECT_STREQ(r.driver, "J. Smith");
    EXPECT_STREQ(r.team, "Team Alpha");
    EXPECT_EQ(r.time, 83456u);
    EXPECT_EQ(r.date, 6279u * 86400u + 252460800u);
}

// Day 46788 is the last one whose date fits: 46788 * 86400 + 252460800 = 4294944000. The next day
// gives 4295030400, which wraps to 63104, so a decoder that saturates or keeps 64 bits fails here.
TEST(records_file, day_numbers_become_dates_modulo_2_to_the_32) {
    struct {
        uint16_t day;
        uint32_t date;
    } cases[] = {{0, 252460800u}, {6279, 794966400u}, {46788, 4294944000u}, {46789, 63104u},
                 {65535, 1619717504u}};
    for (auto c : cases) {
        unsigned char bytes[44] = {};
        // The day number is the record's last two bytes, low byte first: 6279 is 0x1887, stored as
        // 0x87, 0x18.
        bytes[42] = static_cast<unsigned char>(c.day & 0xff);
        bytes[43] = static_cast<unsigned char>(c.day >> 8);
        lap_record r;
        read_lap_record(bytes, r);
        EXPECT_EQ(r.date, c.date) << c.day;
    }
}

TEST(records_file, full_texts_keep_24_and_14_bytes_and_ignore_bytes_after_a_zero) {
    unsigned char bytes[44];
    // With no zero byte in the whole record, the decoder has to stop at the field widths and end
    // both texts itself. A driver read too far would run on into the team's bytes.
    std::memset(bytes, 'x', sizeof bytes);
    lap_record r;
    read_lap_record(bytes, r);
    EXPECT_EQ(std::string(r.driver), std::string(24, 'x'));
    EXPECT_EQ(std::string(r.team), std::string(14, 'x'));
    bytes[3] = 0;
    read_lap_record(bytes, r);
    EXPECT_STREQ(r.driver, "xxx");
}

// A file whose only lap is `lap`, in the kind Q slot of circuit 1.
std::string one_lap_file(const file_lap& lap) {
    records_file f;
    f.laps[0][0] = lap;
    return records_file_bytes(f);
}

// Only a strictly smaller nonzero time wins. A tie keeps the lap already held, and 0 loses
// although it is below 80000, because it means that there is no lap. Each case works on a fresh
// copy of the table, so one replacement can't affect the next case.
TEST(records_file, merge_keeps_the_faster_lap_whole) {
    season_table before;
    init_season_table(before);
    lap_record& slot = before.circuits[0].lap_record[kind_q];
    slot = lap_record{"Old", "Old Team", 80000, 7};
    struct {
        uint32_t time;
        bool replaces;
    } cases[] = {{79999, true}, {80000, false}, {80001, false}, {0, false}, {1, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.time);
        file_lap candidate{"New", "New Team", c.time, 9};
        season_table t = before;
        std::string bytes = one_lap_file(candidate);
        merge_records(bytes_of(bytes), bytes.size(), t);
        lap_record expected = c.replaces ? as_lap_record(candidate) : slot;
        // Comparing whole records catches a merge that takes the new time but leaves the old
        // driver, team or date. It also covers the bytes behind the texts, which is why both sides
        // must be zero-filled there.
        EXPECT_EQ(std::memcmp(&t.circuits[0].lap_record[kind_q], &expected, sizeof expected), 0);
    }
}

// An empty slot has time 0, so a plain "is it smaller" test would turn every lap away. The largest
// 32-bit time checks that no upper limit is applied either.
TEST(records_file, an_empty_slot_takes_any_lap_with_a_time) {
    season_table t = merged(one_lap_file({"Ghost", "None", 0, 5}));
    EXPECT_EQ(t.circuits[0].lap_record[kind_q].driver[0], '\0');
    EXPECT_EQ(t.circuits[0].lap_record[kind_q].date, 0u);
    t = merged(one_lap_file({"Any", "T", 4294967295u, 5}));
    EXPECT_EQ(t.circuits[0].lap_record[kind_q].time, 4294967295u);
    EXPECT_STREQ(t.circuits[0].lap_record[kind_q].driver, "Any");
}

TEST(records_file, a_full_file_fills_every_slot_in_order) {
    season_table t = merged(records_file_bytes(full_file(60000)));
    for (int c = 0; c < circuit_count; ++c) {
        for (int k = 0; k < 2; ++k) {
            const lap_record& r = t.circuits[c].lap_record[k];
            EXPECT_EQ(r.time, 60000u + c * 2 + k);
            EXPECT_EQ(std::string(r.driver), "Holder " + std::to_string(c) + (k ? "R" : "Q"));
        }
    }
}

TEST(records_file, skipped_bytes_do_not_matter) {
    records_file a = full_file(60000), b = full_file(60000);
    // The filler stands in the first two bytes and in two bytes after each circuit's pair of
    // records, so the two files differ in 2 + 16 * 2 = 34 bytes.
    b.filler = 0xff;
    season_table ta = merged(records_file_bytes(a)), tb = merged(records_file_bytes(b));
    EXPECT_EQ(std::memcmp(&ta, &tb, sizeof ta), 0);
}

// Record i ends at byte 2 + 90 * (i / 2) + 44 * (i % 2) + 44, so the first ends at 46, the second
// at 90 and the last at 1440. Size 92 still gives two records, as bytes 90 and 91 are filler.
TEST(records_file, short_files_merge_only_whole_records) {
    std::string bytes = records_file_bytes(full_file(60000));
    // size -> how many records (in file order) are merged
    struct {
        size_t size;
        int records;
    } cases[] = {{0, 0}, {2, 0}, {45, 0}, {46, 1}, {89, 1}, {90, 2}, {92, 2}, {136, 3},
                 {1395, 30}, {1396, 31}, {1439, 31}, {1440, 32}, {1442, 32}};
    for (auto c : cases) {
        season_table t = merged(bytes.substr(0, c.size));
        for (int i = 0; i < 32; ++i) {
            EXPECT_EQ(t.circuits[i / 2].lap_record[i % 2].time != 0, i < c.records)
                << "size " << c.size << " record " << i;
        }
    }
}

// The loader reads no byte past the layout (hostile.data_files_are_never_
// read_beyond_their_layout); bytes past it that a caller hands over change
// nothing.
TEST(records_file, bytes_after_the_layout_are_not_looked_at) {
    std::string bytes = records_file_bytes(full_file(60000));
    season_table whole = merged(bytes), longer = merged(bytes + std::string(5000, 'z'));
    EXPECT_EQ(std::memcmp(&whole, &longer, sizeof whole), 0);
}

// records_held counts exactly the records that merging a file cut at any
// size takes.
TEST(records_file, records_held_are_those_merged) {
    std::string bytes = records_file_bytes(laps_with(60000, "Held"));
    // The loop goes one byte beyond the layout to check that the count stays at 32 there.
    for (size_t size = 0; size <= bytes.size() + 1; ++size) {
        season_table table;
        init_season_table(table);
        // The size is capped for the merge alone, so that it isn't told of a byte the string
        // doesn't have.
        merge_records(reinterpret_cast<const unsigned char*>(bytes.data()), size < bytes.size() ? size : bytes.size(),
                      table);
        int merged = 0;
        for (const auto& e : table.circuits) merged += (e.lap_record[0].time != 0) + (e.lap_record[1].time != 0);
        ASSERT_EQ(records_held(size), merged) << size;
    }
}

}  // namespace
