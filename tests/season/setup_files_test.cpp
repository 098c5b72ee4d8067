// Season setups files and single-circuit setup files, whole and cut short.
#include "season/setup_files.h"

#include <cstring>
#include <gtest/gtest.h>

#include "support/data_files.h"

namespace {

const unsigned char* bytes_of(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// Every slot filled with a distinct marker byte, to see which slots a load
// replaced.
season_table marked_table() {
    season_table t;
    init_season_table(t);
    for (int c = 0; c < circuit_count; ++c)
        for (int k = 0; k < 2; ++k) std::memset(&t.circuits[c].setup[k], 0x55, sizeof(setup));
    return t;
}

// The setup bytes are numbered 0 to 319 in file order, all of kind Q before kind R, so a byte's
// value tells its place. Values above 127 wrap when narrowed: 200, the first byte of circuit index
// 4's kind R setup, is held as -56. The header bytes are set so that copying them into a slot
// would show.
season_setups_file numbered_file() {
    season_setups_file f;
    f.header[0] = 0xAB;
    f.header[1] = 0xCD;
    for (int c = 0; c < circuit_count; ++c)
        for (int k = 0; k < 2; ++k) {
            int b = (k * 16 + c) * 10;
            f.setups[c][k] = make_setup(b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8, b + 9);
        }
    return f;
}

// The byte that slot (c, k) holds at position i after loading `size` bytes
// of numbered_file(), worked out from the layout.
int expected_byte(int c, int k, int i, size_t size) {
    // For example, circuit index 0, kind R, byte 0 lies at offset 2 + 160 = 162. A load of 162
    // bytes leaves it at the marker, and one of 163 bytes sets it to 160, which is -96 as a signed
    // byte.
    size_t offset = 2 + (k * 16 + c) * 10 + i;
    return offset < size ? static_cast<int8_t>((k * 16 + c) * 10 + i) : 0x55;
}

TEST(setup_files, season_file_of_every_length_copies_the_bytes_it_holds) {
    std::string bytes = season_setups_bytes(numbered_file()) + std::string(100, '\x7f');
    // The sizes lie around the edges of the layout: the header ends at 2, the kind Q setups at 162
    // and the kind R setups at 322. Size 422 takes in the 100 extra bytes of 0x7f, which must
    // reach no slot.
    for (size_t size : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{100}, size_t{161}, size_t{162},
                        size_t{163}, size_t{321}, size_t{322}, size_t{422}}) {
        season_table t = marked_table();
        copy_season_setups(bytes_of(bytes), size, t);
        for (int c = 0; c < circuit_count; ++c)
            for (int k = 0; k < 2; ++k)
                for (int i = 0; i < 10; ++i) {
                    int8_t got = reinterpret_cast<const int8_t*>(&t.circuits[c].setup[k])[i];
                    ASSERT_EQ(got, static_cast<int8_t>(expected_byte(c, k, i, size)))
                        << "size " << size << " circuit " << c + 1 << " kind " << k << " byte " << i;
                }
    }
}

// A single-circuit file has no header, so its first byte is the setup's first. At size 4 the slot
// gets -5, 127, -128 and 0 and keeps its marker in the other six bytes. All 32 slots are checked,
// so a write that spills into a neighbour is found too.
TEST(setup_files, circuit_file_fills_only_its_slot) {
    setup s = make_setup(-5, 127, -128, 0, 5, 99, 100, 7, 2, -3);
    std::string bytes = circuit_setup_bytes(s) + "trailing bytes";
    for (size_t size : {size_t{0}, size_t{4}, size_t{10}, bytes.size()}) {
        season_table t = marked_table();
        copy_circuit_setup(bytes_of(bytes), size, t.circuits[10].setup[kind_r]);
        for (int c = 0; c < circuit_count; ++c)
            for (int k = 0; k < 2; ++k)
                for (int i = 0; i < 10; ++i) {
                    bool loaded = c == 10 && k == kind_r && static_cast<size_t>(i) < size;
                    int8_t want = loaded ? reinterpret_cast<const int8_t*>(&s)[i] : 0x55;
                    ASSERT_EQ(reinterpret_cast<const int8_t*>(&t.circuits[c].setup[k])[i], want)
                        << "size " << size << " circuit " << c + 1 << " kind " << k << " byte " << i;
                }
    }
}

// 0xfd is 253 unsigned and 253 - 256 = -3 signed. The sign of the bias matters because the report
// prints its direction from it.
TEST(setup_files, bytes_are_held_as_signed_values) {
    season_table t = marked_table();
    const unsigned char bytes[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x02, 0xfd};
    copy_circuit_setup(bytes, sizeof bytes, t.circuits[0].setup[kind_q]);
    EXPECT_EQ(t.circuits[0].setup[kind_q].bias, -3);
    EXPECT_EQ(t.circuits[0].setup[kind_q].letter, 2);
}

// The numbers of tavrin.ini's single-circuit setup lines and the slots each
// one loads.
TEST(setup_slots, setup_line_numbers_choose_slots) {
    struct {
        int number;
        bool loads;
        int circuit_index;
        bool kind_q, kind_r;
    } cases[] = {
        {0, false, 0, false, false},  {1, true, 0, true, true},    {16, true, 15, true, true},
        {17, false, 0, false, false}, {20, false, 0, false, false}, {21, true, 0, true, false},
        {36, true, 15, true, false},  {37, false, 0, false, false}, {40, false, 0, false, false},
        {41, true, 0, false, true},   {56, true, 15, false, true},  {57, false, 0, false, false},
        {99, false, 0, false, false}, {11, true, 10, true, true},   {31, true, 10, true, false},
        {51, true, 10, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        setup_slots slots{};
        ASSERT_EQ(setup_slots_of(c.number, slots), c.loads);
        if (!c.loads) continue;
        EXPECT_EQ(slots.circuit_index, c.circuit_index);
        EXPECT_EQ(slots.kind_q, c.kind_q);
        EXPECT_EQ(slots.kind_r, c.kind_r);
    }
}

// season_setups_reached counts exactly the setups that copying a file cut
// at any size touches, a cut one included.
TEST(setup_files, setups_reached_are_those_copied) {
    // The marker's first byte is 7, so a setup of which a single byte was copied already differs
    // from zero and counts. Size 2 thus reaches none, sizes 3 to 12 reach one, and 13 reaches two.
    season_setups_file file;
    for (int c = 0; c < circuit_count; ++c) file.setups[c][0] = file.setups[c][1] = marker(7);
    std::string bytes = season_setups_bytes(file);
    for (size_t size = 0; size <= bytes.size() + 1; ++size) {
        season_table table;
        init_season_table(table);
        copy_season_setups(reinterpret_cast<const unsigned char*>(bytes.data()), size < bytes.size() ? size : bytes.size(),
                           table);
        int touched = 0;
        for (const auto& e : table.circuits) {
            // This counts correctly only because the initial table's setups are all zero bytes.
            for (const auto& s : e.setup) touched += std::memcmp(&s, "\0\0\0\0\0\0\0\0\0\0", sizeof s) != 0;
        }
        ASSERT_EQ(season_setups_reached(size), touched) << size;
    }
}

}  // namespace
