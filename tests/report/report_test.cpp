// The report layout: the worked Silverstone example, the edge values of the
// setup and lap-record blocks, and whole reports against an independent
// rendering with the C library's printf.
#include "report/report.h"

#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <random>

#include "report/printer_table.h"
#include "support/capture.h"
#include "support/data_files.h"
#include "support/report_oracle.h"

namespace {

// Renders a whole report into a string by handing print_report the capturing text_out. The default
// argument dereferences select_printer(nullptr), so tests that name no printer depend on that call
// returning the default row and not a null pointer.
std::string report_of(const season_table& table, bool setups, bool records,
                      const printer_def& printer = *select_printer(nullptr)) {
    print_flags flags;
    flags.print_setups = setups;
    flags.print_records = records;
    return capture([&](text_out& o) { print_report(table, flags, printer, o); });
}

// The lines of circuit `number` in a report.
std::string lines_of(const std::string& report, int number) {
    // A circuit takes two lines, so each pass skips two line ends: the inner find gives the end of
    // the first line, the outer one the end of the second. For circuit 8 seven passes skip 14
    // lines. Nothing checks for npos, so the report must really hold that circuit. With a printer
    // that has a between code, the code would be part of the text returned.
    size_t start = 0;
    for (int i = 1; i < number; ++i) start = report.find("\r\n", report.find("\r\n", start) + 2) + 2;
    // The +2 keeps the second line's "\r\n" in the result, so callers compare line ends as well.
    size_t end = report.find("\r\n", report.find("\r\n", start) + 2) + 2;
    return report.substr(start, end - start);
}

// GoogleTest makes a new fixture object for each test, and SetUp fills its table with the built-in
// season again. Tests may therefore change the table freely without affecting one another.
class report_test : public ::testing::Test {
protected:
    void SetUp() override { init_season_table(table); }
    season_table table;
};

// Both lines are spelled out by hand here, with no oracle involved, so a mistake shared by the
// report and the printf rendering would still show.
TEST_F(report_test, worked_example_of_silverstone) {
    // The array counts from zero and the report from one: index 7 is the circuit printed as "08".
    circuit_entry& e = table.circuits[7];
    // The letter is an offset from "A", so 1 prints "B". The last value prints as its size and
    // then a direction, R below zero and F above, so -3 gives "03R".
    e.setup[kind_q] = setup{{12, 10}, {27, 34, 41, 48, 54, 60}, 1, -3};
    // 83456 ms is 1:23.456. The speed comes from the circuit's length of 3.203: 3.203 * 3600 /
    // 83.456 = 138.167, which must appear as 138.1, so the tenths are cut off and not rounded.
    e.lap_record[kind_q] = make_record("J. Smith", "Team Alpha", 83456, 795017100);
    e.setup[kind_r] = setup{{11, 9}, {25, 32, 39, 46, 52, 58}, 0, 0};

    std::string q = "08 Silverstone    60  Q: "
                    " 12,10 27,34,41,48,54,60 B 03R "
                    " J. Smith                 Team Alpha    "
                    " 1:23.456  138.1  "
                    "1995/03/12\r\n";
    // The race record keeps its built-in empty state. The blank run is its separator, the 24 bytes
    // of the holder's column, another separator and the 14 bytes of the team's; zero time and zero
    // date then print as placeholders.
    std::string r = "Great Britain  3.203  R: "
                    " 11,09 25,32,39,46,52,58 A 00  " +
                    std::string(1 + 24 + 1 + 14, ' ') +
                    " -:--.---  ---.-  "
                    " <unsaved>\r\n";
    // The widths add up to 25 for the head, 31 for the setup, 40 for the names, 18 for time and
    // speed with their blanks, and 10 for the date, which is 124 before the line end.
    EXPECT_EQ(q.size(), 124u + 2);
    EXPECT_EQ(lines_of(report_of(table, true, true), 8), q + r);
    // With both blocks off the heads still end in the blank after the colon; it belongs to the
    // head, not to the block that would follow.
    EXPECT_EQ(lines_of(report_of(table, false, false), 8),
              "08 Silverstone    60  Q: \r\nGreat Britain  3.203  R: \r\n");
}

// The first and last circuits are checked against literal text, and the oracle then covers the
// fourteen between them. The oracle's default options have to mean both blocks and no between code
// for the last comparison to hold.
TEST_F(report_test, built_in_table_shows_zero_setups_and_empty_records) {
    std::string report = report_of(table, true, true);
    std::string empty_line_tail = " 00,00 00,00,00,00,00,00 A 00  " + std::string(40, ' ') +
                                  " -:--.---  ---.-  " + " <unsaved>\r\n";
    EXPECT_EQ(lines_of(report, 1), "01 Phoenix        81  Q: " + empty_line_tail +
                                       "          USA  2.280  R: " + empty_line_tail);
    EXPECT_EQ(lines_of(report, 16), "16 Adelaide       81  Q: " + empty_line_tail +
                                        "    Australia  2.349  R: " + empty_line_tail);
    EXPECT_EQ(report, oracle_report(table, {}));
}

// Two digits are a minimum, not a limit: 100 and -100 are written in full and push the rest of the
// line to the right. A minus sign counts towards the two places, so -1 prints as "-1" and not
// "-01". The size of -128 must come out as 128, which does not fit in a signed byte.
TEST_F(report_test, setup_bytes_at_their_limits) {
    struct {
        setup s;
        const char* block;
    } cases[] = {
        // Every value at the ends of two digits, and one past them (the
        // letter loop below takes the last case's two-digit values).
        {{{99, 0}, {99, 0, 99, 0, 99, 0}, 0, -99}, " 99,00 99,00,99,00,99,00 A 99R "},
        {{{99, 99}, {99, 99, 99, 99, 99, 99}, 0, 100}, " 99,99 99,99,99,99,99,99 A 100F "},
        {{{-1, 0}, {0, 0, 0, 0, 0, 0}, 0, 0}, " -1,00 00,00,00,00,00,00 A 00  "},
        {{{0, 0}, {0, 0, 0, 0, 0, 100}, 0, 0}, " 00,00 00,00,00,00,00,100 A 00  "},
        {{{0, 0}, {0, 0, -100, 0, 0, 0}, 0, 0}, " 00,00 00,00,-100,00,00,00 A 00  "},
        {{{-5, 127}, {-128, 0, 5, 99, 100, 7}, 2, -128}, " -5,127 -128,00,05,99,100,07 C 128R "},
        {{{0, 0}, {0, 0, 0, 0, 0, 0}, 25, 7}, " 00,00 00,00,00,00,00,00 Z 07F "},
        {{{0, 0}, {0, 0, 0, 0, 0, 0}, -1, 127}, " 00,00 00,00,00,00,00,00 @ 127F "},
        {{{0, 0}, {0, 0, 0, 0, 0, 0}, -3, -3}, " 00,00 00,00,00,00,00,00 > 03R "},
    };
    for (const auto& c : cases) {
        table.circuits[0].setup[kind_q] = c.s;
        std::string line = lines_of(report_of(table, true, false), 1);
        // The head is 25 bytes long, and with records off the setup block runs from there to the
        // line end, so this also catches stray bytes after the block.
        EXPECT_EQ(line.substr(25, line.find("\r\n") - 25), c.block);
    }
    // Letters above "Z" and the raw bytes from 128 on are written unconverted.
    for (int letter = -128; letter <= 127; ++letter) {
        table.circuits[0].setup[kind_q].letter = static_cast<int8_t>(letter);
        std::string line = lines_of(report_of(table, true, false), 1);
        // The letter stands 25 bytes into the block, after a blank, five bytes, a blank, seventeen
        // bytes and a blank. The sum wraps to one byte: -128 gives 193. An offset of -52 yields a
        // carriage return, but a blank follows it, so lines_of does not take it for a line end.
        EXPECT_EQ(static_cast<unsigned char>(line[25 + 25]), (65 + letter) & 0xff) << letter;
    }
}

// Time and date are independent: a zero time blanks the time and speed, a zero date prints
// "<unsaved>", and either can occur without the other. Both are unsigned, so 2147483648 must give
// 2038/01/19 and not a date before 1970. Speeds have at least three digits before the point, as in
// "012.4", and grow beyond that for a 1 ms lap.
TEST_F(report_test, lap_record_blocks) {
    char full_driver[25], full_team[15];
    std::memset(full_driver, 'D', sizeof full_driver);
    std::memset(full_team, 'T', sizeof full_team);
    struct {
        lap_record r;
        int length;
        const char* tail;  // the block after holder and team
    } cases[] = {
        {make_record("", "", 1, 0), 2280, " 0:00.001  8208000.0   <unsaved>"},
        {make_record("", "", 60000, 0), 2280, " 1:00.000  136.8   <unsaved>"},
        {make_record("", "", 600000, 0), 2068, " 10:00.000  012.4   <unsaved>"},
        {make_record("", "", 4294967295u, 0), 4314, " 71582:47.295  000.0   <unsaved>"},
        {make_record("", "", 0, 2147483648u), 2280, " -:--.---  ---.-  2038/01/19"},
        {make_record("", "", 0, 4294967295u), 2280, " -:--.---  ---.-  2106/02/07"},
        {make_record("", "", 0, 1), 2280, " -:--.---  ---.-  1970/01/01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        std::string block = capture([&](text_out& o) { print_lap_record(c.r, c.length, o); });
        EXPECT_EQ(block, std::string(40, ' ') + c.tail);
        EXPECT_EQ(block, oracle_lap_record_block(c.r, c.length));
    }
    // These names have no zero byte at all, so printing must stop at the column widths of 24 and
    // 14 and not search on for a terminator. The source arrays must be at least as large as the
    // record's fields, because the copies take the fields' sizes.
    lap_record r{};
    std::memcpy(r.driver, full_driver, sizeof r.driver);
    std::memcpy(r.team, full_team, sizeof r.team);
    std::string block = capture([&](text_out& o) { print_lap_record(r, 2280, o); });
    EXPECT_EQ(block.substr(0, 40), " " + std::string(24, 'D') + " " + std::string(14, 'T'));
}

// A holder or team whose zero byte stands at any place, with other bytes
// after it: the name ends there and blanks fill its column.
TEST_F(report_test, names_end_at_their_zero_byte_wherever_it_stands) {
    // The bound is inclusive so that the last pass leaves the driver without a zero byte. The team
    // is shorter and reaches that state earlier, which is why both writes below are guarded.
    for (size_t at = 0; at <= sizeof(lap_record::driver); ++at) {
        lap_record r = make_record("", "", 90000, 0);
        std::memset(r.driver, 'D', sizeof r.driver);
        std::memset(r.team, 'T', sizeof r.team);
        if (at < sizeof r.driver) r.driver[at] = '\0';
        if (at < sizeof r.team) r.team[at] = '\0';
        std::string block = capture([&](text_out& o) { print_lap_record(r, 2280, o); });
        size_t holder = at < 24 ? at : 24, team = at < 14 ? at : 14;
        std::string names(40, ' ');
        names.replace(1, holder, holder, 'D');
        // The team's column starts at 26, after a blank, 24 holder bytes and another blank. With
        // the zero byte at 3, "DDD" fills 1 to 3 and "TTT" fills 26 to 28, the rest staying blank.
        names.replace(26, team, team, 'T');
        EXPECT_EQ(block.substr(0, 40), names) << at;
        EXPECT_EQ(block, oracle_lap_record_block(r, 2280)) << at;
    }
}

// Entries that are not the built-in circuits they stand for: other names,
// lengths and laps, or the same texts held elsewhere, in every form.
TEST_F(report_test, entries_other_than_the_built_in_circuits_match_the_printf_rendering) {
    // The copy is taken before the table is altered, so it keeps the built-in values while its
    // texts live at other addresses. Its report must equal the built-in one, so output may depend
    // on the texts but not on their pointers. The names array must outlive the copy's use, since
    // only pointers into it are stored.
    season_table copy = table;
    std::string names[circuit_count][2];
    for (int i = 0; i < circuit_count; ++i) {
        names[i][0] = table.circuits[i].circuit;
        names[i][1] = table.circuits[i].country;
        copy.circuits[i].circuit = names[i][0].c_str();
        copy.circuits[i].country = names[i][1].c_str();
    }
    circuit_entry& e = table.circuits[4];
    e.circuit = "A circuit of a longer name";
    e.country = "";
    e.length = -2753;
    e.laps = 123;
    table.circuits[5].length = 12345678;
    table.circuits[6].laps = -7;
    table.circuits[7].country = "A country of a longer name";
    table.circuits[8].circuit = "";
    for (int round = 0; round < 4; ++round) {
        // The two low bits of the round choose the blocks: 0 neither, 1 setups, 2 records, 3 both.
        bool setups = round & 1, records = round & 2;
        oracle_options options;
        options.setups = setups;
        options.records = records;
        season_table built_in;
        init_season_table(built_in);
        EXPECT_EQ(report_of(copy, setups, records), report_of(built_in, setups, records)) << round;
        EXPECT_EQ(report_of(table, setups, records), oracle_report(table, options)) << round;
        // This is set only after the default printer's comparison, which expects no code between
        // circuits.
        options.between = "\x1b=";
        EXPECT_EQ(report_of(table, setups, records, *select_printer("pcl")), oracle_report(table, options)) << round;
    }
}

TEST_F(report_test, holder_and_team_texts_go_out_unconverted) {
    table.circuits[2].lap_record[kind_r] = make_record("\x81\xe9t\xfe", "\x1a\x7f", 90000, 1000000000u);
    std::string line = lines_of(report_of(table, false, true), 3);
    // The padding counts bytes, not characters: four holder bytes leave 20 blanks of 24, and two
    // team bytes leave 12 of 14.
    EXPECT_NE(line.find(" \x81\xe9t\xfe" + std::string(20, ' ') + " \x1a\x7f" + std::string(12, ' ')),
              std::string::npos);
}

TEST_F(report_test, random_tables_match_the_printf_rendering) {
    // The fixed seed gives the same tables on every run, so the round number printed on a failure
    // is enough to reproduce it.
    std::mt19937 rng(20261222);
    for (int round = 0; round < 200; ++round) {
        for (auto& e : table.circuits) {
            for (int k = 0; k < 2; ++k) {
                // Filling the setup through its raw bytes gives its fields values across their
                // whole range, negative ones included.
                auto* bytes = reinterpret_cast<unsigned char*>(&e.setup[k]);
                for (size_t i = 0; i < sizeof(setup); ++i) bytes[i] = static_cast<unsigned char>(rng());
                lap_record& r = e.lap_record[k];
                for (char& ch : r.driver) ch = static_cast<char>(rng() % 4 == 0 ? 0 : 'a' + rng() % 26);
                for (char& ch : r.team) ch = static_cast<char>(rng() % 4 == 0 ? 0 : 'A' + rng() % 26);
                // A third of the times are zero. The others are under ten minutes in even rounds
                // and any 32-bit value in odd ones.
                r.time = rng() % 3 == 0 ? 0 : (round % 2 ? rng() : rng() % 600000);
                r.date = rng() % 3 == 0 ? 0 : rng();
            }
        }
        // Rounds 0 and 3 of each four print both blocks, round 1 only records and round 2 only
        // setups.
        bool setups = round % 4 != 1, records = round % 4 != 2;
        oracle_options options;
        options.setups = setups;
        options.records = records;
        ASSERT_EQ(report_of(table, setups, records), oracle_report(table, options)) << round;
    }
}

// Generated tables of edge values against the printf rendering: names of
// every byte value with the zero byte anywhere or nowhere, setup bytes of
// every value, lap times and dates at the ends of their fields and ranges,
// entries that are not the built-in circuits, each printer's codes, and the
// report started at every offset of the buffer, so that each line meets a
// flush at each of its places.
TEST_F(report_test, generated_tables_of_edge_values_match_the_printf_rendering) {
    std::mt19937 rng(20270102);
    // Taking the list by reference keeps it an array, which std::size needs; passed by value it
    // would decay to a pointer.
    auto pick = [&](auto& list) { return list[rng() % std::size(list)]; };
    const uint32_t times[] = {0, 1, 2, 999, 1000, 59999, 60000, 599999, 600000, 3599999, 3600000,
                              4294967295u, 4294967294u, 2147483648u};
    const uint32_t dates[] = {0,           1,           86399,       86400,       315532799,   315532800,
                              946684800,   951782400,   2147483647u, 2147483648u, 4102444799u, 4102444800u,
                              4107542400u, 4294967295u};
    // The speed in tenths is length * 36000 / time. 119304 * 36000 still fits in 32 bits and
    // 119305 * 36000 does not, so this pair catches a product computed too narrowly.
    const int32_t lengths[] = {0, 1, -1, 999, 1000, 4314, 119304, 119305, 999999, INT32_MAX, INT32_MIN, -2753};
    const int32_t laps[] = {0, 9, 99, 100, -1, -99, INT32_MAX, INT32_MIN};
    const char* names[] = {"", "A", "Thirteen char", "Fourteen chars", "A circuit name of thirty bytes",
                           "\x01\x7f\x80\xff\x1b=\x0c"};
    // The default row, the printer table's, and a made-up printer of a long
    // code between circuits.
    std::string long_code(300, '\x1b');
    const printer_def made_up = {"made-up", "made-up", long_code.c_str(), nullptr, nullptr};
    const printer_def* printers[] = {select_printer(nullptr), select_printer("pcl"), &made_up};
    ASSERT_NE(printers[1], nullptr);
    for (int round = 0; round < 300; ++round) {
        // Only about a quarter of the names, lengths and laps are replaced in a round, so without
        // a fresh table the changes of earlier rounds would pile up.
        init_season_table(table);
        for (int i = 0; i < circuit_count; ++i) {
            circuit_entry& e = table.circuits[i];
            if (rng() % 4 == 0) e.circuit = pick(names);
            if (rng() % 4 == 0) e.country = pick(names);
            if (rng() % 4 == 0) e.length = pick(lengths);
            if (rng() % 4 == 0) e.laps = pick(laps);
            for (int k = 0; k < 2; ++k) {
                auto* bytes = reinterpret_cast<unsigned char*>(&e.setup[k]);
                for (size_t b = 0; b < sizeof(setup); ++b) {
                    // Mostly two-digit values, the rest of any byte value.
                    bytes[b] = static_cast<unsigned char>(rng() % 2 ? rng() % 100 : rng());
                }
                lap_record& r = e.lap_record[k];
                for (char& ch : r.driver) ch = static_cast<char>(rng() % 256);
                for (char& ch : r.team) ch = static_cast<char>(rng() % 256);
                // A zero byte at any place, or none in the column.
                if (rng() % 3 != 0) r.driver[rng() % sizeof r.driver] = '\0';
                if (rng() % 3 != 0) r.team[rng() % sizeof r.team] = '\0';
                // Half the times are edge values, an eighth are any 32-bit value and the remaining
                // three eighths are under ten minutes.
                r.time = rng() % 2 ? pick(times) : rng() % 4 == 0 ? rng() : rng() % 600000;
                r.date = rng() % 2 ? pick(dates) : rng();
            }
        }
        const printer_def& printer = *printers[round % 3];
        bool setups = round % 4 != 1, records = round % 4 != 2;
        // Every eighth round prints neither block. Printers repeat every 3 rounds and blocks every
        // 8, so all combinations come up within 24 rounds.
        if (round % 8 == 3) setups = records = false;
        oracle_options options;
        options.setups = setups;
        options.records = records;
        // A printer without a between code has a null pointer here, which must not be assigned to
        // a std::string.
        options.between = printer.between_code != nullptr ? printer.between_code : "";
        print_flags flags;
        flags.print_setups = setups;
        flags.print_records = records;
        // The remainder keeps the lead shorter than the buffer. Each round moves the start on by
        // 29 bytes, wrapping at the buffer's size, and the same blanks are put before the expected
        // text.
        size_t lead = round * 29u % sizeof(text_out::buffer);
        std::string got = capture([&](text_out& o) {
            std::string blanks(lead, ' ');
            put_bytes(o, blanks.data(), blanks.size());
            print_report(table, flags, printer, o);
        });
        ASSERT_EQ(got, std::string(lead, ' ') + oracle_report(table, options)) << round;
    }
}

TEST_F(report_test, pcl_between_code_stands_before_circuits_two_to_sixteen) {
    const printer_def* pcl = select_printer("pcl");
    ASSERT_NE(pcl, nullptr);
    oracle_options options;
    options.between = "\x1b=";
    std::string report = report_of(table, true, true, *pcl);
    EXPECT_EQ(report, oracle_report(table, options));
    // These two checks do not lean on the oracle: the code goes between circuits only, so it
    // neither opens nor closes the report.
    EXPECT_NE(report.substr(0, 2), "\x1b=");
    EXPECT_NE(report.substr(report.size() - 2), "\x1b=");
}

// The lap time's text, which the report writes and the page's notes show.
TEST(lap_time_text, minutes_seconds_and_milliseconds) {
    struct {
        uint32_t ms;
        const char* text;
    } cases[] = {{0, "0:00.000"},         {61005, "1:01.005"},   {599999, "9:59.999"},
                 {600000, "10:00.000"},   {80500, "1:20.500"},   {4294967295u, "71582:47.295"}};
    for (const auto& c : cases) {
        char text[lap_time_text_size];
        // The formatter returns the number of bytes written, and the string is built from that
        // count, so the test does not rely on a terminating zero. For 61005 the split is one
        // minute and 1005 ms, hence "1:01.005" with the seconds padded to two digits.
        EXPECT_EQ(std::string(text, format_lap_time(c.ms, text)), c.text) << c.ms;
    }
}

// A gap's or a sum's size in seconds, which the page's comparison shows.
TEST(seconds_text, seconds_to_the_millisecond) {
    // Unlike lap times, these never carry into minutes: 75250 stays "75.250". The argument is 64
    // bits wide because 32 * 4294967295 = 137438953440 is beyond 32 bits, and the largest value
    // needs 21 bytes of text, which the buffer size has to allow for.
    struct {
        uint64_t ms;
        const char* text;
    } cases[] = {{0, "0.000"},         {1, "0.001"},  {500, "0.500"},
                 {75250, "75.250"},    {4294967295u, "4294967.295"},
                 {137438953440u, "137438953.440"},  // 32 laps' gaps of the largest lap time
                 {UINT64_MAX, "18446744073709551.615"}};
    for (const auto& c : cases) {
        char text[seconds_text_size];
        EXPECT_EQ(std::string(text, format_seconds(c.ms, text)), c.text) << c.ms;
    }
}

}  // namespace
