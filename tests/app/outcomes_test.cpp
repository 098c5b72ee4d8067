// The outcomes a run hands its observer: each tavrin.ini line's kind and
// place, each data file's attempts and result, and the slots it changed.
// Each case runs the program in a fresh folder of its own.
#include "app/outcomes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/ini_lines.h"
#include "app/run.h"
#include "support/capture.h"
#include "support/data_files.h"

namespace {

struct seen_attempt {
    std::string path;
    attempt_place place;
    int error;
    bool without_case;
    std::string opened_as;
};

struct seen_file {
    file_outcome record;
    std::string written;
    std::vector<seen_attempt> tried;
};

struct seen_line {
    line_outcome record;
    std::string text;
};

// Keeps a copy of everything it is told.
struct recorder final : outcome_observer {
    std::vector<seen_attempt> ini_tried, pending;
    bool searched = false, found = false;
    std::vector<seen_file> files;
    std::vector<seen_line> lines;

    static seen_attempt copy(const open_attempt& a) {
        return {a.path, a.place, a.error, a.without_case, a.opened_as ? a.opened_as : ""};
    }
    void ini_attempt(const open_attempt& a) override { ini_tried.push_back(copy(a)); }
    void ini_searched(bool f) override {
        searched = true;
        found = f;
    }
    void file_attempt(const open_attempt& a) override { pending.push_back(copy(a)); }
    void file(const file_outcome& f) override {
        files.push_back({f, f.written, pending});
        pending.clear();
    }
    void line(const line_outcome& l) override { lines.push_back({l, std::string(l.text, l.length)}); }
    // Keeps up to `keep` lines, as an observer of bounded memory.
    size_t keep = SIZE_MAX;
    int untold = 0;
    bool keeps_lines() override { return lines.size() < keep; }
    void lines_untold() override { ++untold; }
    void printer_named(const char* name, bool known) override { printers.push_back({name, known}); }
    std::vector<std::pair<std::string, bool>> printers;
};

class outcomes : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tavrin-outcomes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        old = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(folder);
    }
    // Runs the program with these words after its name; the report and the
    // messages go to memory.
    int run(std::vector<std::string> words) {
        words.insert(words.begin(), "tavrin");
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        memory_sink out, err;
        run_context context("tavrin", err.out, &seen);
        words_given = argv;
        int status = run_program(context, static_cast<int>(words.size()), argv.data(), out.out);
        words_left = argv;
        texts_left.clear();
        for (char* word : argv) {
            if (word != nullptr) texts_left.push_back(word);
        }
        messages = err.text();
        end = context.end;
        records_missing = context.records_missing;
        return status;
    }
    std::vector<char*> words_given, words_left;  // the last run's argv, before and after
    std::vector<std::string> texts_left;         // the words that argv holds after it
    std::string folder, messages;
    run_end end = run_end::none;
    bool records_missing = false;
    std::filesystem::path old;
    recorder seen;
};

std::string some_records() { return records_file_bytes(laps_with(70000, "Holder")); }

TEST_F(outcomes, each_line_kind_with_its_number_and_piece) {
    write_file("s.set", season_setups_bytes(season_setups_file{}));
    write_file("c.set", circuit_setup_bytes(marker(3)));
    write_file("r", some_records());
    std::string long_line = "X" + std::string(299, 'y');
    write_file("tavrin.ini",
               "#comment\r\n"
               "S=s.set\n"
               "R=r\n"
               "03=c.set\n"
               "31=c.set\n"
               "51=c.set\n"
               "17=c.set\n"
               "C=4 Q 1:00.000,H,T\n"
               "c=4 Q 1:00.000,H,T\n"
               "S =s.set\n" +
                   long_line + "\n"
               "\n"
               "R=never\n"
               "last");
    ASSERT_EQ(run({}), 0);
    struct {
        int number, piece;
        line_kind kind;
        int files;  // loads the line made
    } expected[] = {
        {1, 0, line_kind::comment, 0},       {2, 0, line_kind::season_setups, 1},
        {3, 0, line_kind::records, 1},       {4, 0, line_kind::circuit_setup, 2},
        {5, 0, line_kind::circuit_setup, 1}, {6, 0, line_kind::circuit_setup, 1},
        {7, 0, line_kind::circuit_setup, 0}, {8, 0, line_kind::cheat, 0},
        {9, 0, line_kind::unknown, 0},       {10, 0, line_kind::unknown, 0},
        {11, 0, line_kind::unknown, 0},      {11, 1, line_kind::unknown, 0},
        {12, 0, line_kind::end, 0},          {13, 0, line_kind::not_read, 0},
        {14, 0, line_kind::not_read, 0},
    };
    ASSERT_EQ(seen.lines.size(), std::size(expected));
    size_t files = 0;
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const line_outcome& l = seen.lines[i].record;
        EXPECT_EQ(l.number, expected[i].number);
        EXPECT_EQ(l.piece, expected[i].piece);
        EXPECT_EQ(l.kind, expected[i].kind);
        for (int k = 0; k < expected[i].files; ++k, ++files) {
            ASSERT_LT(files, seen.files.size());
            EXPECT_EQ(seen.files[files].record.origin.from, file_source::ini);
            EXPECT_EQ(seen.files[files].record.origin.line, l.number);
        }
    }
    EXPECT_EQ(files, seen.files.size());  // records were loaded: no default step
    EXPECT_EQ(seen.lines[0].text, "#comment");
    EXPECT_EQ(seen.lines[10].text.size(), 255u);
    EXPECT_EQ(seen.lines[11].text, std::string(45, 'y'));
    EXPECT_EQ(seen.lines[12].record.end, end_reason::empty_line);
    EXPECT_EQ(seen.lines[14].text, "last");
    // The circuit setup lines: the number and the slots it chooses.
    EXPECT_EQ(seen.lines[4].record.nn, 31);
    EXPECT_TRUE(seen.lines[4].record.names_slots);
    EXPECT_EQ(seen.lines[4].record.slots.circuit_index, 10);
    EXPECT_TRUE(seen.lines[4].record.slots.kind_q && !seen.lines[4].record.slots.kind_r);
    EXPECT_FALSE(seen.lines[6].record.names_slots);
    // 03= loads kind Q, then kind R, each from the file anew.
    EXPECT_EQ(seen.files[2].record.slot_kind, kind_q);
    EXPECT_EQ(seen.files[3].record.slot_kind, kind_r);
    EXPECT_EQ(seen.files[5].record.slot_kind, kind_r);
    // The Cheat line lowered the lap that the records line loaded.
    EXPECT_EQ(seen.lines[7].record.cheat.result, cheat_result::lowered);
    EXPECT_EQ(seen.lines[7].record.cheat.old_time, 73000u);
}

TEST_F(outcomes, lines_passed_over_by_the_options_and_a_zero_byte_end) {
    write_file("tavrin.ini", std::string("S=none\nR=none\n\0x\nR=later\n", 25));
    ASSERT_EQ(run({"-R", "-S"}), 0);
    ASSERT_EQ(seen.lines.size(), 4u);
    EXPECT_EQ(seen.lines[0].record.kind, line_kind::passed_over_s);
    EXPECT_EQ(seen.lines[1].record.kind, line_kind::passed_over_r);
    EXPECT_EQ(seen.lines[2].record.kind, line_kind::end);
    EXPECT_EQ(seen.lines[2].record.end, end_reason::zero_byte);
    EXPECT_EQ(seen.lines[3].record.kind, line_kind::not_read);
    EXPECT_TRUE(seen.files.empty());  // nothing was opened
    EXPECT_EQ(messages, "");
}

TEST_F(outcomes, a_cheat_line_before_the_default_records_has_no_time_yet) {
    write_file("records", some_records());
    write_file("tavrin.ini", "C=4 Q 1:00.000,H,T\n");
    ASSERT_EQ(run({}), 0);
    ASSERT_EQ(seen.lines.size(), 1u);
    EXPECT_EQ(seen.lines[0].record.cheat.result, cheat_result::no_time_yet);
    ASSERT_EQ(seen.files.size(), 1u);
    EXPECT_EQ(seen.files[0].record.origin.from, file_source::default_records);
    EXPECT_EQ(seen.files[0].written, "records");
}

// A lap records file's bytes against its layout: short, long, whole, and
// the records held whole; the slots each file filled or changed.
TEST_F(outcomes, files_short_long_and_whole) {
    std::string bytes = some_records();
    write_file("short", bytes.substr(0, 1000));
    write_file("long", bytes + std::string(58, 'x'));
    write_file("empty", "");
    write_file("faster", records_file_bytes(laps_with(60000, "Faster")));
    ASSERT_EQ(run({"-r", "short", "-r", "long", "-r", "empty", "-r", "faster", "-I"}), 0);
    ASSERT_EQ(seen.files.size(), 4u);
    struct {
        size_t bytes;
        bool longer;
        int units_read;
        int filled, changed;
    } expected[] = {
        {1000, false, 22, 22, 0},  // circuits 1 to 11 whole
        {1442, true, 32, 10, 0},   // the 10 slots the short file left empty
        {0, false, 0, 0, 0},
        {1442, false, 32, 0, 32},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const file_outcome& f = seen.files[i].record;
        EXPECT_TRUE(f.opened);
        EXPECT_EQ(f.origin.from, file_source::option_r);
        EXPECT_EQ(f.bytes, expected[i].bytes);
        EXPECT_EQ(f.layout, 1442u);
        EXPECT_EQ(f.longer, expected[i].longer);
        EXPECT_EQ(f.units, 32);
        EXPECT_EQ(f.units_read, expected[i].units_read);
        int filled = 0, changed = 0;
        for (int s = 0; s < f.slot_count; ++s) (f.slots[s].change == slot_change::filled ? filled : changed) += 1;
        EXPECT_EQ(filled, expected[i].filled);
        EXPECT_EQ(changed, expected[i].changed);
    }
    EXPECT_EQ(seen.files[1].record.slots[0].circuit_index, 11);  // circuit 12 Q first
    EXPECT_FALSE(seen.searched);                                  // -I: no search
}

TEST_F(outcomes, setups_files_report_the_setups_reached_and_changed) {
    season_setups_file file;
    file.setups[0][kind_q] = marker(1);
    file.setups[1][kind_q] = marker(2);
    write_file("whole.set", season_setups_bytes(file));
    write_file("cut.set", season_setups_bytes(file).substr(0, 17));
    write_file("one.set", circuit_setup_bytes(marker(5)));
    write_file("tavrin.ini", "S=cut.set\nS=whole.set\n02=one.set\n");
    ASSERT_EQ(run({"-R"}), 0);
    ASSERT_EQ(seen.files.size(), 4u);
    const file_outcome& cut = seen.files[0].record;
    EXPECT_EQ(cut.bytes, 17u);
    EXPECT_EQ(cut.units_read, 2);  // the first whole, the second cut
    EXPECT_EQ(cut.slot_count, 2);
    const file_outcome& whole = seen.files[1].record;
    EXPECT_EQ(whole.units_read, 32);
    EXPECT_EQ(whole.slot_count, 1);  // only circuit 2 Q differs after the cut file
    EXPECT_EQ(whole.slots[0].circuit_index, 1);
    const file_outcome& one = seen.files[2].record;
    EXPECT_EQ(one.role, file_role::circuit_setup);
    EXPECT_EQ(one.layout, 10u);
    EXPECT_EQ(one.units_read, 1);
    EXPECT_EQ(one.slot_count, 1);
    EXPECT_EQ(seen.files[3].record.slot_count, 1);  // kind R of circuit 2, from the same file
}

// The -s files load after tavrin.ini, in command-line order, each under
// its word as given; the command line's words are left as they were.
TEST_F(outcomes, s_files_load_in_order_and_the_words_stay_as_given) {
    write_file("a.set", season_setups_bytes(season_setups_file{}));
    write_file("b.set", season_setups_bytes(season_setups_file{}));
    write_file("tavrin.ini", "S=b.set\n");
    ASSERT_EQ(run({"-R", "-sa.set", "-p", "pcl", "-s", "b.set", "-Rs", "a.set"}), 0);
    const char* expected[] = {"b.set", "a.set", "b.set", "a.set"};
    ASSERT_EQ(seen.files.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen.files[i].written, expected[i]);
        EXPECT_EQ(seen.files[i].record.origin.from, i == 0 ? file_source::ini : file_source::option_s);
    }
    EXPECT_EQ(words_left, words_given);
    std::vector<std::string> words = {"tavrin", "-R", "-sa.set", "-p", "pcl", "-s", "b.set", "-Rs", "a.set"};
    EXPECT_EQ(texts_left, words);
}

// The files are read in the order the page is told (reading_order): each
// run's files, by who asked for them, go forward through it, and the two
// runs between them meet every source.
TEST_F(outcomes, files_are_read_in_the_order_of_reading) {
    write_file("a.set", season_setups_bytes(season_setups_file{}));
    write_file("b.set", season_setups_bytes(season_setups_file{}));
    write_file("r", some_records());
    write_file("records", some_records());
    write_file("tavrin.ini", "S=b.set\n");
    auto place = [](file_source from) {
        return std::find(std::begin(reading_order), std::end(reading_order), from) - std::begin(reading_order);
    };
    std::vector<file_source> met;
    for (const std::vector<std::string>& words : {std::vector<std::string>{"-s", "a.set", "-r", "r"},
                                                  std::vector<std::string>{"-s", "a.set"}}) {
        seen = recorder{};
        ASSERT_EQ(run(words), 0);
        ASSERT_EQ(seen.files.size(), 3u);
        for (size_t i = 0; i < seen.files.size(); ++i) {
            file_source from = seen.files[i].record.origin.from;
            if (i > 0) {
                EXPECT_LT(place(seen.files[i - 1].record.origin.from), place(from)) << words.size() << " " << i;
            }
            met.push_back(from);
        }
    }
    for (file_source from : reading_order) EXPECT_NE(std::find(met.begin(), met.end(), from), met.end());
}

// The names tried: as written, matched without case, behind c:/f1gp/.
TEST_F(outcomes, the_names_tried_for_a_file) {
    std::filesystem::create_directories("c:/F1GP/Saves");
    write_file("c:/F1GP/Saves/Records", some_records());
    write_file("RECORDS", some_records());
    ASSERT_EQ(run({"-I", "-r", "records", "-r", "saves/records", "-r", "none"}), 1);
    ASSERT_EQ(seen.files.size(), 3u);

    const seen_file& here = seen.files[0];
    ASSERT_EQ(here.tried.size(), 1u);
    EXPECT_EQ(here.tried[0].place, attempt_place::as_written);
    EXPECT_TRUE(here.tried[0].without_case);
    EXPECT_EQ(here.tried[0].opened_as, "RECORDS");

    const seen_file& data = seen.files[1];
    ASSERT_EQ(data.tried.size(), 2u);
    EXPECT_EQ(data.tried[0].error, ENOENT);
    EXPECT_EQ(data.tried[1].path, "c:/f1gp/saves/records");
    EXPECT_EQ(data.tried[1].place, attempt_place::f1gp);
    EXPECT_TRUE(data.tried[1].without_case);
    EXPECT_EQ(data.tried[1].opened_as, "c:/F1GP/Saves/Records");

    const seen_file& missing = seen.files[2];
    EXPECT_FALSE(missing.record.opened);
    EXPECT_EQ(missing.record.error, ENOENT);
    ASSERT_EQ(missing.tried.size(), 2u);
    EXPECT_EQ(missing.tried[1].error, ENOENT);
    EXPECT_EQ(missing.tried[1].opened_as, "");
    EXPECT_EQ(messages, "none: No such file or directory\r\n");
}

TEST_F(outcomes, tavrin_ini_found_without_case) {
    write_file("TAVRIN.INI", "# nothing\n");
    write_file("records", some_records());
    ASSERT_EQ(run({}), 0);
    ASSERT_TRUE(seen.searched);
    EXPECT_TRUE(seen.found);
    ASSERT_EQ(seen.ini_tried.size(), 1u);
    EXPECT_TRUE(seen.ini_tried[0].without_case);
    EXPECT_EQ(seen.ini_tried[0].opened_as, "TAVRIN.INI");
    ASSERT_EQ(seen.lines.size(), 1u);
    EXPECT_EQ(seen.lines[0].record.kind, line_kind::comment);
}

TEST_F(outcomes, tavrin_ini_in_neither_place) {
    write_file("records", some_records());
    ASSERT_EQ(run({}), 0);
    ASSERT_TRUE(seen.searched);
    EXPECT_FALSE(seen.found);
    ASSERT_GE(seen.ini_tried.size(), 1u);
    EXPECT_EQ(seen.ini_tried[0].path, "tavrin.ini");
    EXPECT_EQ(seen.ini_tried[0].error, ENOENT);
    // The program's directory, when the system names it, is tried second.
    if (seen.ini_tried.size() == 2) {
        EXPECT_EQ(seen.ini_tried[1].place, attempt_place::program_dir);
    }
    EXPECT_EQ(messages, "tavrin: warning, can't find \"tavrin.ini\"\r\n");
}

// Only the run that ends for want of the default lap records file says so
// (the double-clicked program then tells the player where to run it).
TEST_F(outcomes, a_run_ends_for_want_of_the_lap_records_file) {
    struct row {
        std::vector<std::string> words;
        bool records;  // a lap records file in the folder
        int status;
        bool missing;
    } rows[] = {
        {{}, false, 1, true},
        {{"-I"}, false, 1, true},
        {{}, true, 0, false},
        {{"-R"}, false, 0, false},             // no lap records wanted
        {{"-r", "laps.dat"}, false, 1, false}, // the named one is missing
        {{"-r", "laps.dat"}, true, 1, false},
        {{"-x"}, false, 1, false},             // usage
        {{"-p", "lasrejet"}, false, 1, false}, // no such printer
    };
    for (const row& r : rows) {
        std::filesystem::remove("records");
        if (r.records) write_file("records", some_records());
        EXPECT_EQ(run(r.words), r.status) << r.words.size() << r.records;
        EXPECT_EQ(records_missing, r.missing) << r.words.size() << r.records;
    }
}

// -p: whether a printer row carries the name; told once, and not without -p.
TEST_F(outcomes, the_printer_named) {
    write_file("records", some_records());
    struct row {
        std::vector<std::string> words;
        int status;
        std::vector<std::pair<std::string, bool>> told;
    };
    for (const row& r : std::vector<row>{{{"-I"}, 0, {}},
                                         {{"-I", "-p", "pcl"}, 0, {{"pcl", true}}},
                                         {{"-I", "-p", "lasrejet"}, 1, {{"lasrejet", false}}},
                                         {{"-I", "-p", "PCL"}, 1, {{"PCL", false}}}}) {
        seen.printers.clear();
        EXPECT_EQ(run(r.words), r.status) << r.words.back();
        EXPECT_EQ(seen.printers, r.told) << r.words.back();
    }
}

// A name that needed only its backslashes cut is not one matched without
// case, though it is opened by its walk.
TEST_F(outcomes, a_name_with_backslashes_is_found_as_written_in_case) {
    std::filesystem::create_directories("sub");
    write_file("sub/file.dat", some_records());
    std::filesystem::create_directories("Sub2");
    write_file("Sub2/File.dat", some_records());
    ASSERT_EQ(run({"-I", "-r", "sub\\file.dat", "-r", "sub2\\file.dat"}), 0);
    ASSERT_EQ(seen.files.size(), 2u);
    ASSERT_EQ(seen.files[0].tried.size(), 1u);
    EXPECT_FALSE(seen.files[0].tried[0].without_case);
    EXPECT_EQ(seen.files[0].tried[0].opened_as, "sub/file.dat");
    ASSERT_EQ(seen.files[1].tried.size(), 1u);
    EXPECT_TRUE(seen.files[1].tried[0].without_case);
    EXPECT_EQ(seen.files[1].tried[0].opened_as, "Sub2/File.dat");
}

// The open descriptors of this process.
int open_descriptors() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) n += entry.exists() ? 1 : 0;
    return n;
}

// A run is a call: one that ends early leaves no file open.
TEST_F(outcomes, a_run_that_ends_early_leaves_no_file_open) {
    write_file("tavrin.ini", "# a line\n");
    int before = open_descriptors();
    EXPECT_EQ(run({"-p", "nosuch"}), 1);
    EXPECT_EQ(open_descriptors(), before);
    EXPECT_EQ(run({}), 1);  // no lap records file
    EXPECT_EQ(open_descriptors(), before);
}

// With an observer a pipe is read no further than the program reads it:
// tavrin.ini past its end, and a setups file past its layout, would be
// waited on while the writer holds the pipe open. The alarm ends a run
// that waits.
TEST_F(outcomes, pipes_are_not_read_past_what_the_program_reads) {
    ASSERT_EQ(mkfifo("tavrin.ini", 0600), 0);
    ASSERT_EQ(mkfifo("s.set", 0600), 0);
    int ini = open("tavrin.ini", O_RDWR);
    int setups = open("s.set", O_RDWR);
    ASSERT_GE(ini, 0);
    ASSERT_GE(setups, 0);
    std::string lines = "# first\n\n# after the end\n";
    ASSERT_EQ(write(ini, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    std::string bytes = season_setups_bytes(season_setups_file{});
    ASSERT_EQ(write(setups, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    alarm(20);
    EXPECT_EQ(run({"-R", "-s", "s.set"}), 0);
    alarm(0);
    close(ini);
    close(setups);
    ASSERT_EQ(seen.lines.size(), 3u);
    EXPECT_EQ(seen.lines[1].record.kind, line_kind::end);
    EXPECT_EQ(seen.lines[2].record.kind, line_kind::not_read);
    ASSERT_EQ(seen.files.size(), 1u);
    EXPECT_TRUE(seen.files[0].record.opened);
    EXPECT_EQ(seen.files[0].record.bytes, bytes.size());
    EXPECT_FALSE(seen.files[0].record.longer);
}

// A tavrin.ini that is no regular file is read past its end only as far as
// the program read it; when bytes are still there (a device that always has
// them, a pipe not emptied) the lines after those told are said to be
// untold, and when the pipe was emptied they are not.
TEST_F(outcomes, a_pipe_or_device_read_short_of_its_end_says_so) {
    std::string lines = "# first\n\n";
    while (lines.size() < 20000) lines += "# after the end\n";
    struct {
        const char* name;
        size_t bytes;  // of `lines` in the pipe; 0: /dev/zero
        int untold;
    } cases[] = {
        {"a pipe read whole", 30, 0},
        {"a pipe holding more than was read", lines.size(), 1},
        {"/dev/zero", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("tavrin.ini");
        int writer = -1;
        if (c.bytes == 0) {
            std::filesystem::create_symlink("/dev/zero", "tavrin.ini");
        } else {
            ASSERT_EQ(mkfifo("tavrin.ini", 0600), 0);
            writer = open("tavrin.ini", O_RDWR);
            ASSERT_GE(writer, 0);
            ASSERT_EQ(write(writer, lines.data(), c.bytes), static_cast<ssize_t>(c.bytes));
        }
        seen = recorder{};
        alarm(20);
        EXPECT_EQ(run({"-R"}), 0);
        alarm(0);
        if (writer >= 0) close(writer);
        ASSERT_GE(seen.lines.size(), 2u);
        EXPECT_EQ(seen.lines[c.bytes == 0 ? 0 : 1].record.kind, line_kind::end);
        EXPECT_EQ(seen.lines.back().record.kind, line_kind::not_read);
        EXPECT_EQ(seen.untold, c.untold);
    }
}

TEST_F(outcomes, why_the_run_ended) {
    write_file("records", some_records());
    struct row {
        std::vector<std::string> words;
        int status;
        run_end end;
    };
    for (const row& r : std::vector<row>{{{"-I"}, 0, run_end::report},
                                         {{"-I", "-x"}, 1, run_end::usage},
                                         {{"-I", "records"}, 1, run_end::usage},
                                         {{"-I", "-p", "lasrejet"}, 1, run_end::unknown_printer},
                                         {{"-I", "-r", "missing"}, 1, run_end::no_records},
                                         {{"-I", "-r", "records", "-p", "pcl"}, 0, run_end::report}}) {
        end = run_end::none;
        EXPECT_EQ(run(r.words), r.status) << r.words.back();
        EXPECT_EQ(end, r.end) << r.words.back();
    }
    std::filesystem::remove("records");
    EXPECT_EQ(run({"-I"}), 1);
    EXPECT_EQ(end, run_end::no_records);
    EXPECT_EQ(run({"-I", "-R"}), 0);
    EXPECT_EQ(end, run_end::report);
}

// The starts that the page is told name a file ("N" a digit) are the ones
// the reading loads a file for; a near miss loads none.
TEST_F(outcomes, the_lines_that_name_a_file) {
    auto loads_x = [&](const std::string& ini) {
        write_file("tavrin.ini", ini);
        seen = recorder{};
        run({});
        for (const seen_file& f : seen.files) {
            if (f.written == "x") return true;
        }
        return false;
    };
    for (std::string start : file_line_starts) {
        int digits = 0;
        for (char& c : start) {
            if (c == 'N') c = "04"[digits++];
        }
        EXPECT_TRUE(loads_x(start + "x\n")) << start;
    }
    for (const char* other : {"T=x\n", "s=x\n", "4=x\n", "044=x\n", "S x\n", "#S=x\n"}) EXPECT_FALSE(loads_x(other)) << other;
    // And the start of a Cheat line, as the page is told it.
    write_file("tavrin.ini", std::string(cheat_line_start) + "4 Q 1:00.000,H,T\n");
    seen = recorder{};
    run({"-R"});
    ASSERT_EQ(seen.lines.size(), 1u);
    EXPECT_EQ(seen.lines[0].record.kind, line_kind::cheat);
}

}  // namespace

// tavrin.ini past its end is read for the observer only while it keeps the
// lines: it is told that lines were left untold when one more piece is
// there; the program's own lines are told whatever it keeps.
TEST_F(outcomes, reading_past_the_end_stops_when_the_observer_keeps_no_more) {
    write_file("tavrin.ini", "#a\n#b\n\nc\nd\ne\n");
    struct {
        size_t keep;
        size_t told;
        int untold;
    } cases[] = {{0, 3, 1}, {3, 3, 1}, {4, 4, 1}, {5, 5, 1}, {6, 6, 0}, {100, 6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keep);
        seen = recorder{};
        seen.keep = c.keep;
        ASSERT_EQ(run({"-R"}), 0);
        ASSERT_EQ(seen.lines.size(), c.told);
        EXPECT_EQ(seen.lines[2].record.kind, line_kind::end);
        EXPECT_EQ(seen.lines.back().record.number, c.told);
        EXPECT_EQ(seen.untold, c.untold);
    }
}
