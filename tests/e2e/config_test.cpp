// "tavrin.ini" end to end: where it is found, its line kinds and their
// flags, the pieces it is read in, and Cheat lines.
#include <gtest/gtest.h>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "support/expected.h"
#include "e2e/run_program.h"
#include "support/data_files.h"

namespace {

// Follows the program's path in the message. The tests compare standard error as a whole, so this
// text also fixes the line end, CR LF, and leaves no room for other output.
const std::string warning_tail = ": warning, can't find \"tavrin.ini\"\r\n";

// Gives a test its own directory to run in. Most tests tell what the program read from an ini line
// naming a file that does not exist: the message about that name shows that the line took effect,
// and an empty standard error that it did not.
class config : public ::testing::Test {
protected:
    // A fixture derived from this one has to call this first and then change what it needs, as
    // records_lines does when it takes the file away again.
    void SetUp() override {
        // A records file so that runs without "R=" lines do not end early.
        dir.write("records", records_file_bytes(records_file{}));
    }
    run_result tavrin(const std::vector<std::string>& args = {}) { return run_tavrin(dir.path(), args); }
    void ini(const std::string& text) { dir.write("tavrin.ini", text); }
    // The warnings and the Cheat messages start with the whole path, unlike the complaints about
    // illegal options, which start with its last component.
    std::string program() const { return seen_program_path(); }
    // The message does not say which line it is about, so tests with several bad lines can check
    // only how many were told.
    std::string malformed() const { return program() + ": malformed Cheat line\r\n"; }
    temp_dir dir;
};

TEST_F(config, missing_everywhere_gives_the_warning_and_the_report) {
    run_result r = tavrin();
    EXPECT_EQ(r.err, program() + warning_tail);
    EXPECT_EQ(r.out, default_output(built_in_table()));
    EXPECT_EQ(r.status, 0);
}

// The printer's name is judged only after tavrin.ini has been sought: the warning stands before
// the usage text, and the status is 1 although the warning alone would leave it 0.
TEST_F(config, warning_comes_before_the_usage_text_of_a_bad_printer) {
    run_result r = tavrin({"-p", "laser"});
    EXPECT_EQ(r.err, program() + warning_tail + usage_text(program()));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
}

// Without -I this line would be told as a missing file, so the empty standard error shows that it
// was not acted on.
TEST_F(config, I_reads_none_of_its_lines) {
    ini("S=missing.set\n");
    run_result r = tavrin({"-I"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// The directory holds no tavrin.ini, so a run that looked for it would put the warning first.
TEST_F(config, I_does_not_seek_it_so_no_warning_precedes_the_usage_text) {
    EXPECT_EQ(tavrin({"-I", "-p", "x"}).err, usage_text(program()));
}

// A copy of the program in dir/bin, run from dir: on Windows its path comes
// with "\\" between the components.
class config_places : public config {
protected:
    // The run starts in dir while the executable lies in dir/bin, which keeps the two places where
    // tavrin.ini is sought apart.
    void SetUp() override {
        config::SetUp();
        request.dir = dir.path();
        request.executable = copy_program_to(dir / "bin");
    }
    run_request request;
};

// The exact match also shows that finding the file in the second place gives no warning about the
// first.
TEST_F(config_places, beside_the_program_when_the_current_directory_lacks_it) {
    dir.write("bin/tavrin.ini", "S=from-bin.set\n");
    EXPECT_EQ(run(request).err, missing("from-bin.set"));
}

TEST_F(config_places, the_current_directory_comes_first) {
    dir.write("bin/tavrin.ini", "S=from-bin.set\n");
    ini("S=from-here.set\n");
    EXPECT_EQ(run(request).err, missing("from-here.set"));
}

// The name exists in the current directory but is no file to read lines from. The search has to go
// on to the next place instead of stopping at the first name that exists.
TEST_F(config_places, a_directory_named_tavrin_ini_is_passed_over) {
    dir.make_dir("tavrin.ini");
    dir.write("bin/tavrin.ini", "S=from-bin.set\n");
    EXPECT_EQ(run(request).err, missing("from-bin.set"));
}

// A directory counts as not found, so the result is the plain warning and not a read error.
TEST_F(config_places, directories_in_both_places_give_the_warning) {
    dir.make_dir("tavrin.ini");
    dir.make_dir("bin/tavrin.ini");
    run_result r = run(request);
    EXPECT_EQ(r.err, seen_path(request.executable) + warning_tail);
    EXPECT_EQ(r.status, 0);
}

// Beside the program, a tavrin.ini whose read fails is told by the name it
// was found by; the run goes on.
TEST_F(config_places, one_that_cannot_be_read_beside_the_program_is_told_by_that_name) {
    SKIP_UNDER_WINE("/proc is Linux's");
    if (access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem here";
    // The link can be opened, but a read at its start fails, because address 0 of the process is
    // not mapped. That gives an "Input/output error" after a successful open, which a file without
    // read permission would not.
    ASSERT_EQ(symlink("/proc/self/mem", (dir / "bin/tavrin.ini").c_str()), 0);
    std::string program = seen_path(request.executable);
    request.args = {"-R"};
    run_result r = run(request);
    // The + 1 keeps the slash, so the expected name is the program's directory followed directly
    // by tavrin.ini.
    EXPECT_EQ(r.err, program.substr(0, program.rfind('/') + 1) + "tavrin.ini: Input/output error\r\n");
    EXPECT_EQ(r.out, default_output(built_in_table(), true, false));
    EXPECT_EQ(r.status, 0);
}

// dir/bin holds only the ini file and no program, so it can be found only by way of the path the
// program was told, not by where the executable lies.
TEST_F(config, beside_a_program_path_that_is_not_the_executables) {
    SKIP_UNDER_WINE("Wine hands the program its own path");
    dir.write("bin/tavrin.ini", "S=from-bin.set\n");
    run_request request;
    request.dir = dir.path();
    request.program_path = dir / "bin/tavrin";
    EXPECT_EQ(run(request).err, missing("from-bin.set"));
}

// The name has no directory part and work is empty, so the file can be found only beside the
// executable. The -R is needed because the records file lies in dir and not in work: without it
// the run would miss its default file and end with status 1.
TEST_F(config, program_found_through_PATH_is_looked_for_where_it_lies) {
    SKIP_UNDER_WINE("Wine hands the program its own path");
    std::string copy = copy_program_to(dir / "bin");
    dir.write("bin/tavrin.ini", "S=beside.set\n");
    dir.make_dir("work");
    run_request request;
    request.dir = dir / "work";
    request.executable = copy;
    request.program_path = "tavrin";
    request.args = {"-R"};
    run_result r = run(request);
    EXPECT_EQ(r.err, missing("beside.set"));
    EXPECT_EQ(r.status, 0);
}

// A link to the program: its own directory when the program is started by
// a path through the link, the program file's when started through PATH.
TEST_F(config, beside_a_link_to_the_program) {
    SKIP_UNDER_WINE("Wine hands the program its own path");
    std::string real = copy_program_to(dir / "real");
    dir.make_dir("link");
    ASSERT_EQ(symlink(real.c_str(), (dir / "link/tavrin").c_str()), 0);
    dir.write("real/tavrin.ini", "S=from-real.set\n");
    dir.write("link/tavrin.ini", "S=from-link.set\n");
    dir.make_dir("work");
    struct {
        const char* program_path;
        const char* looked_in;
    } cases[] = {
        {"../link/tavrin", "from-link.set"},
        {"tavrin", "from-real.set"},
    };
    // Both directories hold a tavrin.ini, and each names a different setups file, so the message
    // tells which one was read. The first path is relative to dir/work, where the run starts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program_path);
        run_request request;
        request.dir = dir / "work";
        request.executable = dir / "link/tavrin";
        request.program_path = c.program_path;
        request.args = {"-R"};
        run_result r = run(request);
        EXPECT_EQ(r.err, missing(c.looked_in));
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(config, lines_take_effect_in_order_until_the_first_empty_line) {
    dir.write("one.set", circuit_setup_bytes(marker(1)));
    dir.write("two.set", circuit_setup_bytes(marker(2)));
    // 03 fills both slots of circuit 3 with marker 1, then 23 puts marker 2 over the first of
    // them; in the other order both would end as marker 1. The four lines after these are passed
    // over without a message, even those that differ from a setups line by one blank, a small
    // letter or a leading #.
    ini("# comment\r\n"
        "03=one.set\r\n"
        "23=two.set\r\n"
        "junk line\r\n"
        " S=indented.set\r\n"
        "s=lower.set\r\n"
        "#S=commented.set\r\n"
        "\r\n"
        "S=after-the-end.set\r\n");
    // Circuits are numbered from 1 in the ini file and from 0 in the table, so circuit 3 is index
    // 2.
    season_table expected = built_in_table();
    expected.circuits[2].setup[kind_q] = marker(2);
    expected.circuits[2].setup[kind_r] = marker(1);
    run_result r = tavrin({"-R"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(expected, true, false));
}

// The last text needs its length of 5 spelled out, as a string built from the literal alone would
// stop at its zero byte. A line that starts with a zero byte counts as empty and so ends the
// reading, whatever follows it.
TEST_F(config, empty_file_or_first_line_empty_does_nothing) {
    for (std::string text : std::vector<std::string>{"", "\n", "\r\n", "\nS=missing.set\n", std::string("\0S=x\n", 5)}) {
        ini(text);
        run_result r = tavrin({"-R"});
        EXPECT_EQ(r.err, "") << text.size();
        EXPECT_EQ(r.out, default_output(built_in_table(), true, false));
    }
}

TEST_F(config, last_line_without_line_end_takes_effect) {
    ini("S=one\nS=two");
    EXPECT_EQ(tavrin({"-R"}).err, missing("one") + missing("two"));
}

TEST_F(config, texts_end_at_a_zero_byte_and_keep_their_blanks) {
    // The length of 29 keeps the zero byte inside the string: the lines take 10, 11, 3 and 5
    // bytes. The 0x1a has to stay part of the name, where a text-mode read on Windows would take
    // it for the end of the file.
    ini(std::string("S=abc\0def\nS= spaced \nS=\nS=x\x1a\n", 29));
    // Windows refuses a control character in a name with its own reason.
    std::string ctrl_z = under_wine() ? "x\x1a: Invalid argument\r\n" : missing("x\x1a");
    EXPECT_EQ(tavrin({"-R"}).err, missing("abc") + missing(" spaced ") + missing("") + ctrl_z);
}

// A piece is judged as if it were a whole line. In the second case # and 254 letters fill the
// first piece, and the next starts at S=, so the tail of a comment takes effect: 17 + 28 = 45
// characters, 300 with the first piece.
TEST_F(config, long_lines_arrive_in_pieces_of_255) {
    struct {
        const char* name;
        std::string text;
        std::string err;
    } cases[] = {
        // Exactly 255 characters, then its line feed alone: an empty line.
        {"255 characters", "S=" + std::string(253, 'a') + "\nS=never.set\n", missing(std::string(253, 'a'))},
        // A 300-character comment: its last 45 characters are a line of their own.
        {"a comment with a setups line in its tail",
         "#" + std::string(254, 'c') + "S=tail-of-comment" + std::string(28, 'd') + "\nS=next\n",
         missing("tail-of-comment" + std::string(28, 'd')) + missing("next")},
        {"a comment with an ignored tail", "#" + std::string(299, 'c') + "\nS=next\n", missing("next")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ini(c.text);
        EXPECT_EQ(tavrin({"-R"}).err, c.err);
    }
}

// 01 to 16 fill both slots of a circuit, 21 to 36 only q and 41 to 56 only r, with 20 or 40 taken
// off to give the circuit: 36 is circuit 16, q alone. The table tries the numbers on both sides of
// each range. 08 also shows that a leading zero does not make the number octal.
TEST_F(config, circuit_setup_numbers_choose_their_slots) {
    struct {
        std::string number;
        int circuit;  // 0: none
        bool q, r;
    } cases[] = {
        {"00", 0, false, false}, {"01", 1, true, true},   {"16", 16, true, true},  {"17", 0, false, false},
        {"20", 0, false, false}, {"21", 1, true, false},  {"36", 16, true, false}, {"37", 0, false, false},
        {"40", 0, false, false}, {"41", 1, false, true},  {"56", 16, false, true}, {"57", 0, false, false},
        {"99", 0, false, false}, {"08", 8, true, true},
    };
    dir.write("m.set", circuit_setup_bytes(marker(7)));
    for (const auto& c : cases) {
        // The second line names a missing file for the same slots. It yields one message for each
        // slot the number chooses, and it must leave the setup loaded by the first line as it was.
        ini(c.number + "=m.set\n" + c.number + "=gone.set\n");
        season_table expected = built_in_table();
        if (c.q) expected.circuits[c.circuit - 1].setup[kind_q] = marker(7);
        if (c.r) expected.circuits[c.circuit - 1].setup[kind_r] = marker(7);
        std::string messages;
        if (c.q) messages += missing("gone.set");
        if (c.r) messages += missing("gone.set");
        run_result r = tavrin({"-R"});
        EXPECT_EQ(r.err, messages) << c.number;
        EXPECT_EQ(r.out, default_output(expected, true, false)) << c.number;
    }
    // The number has to be exactly two digits with = right behind them. As m.set exists, a line
    // taken by mistake would show as changed setups in the report.
    for (std::string line : {"1=m.set", "001=m.set", "1a=m.set", "a1=m.set", "01 =m.set", "01m.set"}) {
        ini(line + "\n");
        EXPECT_EQ(tavrin({"-R"}).out, default_output(built_in_table(), true, false)) << line;
    }
}

// The circuit line is told twice because 05 chooses two slots and the file is tried for each of
// them.
TEST_F(config, S_skips_setups_lines_but_not_circuit_setup_lines) {
    ini("S=missing.set\n05=missing-circuit.set\n");
    run_result r = tavrin({"-R", "-S"});
    EXPECT_EQ(r.err, missing("missing-circuit.set") + missing("missing-circuit.set"));
    EXPECT_EQ(r.status, 0);
}

TEST_F(config, season_setups_then_single_circuit_on_top_and_s_on_top_of_both) {
    season_setups_file season;
    for (int c = 0; c < circuit_count; ++c) season.setups[c][0] = season.setups[c][1] = marker(3);
    dir.write("season.set", season_setups_bytes(season));
    dir.write("one.set", circuit_setup_bytes(marker(4)));
    season_table expected = built_in_table();
    for (auto& e : expected.circuits) e.setup[0] = e.setup[1] = marker(3);
    expected.circuits[5].setup[kind_r] = marker(4);

    // 46 is circuit 6, r alone, which is index 5 in the table. The season file goes first here, so
    // the single circuit's setup stays on top of it.
    ini("S=season.set\n46=one.set\n");
    EXPECT_EQ(tavrin({"-R"}).out, default_output(expected, true, false));
    ini("46=one.set\nS=season.set\n");
    // With the lines the other way round the season file covers the single circuit's setup again,
    // so the later line wins, not the more specific one.
    expected.circuits[5].setup[kind_r] = marker(3);
    EXPECT_EQ(tavrin({"-R"}).out, default_output(expected, true, false));

    // -s FILE loads after every line of the file.
    dir.write("zero.set", std::string(322, '\0'));
    ini("S=season.set\n46=one.set\n");
    EXPECT_EQ(tavrin({"-R", "-s", "zero.set"}).out, default_output(built_in_table(), true, false));
}

// Leaves the run without a default records file. A run that falls back to it therefore shows this
// by a message and status 1.
class records_lines : public config {
protected:
    void SetUp() override {
        config::SetUp();
        f.laps[0][0] = {"Ini Holder", "Ini Team", 70000, 7000};
        dir.write("ini.rec", records_file_bytes(f));
        // The base fixture wrote this file; if it stayed, the tests could not tell whether the
        // default had been tried.
        std::remove((dir / "records").c_str());
        expected.circuits[0].lap_record[0] = as_lap_record(f.laps[0][0]);
    }
    records_file f;
    season_table expected = built_in_table();
};

// Had the default file been tried as well, its absence would have been told and the report
// withheld.
TEST_F(records_lines, one_that_loads_keeps_the_default_file_away) {
    ini("R=ini.rec\n");
    run_result r = tavrin();
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(expected));
    EXPECT_EQ(r.status, 0);
}

// A missing R= file is not fatal by itself and does not count as loaded, so the default is still
// tried. Its absence is what ends the run, with no report at all.
TEST_F(records_lines, missing_files_are_each_reported_then_the_default_is_tried) {
    ini("R=gone1\nR=gone2\n");
    run_result r = tavrin();
    EXPECT_EQ(r.err, missing("gone1") + missing("gone2") + missing("records"));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
}

// The ini file itself is still read; only its records lines are passed over. The default file is
// absent too and is not told either.
TEST_F(records_lines, with_R_the_file_is_not_even_opened) {
    ini("R=gone1\n");
    run_result r = tavrin({"-R"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// Both files hold a lap for the same slot, 70000 from -r and 60000 from the R= line. The lower
// time stays, and the changed driver shows whose lap it is.
TEST_F(records_lines, after_an_r_file_they_still_merge) {
    records_file faster = f;
    faster.laps[0][0].time = 60000;
    faster.laps[0][0].driver = "Faster";
    dir.write("faster.rec", records_file_bytes(faster));
    ini("R=faster.rec\n");
    expected.circuits[0].lap_record[0] = as_lap_record(faster.laps[0][0]);
    EXPECT_EQ(tavrin({"-r", "ini.rec"}).out, default_output(expected));
}

// season.rec gives circuit 4, index 3 here, the times to beat: 81000 (1:21.000) in the first slot,
// written Q in a Cheat line, and 80000 (1:20.000) in the second, written R.
class cheat : public config {
protected:
    void SetUp() override {
        config::SetUp();
        f.laps[3][0] = {"Q Holder", "Q Team", 81000, 6000};
        f.laps[3][1] = {"R Holder", "R Team", 80000, 6001};
        dir.write("season.rec", records_file_bytes(f));
        expected = built_in_table();
        expected.circuits[3].lap_record[0] = as_lap_record(f.laps[3][0]);
        expected.circuits[3].lap_record[1] = as_lap_record(f.laps[3][1]);
    }
    // Builds the record a Cheat line should leave. The fields not set here stay zero. strncpy
    // fills up short names with zero bytes and adds none to a name that takes the whole field, so
    // these are not always terminated strings.
    lap_record cheated(const char* driver, const char* team, uint32_t time) {
        lap_record r{};
        std::strncpy(r.driver, driver, 24);
        std::strncpy(r.team, team, 14);
        r.time = time;
        return r;
    }
    records_file f;
    season_table expected;
};

TEST_F(cheat, the_example_lines) {
    // 1:20.500 is 60000 + 20500 = 80500 and beats 81000. The digits after the point are a count of
    // milliseconds, not a fraction: 1:19.5 is 79005, not 79500. The third line has no team and the
    // fourth names a circuit beyond 16, so both are malformed; the third would otherwise have won
    // with 78250.
    ini("R=season.rec\n"
        "C=4 Q 1:20.500,A. Driver,Some Team\n"
        "C=4 R 1:19.5,B. Driver,Other Team\n"
        "C=4 Q 1:18.250,C. Driver\n"
        "C=17 Q 1:20.500,A. Driver,Some Team\n");
    expected.circuits[3].lap_record[0] = cheated("A. Driver", "Some Team", 80500);
    expected.circuits[3].lap_record[1] = cheated("B. Driver", "Other Team", 79005);
    run_result r = tavrin({"-S"});
    EXPECT_EQ(r.err, malformed() + malformed());
    EXPECT_EQ(r.out, default_output(expected, false, true));
    // Written by hand, so the form of a cheated lap does not rest on the helper that makes the
    // expected report.
    EXPECT_NE(r.out.find(" A. Driver                Some Team      1:20.500  092.4   <unsaved>\r\n"),
              std::string::npos);
}

TEST_F(cheat, lines_that_change_nothing_and_malformed_lines) {
    // 1:21.000 only equals the 81000 in the slot, and circuit 5 has no lap in season.rec to beat.
    // Several of the lines below, such as the one with a small q, carry 70000 and would win if
    // they were taken, so the unchanged report shows that they were not.
    ini("R=season.rec\n"
        "C=4 Q 1:21.000,Equal,Time\n"
        "C=4 Q -1:-30.0,Below,Zero\n"
        "C=5 Q 0:10.000,Empty,Slot\n"
        "C=4 R 1:30.000\n"
        "C=\n"
        "C=,,,\n"
        "C=4 q 1:10.000,Lower,Case\n"
        "C=0 Q 1:10.000,No,Circuit\n"
        "C=4 Q 1:10,No,Milliseconds\n"
        "C=4 Q 1:10.000,,Holder only\n"
        "C=4 Q 1:10.9999999999,Too,Big\n"
        "c=4 Q 1:10.000,Not,A Cheat line\n");
    run_result r = tavrin({"-S"});
    std::string m = malformed();
    // Seven messages for eleven C= lines: the other four are passed over in silence. The last line
    // starts with a small c, which makes it no Cheat line, so it is not told as malformed.
    EXPECT_EQ(r.err, m + m + m + m + m + m + m);
    EXPECT_EQ(r.out, default_output(expected, false, true));
}

TEST_F(cheat, a_zero_time_empties_the_slot) {
    // Zero is lower than 81000, so the first line is taken. From then on the slot counts as empty
    // and a Cheat line cannot fill it, so the second line leaves the names of the first.
    ini("R=season.rec\n"
        "C=4 Q 0:0.0,Nobody,No Team\n"
        "C=4 Q 0:0.0,Again,Ignored\n");
    expected.circuits[3].lap_record[0] = cheated("Nobody", "No Team", 0);
    EXPECT_EQ(tavrin({"-S"}).out, default_output(expected, false, true));
}

// 99000 is slower than the 81000 that stood there at first, so it can get in only because a time
// of 0 means an empty slot and not an unbeatable lap.
TEST_F(cheat, a_later_file_fills_a_slot_that_a_zero_time_emptied) {
    records_file later;
    later.laps[3][0] = {"Later", "File", 99000, 6002};
    dir.write("later.rec", records_file_bytes(later));
    ini("R=season.rec\n"
        "C=4 Q 0:0.0,Nobody,No Team\n"
        "R=later.rec\n");
    expected.circuits[3].lap_record[0] = as_lap_record(later.laps[3][0]);
    EXPECT_EQ(tavrin({"-S"}).out, default_output(expected, false, true));
}

// With no R= line the slot is still empty when the Cheat line is reached, so its 60000 is dropped.
// The default file then fills the slot with 81000, and the line is not tried again. The malformed
// line is told all the same.
TEST_F(cheat, cheat_lines_apply_before_the_default_file) {
    ini("C=4 Q 1:00.000,Too,Early\nC=bad\n");
    dir.write("records", records_file_bytes(f));
    run_result r = tavrin({"-S"});
    EXPECT_EQ(r.err, malformed());
    EXPECT_EQ(r.out, default_output(expected, false, true));
}

// -R turns off the loading of records but not the parsing of C= lines, as the message about the
// malformed one shows.
TEST_F(cheat, cheat_lines_are_read_with_R) {
    ini("C=4 Q 1:00.000,Too,Early\nC=bad\n");
    run_result r = tavrin({"-S", "-R", "-r", "season.rec"});
    EXPECT_EQ(r.err, malformed());
    EXPECT_EQ(r.status, 0);
}

// 1:20.500 is 80500, the same time as in equal.rec. A tie keeps the lap already in the slot, here
// the cheated one.
TEST_F(cheat, a_later_file_replaces_a_cheated_lap_only_with_a_lower_time) {
    records_file equal;
    equal.laps[3][0] = {"Equal", "Time", 80500, 6003};
    dir.write("equal.rec", records_file_bytes(equal));
    ini("R=season.rec\nC=4 Q 1:20.500,A. Driver,Some Team\nR=equal.rec\n");
    expected.circuits[3].lap_record[0] = cheated("A. Driver", "Some Team", 80500);
    EXPECT_EQ(tavrin({"-S"}).out, default_output(expected, false, true));
}

}  // namespace
