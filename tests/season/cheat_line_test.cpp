// Cheat lines: the scan of the first field as a table, then the steps that
// decide whether and how a slot changes.
#include "season/cheat_line.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// `value` matters only for texts that scan; the rows that fail leave it zero, and it is not
// compared.
struct scan_case {
    const char* text;
    bool ok;
    cheat_time value;
};

TEST(cheat_line, scan_of_the_first_field) {
    // Blanks may stand before a number or the letter, but not before the colon or the point. Signs
    // and leading zeros are accepted, and text after the milliseconds is ignored. Digits after the
    // point are a whole number and not a fraction: "19.5" means 19 s and 5 ms. A number outside
    // the signed 32-bit range fails the scan.
    const scan_case cases[] = {
        {"4 Q 1:20.500", true, {4, 'Q', 1, 20, 500}},
        {"4 R 1:19.5", true, {4, 'R', 1, 19, 5}},
        {"4Q1:20.500", true, {4, 'Q', 1, 20, 500}},
        {"  16 \t R  0:59.999 trailing", true, {16, 'R', 0, 59, 999}},
        {"+4 Q +1:+20.+5", true, {4, 'Q', 1, 20, 5}},
        {"4 Q -1:-30.0", true, {4, 'Q', -1, -30, 0}},
        {"4 q 1:20.500", true, {4, 'q', 1, 20, 500}},
        {"4 Q 1: 20. 500", true, {4, 'Q', 1, 20, 500}},
        {"4 Q 1:20.500.7", true, {4, 'Q', 1, 20, 500}},
        {"4 Q 0x1:20.5", false, {}},
        {"4 Q 1 :20.500", false, {}},
        {"4 Q 1:20 .500", false, {}},
        {"4 Q 1:20", false, {}},
        {"4 Q 1:20.", false, {}},
        {"4 Q 1.20:500", false, {}},
        {"4 Q", false, {}},
        {"4 ", false, {}},
        {"4", false, {}},
        {"", false, {}},
        {"Q 1:20.500", false, {}},
        {"- Q 1:20.500", false, {}},
        {"4 Q 2147483647:2147483647.2147483647", true, {4, 'Q', 2147483647, 2147483647, 2147483647}},
        {"-2147483648 Q -2147483648:0.0", true, {-2147483648, 'Q', -2147483648, 0, 0}},
        {"2147483648 Q 1:20.5", false, {}},
        {"4 Q 1:20.2147483648", false, {}},
        {"4 Q -2147483649:0.0", false, {}},
        {"4 Q 99999999999999999999999:0.0", false, {}},
        {"4 Q 00000000000000000000001:0.0", true, {4, 'Q', 1, 0, 0}},
    };
    for (const auto& c : cases) {
        cheat_time v{};
        bool ok = scan_cheat_time(c.text, v);
        EXPECT_EQ(ok, c.ok) << c.text;
        // A mismatch in `ok` has been reported already; comparing the values then would only add
        // noise.
        if (ok && c.ok) {
            EXPECT_EQ(v.circuit, c.value.circuit) << c.text;
            EXPECT_EQ(v.letter, c.value.letter) << c.text;
            EXPECT_EQ(v.minutes, c.value.minutes) << c.text;
            EXPECT_EQ(v.seconds, c.value.seconds) << c.text;
            EXPECT_EQ(v.milliseconds, c.value.milliseconds) << c.text;
        }
    }
}

TEST(cheat_line, scan_stops_at_the_end_of_its_field) {
    cheat_time v{};
    EXPECT_FALSE(scan_cheat_time("4 Q 1:20,500", v));
    EXPECT_FALSE(scan_cheat_time("4 Q 1,:20.500", v));
    EXPECT_FALSE(scan_cheat_time("4 ,Q 1:20.500", v));
    // The comma ends the field after one digit, so the scan succeeds with 5 ms. In the lines above
    // it comes before a required part, and they fail.
    EXPECT_TRUE(scan_cheat_time("4 Q 1:20.5,00", v));
    EXPECT_EQ(v.milliseconds, 5);
    // The literal is split so that the 0 of "0.5" is not read as part of the octal escape. The
    // zero byte ends the text at "1:2", where the point is still to come.
    EXPECT_FALSE(scan_cheat_time("4 Q 1:2\0" "0.5", v));
}

TEST(cheat_line, lap_time_is_taken_modulo_2_to_the_32) {
    // The parts are summed without a range check, so 75 seconds count as 75000 ms. A sum of -90000
    // becomes 4294877296, a very slow lap once it is compared unsigned.
    EXPECT_EQ(cheat_lap_time({1, 'Q', 1, 20, 500}), 80500u);
    EXPECT_EQ(cheat_lap_time({1, 'Q', 0, 75, 0}), 75000u);
    EXPECT_EQ(cheat_lap_time({1, 'Q', -1, -30, 0}), static_cast<uint32_t>(-90000));
    // The expected value is computed in unsigned arithmetic because the same sum would overflow an
    // int. It wraps to 2147422647.
    EXPECT_EQ(cheat_lap_time({1, 'Q', 2147483647, 2147483647, 2147483647}),
              static_cast<uint32_t>((2147483647u * 60u + 2147483647u) * 1000u + 2147483647u));
}

// Both slots of circuit 4 are held, Q at 81,000 ms and R at 80,000 ms, and the other circuits stay
// as init_season_table leaves them. `before` is taken last, so it includes these records.
class cheat_slots : public ::testing::Test {
protected:
    void SetUp() override {
        init_season_table(table);
        lap_record& q = table.circuits[3].lap_record[kind_q];
        std::strcpy(q.driver, "Old Holder");
        std::strcpy(q.team, "Old Team");
        q.time = 81000;
        q.date = 800000000;
        lap_record& r = table.circuits[3].lap_record[kind_r];
        std::strcpy(r.driver, "Other Old");
        std::strcpy(r.team, "Other Team");
        r.time = 80000;
        r.date = 800000001;
        before = table;
    }
    // Compares the whole table byte by byte, so a write to the wrong circuit or behind a name's
    // terminator shows as well.
    bool unchanged() const { return std::memcmp(&table, &before, sizeof table) == 0; }
    const lap_record& q() const { return table.circuits[3].lap_record[kind_q]; }
    season_table table, before;
};

TEST_F(cheat_slots, a_faster_lap_replaces_the_slot_and_is_unsaved) {
    // 1:20.500 is 80,500 ms and beats 81,000. The date goes to 0, which the report prints as
    // unsaved.
    EXPECT_TRUE(apply_cheat_line("4 Q 1:20.500,A. Driver,Some Team", table));
    EXPECT_STREQ(q().driver, "A. Driver");
    EXPECT_STREQ(q().team, "Some Team");
    EXPECT_EQ(q().time, 80500u);
    EXPECT_EQ(q().date, 0u);
    // The race slot of the same circuit has to stay untouched, since the line names the Q slot
    // alone.
    EXPECT_EQ(std::memcmp(&table.circuits[3].lap_record[kind_r], &before.circuits[3].lap_record[kind_r],
                          sizeof(lap_record)), 0);
}

// The table carries over from line to line, so the third line meets a Q time of 80,500 ms and not
// the original 81,000.
TEST_F(cheat_slots, the_example_lines_in_order) {
    EXPECT_TRUE(apply_cheat_line("4 Q 1:20.500,A. Driver,Some Team", table));
    EXPECT_TRUE(apply_cheat_line("4 R 1:19.5,B. Driver,Other Team", table));
    // "19.5" is 19 s and 5 ms, hence 79,005 and not 79,500.
    EXPECT_EQ(table.circuits[3].lap_record[kind_r].time, 79005u);
    season_table after_two = table;
    // Holder without team: malformed, and the slot stays whole.
    EXPECT_FALSE(apply_cheat_line("4 Q 1:18.250,C. Driver", table));
    // Holder and team must both be found before anything is written; otherwise this line would
    // leave a new holder beside the old team.
    EXPECT_EQ(std::memcmp(&table, &after_two, sizeof table), 0);
    EXPECT_FALSE(apply_cheat_line("17 Q 1:20.500,A. Driver,Some Team", table));
    EXPECT_EQ(std::memcmp(&table, &after_two, sizeof table), 0);
}

TEST_F(cheat_slots, lines_that_change_nothing) {
    // `accepted` tells well-formed from malformed and not changed from unchanged. A line that is
    // not faster returns true without its names being needed, while a faster one returns false if
    // holder or team is missing.
    struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"4 Q 1:21.000,Same Time,Team", true},       // equal time
        {"4 Q 1:22.000,Slower,Team", true},           // slower
        {"4 Q 1:22.000", true},                       // slower: later fields never looked at
        {"4 Q -1:-30.0,Below Zero,Team", true},       // a sum below zero is 2^32 - 90000 unsigned
        {"5 Q 0:01.000,Empty Slot,Team", true},       // an empty slot is never filled
        {"4 Q 1:20.000", false},                       // faster, no holder
        {"4 Q 1:20.000,Holder", false},                // faster, no team
        {"4 Q 1:20.000,,Holder", false},               // empty fields are skipped: no team
        {"4 Q 1:20.000,Holder,,", false},
        {"", false},
        {",,,", false},
        {"0 Q 1:20.000,H,T", false},
        {"17 Q 1:20.000,H,T", false},
        {"-4 Q 1:20.000,H,T", false},
        {"4 q 1:20.000,H,T", false},
        {"4 X 1:20.000,H,T", false},
        {"4 Q 1:20,H,T", false},
        {"4 Q 1:20.2147483648,H,T", false},
    };
    // The table is not reset between rows. That works because each row must leave it as it was,
    // which is checked at once.
    for (const auto& c : cases) {
        EXPECT_EQ(apply_cheat_line(c.text, table), c.accepted) << c.text;
        EXPECT_TRUE(unchanged()) << c.text;
    }
}

TEST_F(cheat_slots, names_are_cut_and_kept_as_written) {
    // Runs of commas count as one separator, also at the start of the line. The blank before the
    // holder's name is kept and uses one of its 24 characters; the team is cut at 14, and the
    // fourth field is ignored.
    EXPECT_TRUE(apply_cheat_line(",,4 Q 1:00.000,, A name longer than twenty-four,A team over fourteen,extra", table));
    EXPECT_EQ(std::string(q().driver), " A name longer than twen");
    EXPECT_EQ(std::string(q().team), "A team over fo");
    EXPECT_EQ(q().time, 60000u);
}

TEST_F(cheat_slots, a_time_of_zero_empties_the_slot_for_later_lines) {
    // Zero beats 81,000, so the line is applied. The stored 0 is also the mark of an empty slot,
    // and since such a slot is never filled, the second line is accepted but changes nothing.
    EXPECT_TRUE(apply_cheat_line("4 Q 0:0.0,Zero,Team", table));
    EXPECT_EQ(q().time, 0u);
    EXPECT_STREQ(q().driver, "Zero");
    EXPECT_EQ(q().date, 0u);
    season_table emptied = table;
    EXPECT_TRUE(apply_cheat_line("4 Q 0:0.0,Again,Team", table));
    EXPECT_EQ(std::memcmp(&table, &emptied, sizeof table), 0);
}

// How each line is decided against the slots of circuit 4 (Q 81,000 ms,
// R 80,000 ms) and the empty circuit 5: the step that makes it malformed,
// with why a value of field 1 is missing, or how it was accepted.
TEST_F(cheat_slots, each_line_is_decided_by_its_step) {
    using st = cheat_step;
    using gp = cheat_gap;
    using rs = cheat_result;
    // The five values of field 1 are all read before the circuit's range and the letter are
    // checked, so "17 Q" and "4 X" show 5 values. old_time stays 0 if the line fails before its
    // slot is looked up. A step of no_holder does not make a line malformed by itself: "4 Q
    // 1:22.000" is not faster, so the missing name does not matter.
    struct {
        const char* text;
        rs result;
        st step;
        gp gap;
        int values;  // of field 1 read
        uint32_t old_time;
    } cases[] = {
        // The example lines, each on the table as it stands.
        {"4 Q 1:20.500,A. Driver,Some Team", rs::lowered, st::none, gp::none, 5, 81000},
        {"4 R 1:19.5,B. Driver,Other Team", rs::lowered, st::none, gp::none, 5, 80000},
        {"4 Q 1:18.250,C. Driver", rs::malformed, st::no_team, gp::none, 5, 81000},
        {"17 Q 1:20.500,A. Driver,Some Team", rs::malformed, st::circuit_range, gp::none, 5, 0},
        // Every malformed step.
        {"", rs::malformed, st::no_field, gp::none, 0, 0},
        {",,,", rs::malformed, st::no_field, gp::none, 0, 0},
        {"Q 1:20.500,H,T", rs::malformed, st::circuit_incomplete, gp::no_number, 0, 0},
        {"2147483648 Q 1:20.5,H,T", rs::malformed, st::circuit_incomplete, gp::out_of_range, 0, 0},
        {"4 ,H,T", rs::malformed, st::kind_incomplete, gp::no_number, 1, 0},
        {"4 Q :20.500,H,T", rs::malformed, st::minutes_incomplete, gp::no_number, 2, 0},
        {"4 Q 1 20.500,H,T", rs::malformed, st::seconds_incomplete, gp::no_colon, 3, 0},
        {"4 Q 1:x.500,H,T", rs::malformed, st::seconds_incomplete, gp::no_number, 3, 0},
        {"4 Q 1:20,000,H,T", rs::malformed, st::millis_incomplete, gp::no_point, 4, 0},
        {"4 Q 1:20.,H,T", rs::malformed, st::millis_incomplete, gp::no_number, 4, 0},
        {"4 Q 1:20.2147483648,H,T", rs::malformed, st::millis_incomplete, gp::out_of_range, 4, 0},
        {"0 Q 1:20.000,H,T", rs::malformed, st::circuit_range, gp::none, 5, 0},
        {"-4 Q 1:20.000,H,T", rs::malformed, st::circuit_range, gp::none, 5, 0},
        {"4 q 1:20.000,H,T", rs::malformed, st::kind_letter, gp::none, 5, 0},
        {"4 X 1:20.000,H,T", rs::malformed, st::kind_letter, gp::none, 5, 0},
        {"4 Q 1:20.000", rs::malformed, st::no_holder, gp::none, 5, 81000},
        {"4 Q 1:20.000,,Holder", rs::malformed, st::no_team, gp::none, 5, 81000},
        // Every reason for no change; the later fields are not needed.
        {"5 Q 0:01.000,Empty Slot,Team", rs::no_time_yet, st::none, gp::none, 5, 0},
        {"5 R 0:01.000", rs::no_time_yet, st::no_holder, gp::none, 5, 0},
        {"4 Q 1:21.000,Same Time,Team", rs::not_faster, st::none, gp::none, 5, 81000},
        {"4 Q 1:22.000", rs::not_faster, st::no_holder, gp::none, 5, 81000},
        {"4 Q -1:-30.0,Below Zero,Team", rs::not_faster, st::none, gp::none, 5, 81000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Unlike the test above, this one rebuilds the table for each row, because some rows lower
        // a time. Only the two times are set; the names play no part in the decision.
        init_season_table(table);
        table.circuits[3].lap_record[kind_q].time = 81000;
        table.circuits[3].lap_record[kind_r].time = 80000;
        cheat_outcome out;
        bool accepted = apply_cheat_line(c.text, table, out);
        EXPECT_EQ(out.result, c.result);
        // The returned flag and the detailed result have to agree: everything but malformed counts
        // as accepted.
        EXPECT_EQ(accepted, c.result != rs::malformed);
        EXPECT_EQ(out.decode.step, c.step);
        EXPECT_EQ(out.decode.gap, c.gap);
        EXPECT_EQ(out.decode.values, c.values);
        EXPECT_EQ(out.old_time, c.old_time);
    }
}

// The parts of a line as taken apart: the time as written, the digits of
// its milliseconds, the fields as they lie in the text (cut by the report,
// not here) and what follows the team.
TEST(cheat_line, decode_keeps_the_parts_as_written) {
    // One object serves all three decodes, so each call must also clear what the one before it
    // left.
    cheat_decode d;
    decode_cheat_line(",,4 R  1:19.5 ,, A name longer than twenty-four,A team over fourteen,extra,more", d);
    EXPECT_EQ(d.step, cheat_step::none);
    EXPECT_EQ(d.values, 5);
    // The time runs from the minutes to the last digit of the milliseconds, without the blank
    // after it. It is given by pointer and length, with no terminator of its own.
    EXPECT_EQ(std::string(d.time_text, d.time_length), "1:19.5");
    // The digit count tells "5" from "005", which the value 5 cannot.
    EXPECT_EQ(d.millis_digits, 1);
    EXPECT_EQ(cheat_lap_time(d.value), 79005u);
    // Field 0 is the one with the time, so the holder is at index 1 and the team at 2. The test
    // stops here if they were not found, as both are read next.
    ASSERT_EQ(d.fields, 3);
    EXPECT_EQ(std::string(d.field[1], d.length[1]), " A name longer than twenty-four");
    EXPECT_EQ(std::string(d.field[2], d.length[2]), "A team over fourteen");
    // The rest begins with the comma that ended the team, and further fields stay in it undivided.
    EXPECT_STREQ(d.rest, ",extra,more");

    decode_cheat_line("4 Q 1:20.500,H,T", d);
    EXPECT_STREQ(d.rest, "");
    EXPECT_EQ(d.millis_digits, 3);
    decode_cheat_line("4 Q 1:2", d);
    EXPECT_EQ(std::string(d.time_text, d.time_length), "1:2");
    // A null rest means that the team was never reached, unlike the empty string above, where the
    // line ended right after it. Here the time breaks off before the point, yet the part that was
    // written is still kept.
    EXPECT_EQ(d.rest, nullptr);
    EXPECT_EQ(d.fields, 1);
}

}  // namespace
