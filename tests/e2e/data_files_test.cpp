// The simulation's files end to end: where they are looked for, what a
// missing one says, how lap records merge, and files of odd sizes.
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "support/expected.h"
#include "e2e/run_program.h"
#include "support/data_files.h"

namespace {

class data_files : public ::testing::Test {
protected:
    run_result tavrin(const std::vector<std::string>& args) { return run_tavrin(dir.path(), args); }
    temp_dir dir;
};

TEST_F(data_files, default_records_file_in_the_current_directory) {
    records_file f = laps_with(80000, "Here");
    dir.write("records", records_file_bytes(f));
    dir.write_data("records", records_file_bytes(laps_with(70000, "There")));
    run_result r = tavrin({"-I"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(table_with(f)));
    EXPECT_EQ(r.status, 0);
}

TEST_F(data_files, default_records_file_in_the_data_directory) {
    records_file f = laps_with(70000, "There");
    dir.write_data("records", records_file_bytes(f));
    run_result r = tavrin({"-I", "-S"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(table_with(f), false, true));
    EXPECT_EQ(r.status, 0);
}

TEST_F(data_files, missing_default_records_file_ends_the_run) {
    run_result r = tavrin({"-I"});
    EXPECT_EQ(r.err, "records: No such file or directory\r\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
}

TEST_F(data_files, without_lap_records_wanted_the_default_is_not_looked_for) {
    run_result r = tavrin({"-I", "-R"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(data_files, relative_paths_keep_their_directories_behind_the_prefix) {
    records_file f = laps_with(65000, "Saved");
    dir.write_data("saves/records", records_file_bytes(f));
    run_result r = tavrin({"-I", "-r", "saves/records"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(table_with(f)));
}

TEST_F(data_files, message_names_the_path_as_given_with_the_reason_that_tells) {
    struct {
        std::string setup;  // words "file:NAME", "dir:NAME", "loop:NAME" and the same with "data"
        std::string path;
        std::string message;
        bool posix_only;    // the reason is a POSIX system's; Windows gives its own
    } cases[] = {
        {"", "missing", "missing: No such file or directory\r\n", false},
        {"", "", ": No such file or directory\r\n", true},
        // The path fails as "Not a directory", the joined name as missing.
        {"file:sub", "sub/x", "sub/x: No such file or directory\r\n", false},
        // The other way round.
        {"datafile:sub", "sub/x", "sub/x: Not a directory\r\n", true},
        // Directories are not data files, here or in the data directory.
        {"datadir:somedir", "somedir", "somedir: Is a directory\r\n", true},
        // Something found at the name tells its reason, though the joined
        // name comes later and finds nothing.
        {"dir:somedir", "somedir", "somedir: Is a directory\r\n", true},
        // A link that leads back to itself, here or in the data directory.
        {"loop:records", "records", "records: Too many levels of symbolic links\r\n", true},
        {"dataloop:records", "records", "records: Too many levels of symbolic links\r\n", true},
        // The first attempt that finds something tells, not a later one.
        {"dir:records dataloop:records", "records", "records: Is a directory\r\n", true},
        // A name that the system refuses as too long is tried and reported whole.
        {"", std::string(5000, 'n'), std::string(5000, 'n') + ": File name too long\r\n", true},
    };
    for (const auto& c : cases) {
        if (c.posix_only && under_wine()) continue;
        SCOPED_TRACE(c.setup + " " + c.path.substr(0, 20));
        temp_dir d;
        std::istringstream words(c.setup);
        std::string word;
        while (words >> word) {
            std::string kind = word.substr(0, word.find(':')), name = word.substr(word.find(':') + 1);
            if (kind == "file") d.write(name, "x");
            if (kind == "dir") d.make_dir(name);
            if (kind == "loop") {
                ASSERT_EQ(symlink(name.c_str(), (d / name).c_str()), 0);
            }
            if (kind == "datafile") d.write_data(name, "x");
            if (kind == "datadir") d.make_data_dir(name);
            if (kind == "dataloop") {
                d.make_data_dir("");
                ASSERT_EQ(symlink(name.c_str(), (d / ("c:/f1gp/" + name)).c_str()), 0);
            }
        }
        run_result r = run_tavrin(d.path(), {"-I", "-r", c.path, "-x"});
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 1);
    }
}

TEST_F(data_files, a_file_that_cannot_be_read_says_so) {
    SKIP_UNDER_WINE("the system's error texts are the platform's");
    unsigned uid, gid;
    if (!unprivileged_user(uid, gid)) GTEST_SKIP() << "no unprivileged user to run the program as";
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    dir.write("records", records_file_bytes(laps_with(80000, "Locked")));
    ASSERT_EQ(chmod((dir / "records").c_str(), 0), 0);
    run_request request;
    request.dir = dir.path();
    request.executable = copy_program_to(dir / "bin");
    request.args = {"-I"};
    request.unprivileged = true;
    run_result r = run(request);
    EXPECT_EQ(r.err, "records: Permission denied\r\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
}

TEST_F(data_files, a_directory_in_the_current_directory_gives_way_to_the_data_directory) {
    records_file f = laps_with(90000, "Behind");
    dir.make_dir("records");
    dir.write_data("records", records_file_bytes(f));
    run_result r = tavrin({"-I"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(table_with(f)));
}

TEST_F(data_files, two_files_merge_the_lower_time_and_keep_the_first_on_ties) {
    records_file first = laps_with(80000, "First");
    records_file second = laps_with(80000, "Second");
    for (int c = 0; c < circuit_count; ++c) {
        // Q: circuits 1-4 faster in the second file, 5-8 slower, 9-12 equal.
        if (c < 4) second.laps[c][0].time -= 1;
        else if (c < 8) second.laps[c][0].time += 1;
        // R: the first file has no lap on odd circuits; the second fills them.
        if (c % 2) first.laps[c][1].time = 0;
    }
    second.laps[15][1].time = 0;  // a record without a time never replaces a slot
    dir.write("a", records_file_bytes(first));
    dir.write("b", records_file_bytes(second));
    season_table expected = built_in_table();
    for (int c = 0; c < circuit_count; ++c) {
        expected.circuits[c].lap_record[0] = as_lap_record(c < 4 ? second.laps[c][0] : first.laps[c][0]);
        const file_lap& r = c % 2 ? second.laps[c][1] : first.laps[c][1];
        if (r.time != 0) expected.circuits[c].lap_record[1] = as_lap_record(r);
    }
    run_result r = tavrin({"-I", "-r", "a", "-rb"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(expected));
    EXPECT_EQ(r.status, 0);
}

TEST_F(data_files, r_failure_ends_the_run_before_later_words) {
    dir.write("good", records_file_bytes(laps_with(80000, "Good")));
    struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"-I", "-r", "gone", "-r", "good"}, "gone: No such file or directory\r\n"},
        {{"-I", "-r", "good", "-r", "gone"}, "gone: No such file or directory\r\n"},
        {{"-I", "-r", "gone", "-x", "operand"}, "gone: No such file or directory\r\n"},
        {{"-I", "-R", "-r", "gone"}, "gone: No such file or directory\r\n"},
        {{"-I", "-r", "gone", "-p", "nosuch"}, "gone: No such file or directory\r\n"},
        {{"-r", "gone"}, "gone: No such file or directory\r\n"},  // before "tavrin.ini" is sought
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        run_result r = tavrin(c.args);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 1);
    }
}

TEST_F(data_files, R_still_reads_r_files_and_skips_the_default) {
    dir.write("good", records_file_bytes(laps_with(80000, "Good")));
    run_result r = tavrin({"-I", "-R", "-r", "good"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(built_in_table(), true, false));
    EXPECT_EQ(r.status, 0);
}

TEST_F(data_files, one_loaded_r_file_keeps_the_default_away) {
    dir.write("good", records_file_bytes(records_file{}));  // no laps at all
    dir.write("records", records_file_bytes(laps_with(1000, "Default")));
    run_result r = tavrin({"-I", "-r", "good"});
    EXPECT_EQ(r.out, default_output(built_in_table()));
    EXPECT_EQ(r.status, 0);
}

TEST_F(data_files, records_files_of_odd_sizes) {
    records_file f = laps_with(80000, "Cut");
    std::string bytes = records_file_bytes(f);
    struct {
        size_t size;
        int whole_records;  // in file order: Q and R of circuit 1, then circuit 2, ...
    } cases[] = {{0, 0}, {100, 2}, {1000, 22}, {1440, 32}, {1442, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // A full file is also followed by 3,000 bytes that must not matter.
        dir.write("recs", bytes.substr(0, c.size) + (c.size == 1442 ? std::string(3000, '\xff') : ""));
        records_file loaded = f;
        for (int i = c.whole_records; i < 32; ++i) loaded.laps[i / 2][i % 2].time = 0;
        run_result r = tavrin({"-I", "-S", "-r", "recs"});
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, default_output(table_with(loaded), false, true));
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(data_files, s_loads_a_season_setups_file) {
    season_setups_file f;
    for (int c = 0; c < circuit_count; ++c) {
        f.setups[c][0] = make_setup(c, 1, 2, 3, 4, 5, 6, 7, 1, -c);
        f.setups[c][1] = make_setup(c, 9, 8, 7, 6, 5, 4, 3, 2, c);
    }
    dir.write_data("season.set", season_setups_bytes(f).substr(0, 100));
    season_table expected = built_in_table();
    std::string bytes = season_setups_bytes(f);
    for (size_t at = 2; at < 100; ++at) {
        size_t slot = (at - 2) / 10;
        reinterpret_cast<char*>(&expected.circuits[slot % 16].setup[slot / 16])[(at - 2) % 10] = bytes[at];
    }
    run_result r = tavrin({"-I", "-R", "-s", "season.set"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(expected, true, false));
    EXPECT_EQ(r.status, 0);

    // Several -s files load in command-line order; the last one wins.
    dir.write("zero.set", std::string(322, '\0'));
    r = tavrin({"-I", "-R", "-s", "season.set", "-szero.set"});
    EXPECT_EQ(r.out, default_output(built_in_table(), true, false));
    r = tavrin({"-I", "-R", "-s", "zero.set", "-s", "season.set"});
    EXPECT_EQ(r.out, default_output(expected, true, false));
}

TEST_F(data_files, a_missing_s_file_is_reported_and_the_run_goes_on) {
    run_result r = tavrin({"-I", "-R", "-s", "missing.set"});
    EXPECT_EQ(r.err, "missing.set: No such file or directory\r\n");
    EXPECT_EQ(r.out, default_output(built_in_table(), true, false));
    EXPECT_EQ(r.status, 0);
}

TEST_F(data_files, with_S_before_or_after_it_an_s_file_is_not_looked_for) {
    for (auto args : std::vector<std::vector<std::string>>{{"-I", "-R", "-S", "-s", "missing.set"},
                                                           {"-I", "-R", "-s", "missing.set", "-S"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        run_result r = tavrin(args);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, default_output(built_in_table(), false, false));
    }
}

TEST_F(data_files, a_usage_error_ends_the_run_before_any_s_file_is_opened) {
    run_result r = tavrin({"-I", "-R", "-s", "missing.set", "operand"});
    EXPECT_EQ(r.err, usage_text(seen_program_path()));
    EXPECT_EQ(r.status, 1);
}

// A read that fails is the failure of that attempt, as if the file could
// not be opened: its reason tells, nothing of the file is used, and the
// lookup and the run go on as for such a file. A read of /proc/self/mem
// from its start fails with EIO. tavrin.ini that cannot be read is told by
// the name it was found by, and its reading ends there.
TEST(read_errors, a_read_that_fails_is_the_failure_of_that_attempt) {
    SKIP_UNDER_WINE("/proc is Linux's");
    if (access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem here";
    const std::string mem = "/proc/self/mem", eio = ": Input/output error\r\n";
    records_file good = laps_with(70000, "Good");
    struct {
        const char* name;
        std::vector<std::string> links;  // names in the folder that link to /proc/self/mem
        bool good_default;               // c:/f1gp/records holds good laps
        std::string ini;                 // tavrin.ini, when not empty
        std::vector<std::string> args;
        std::string err;
        int status;
    } cases[] = {
        {"an r file", {}, true, "", {"-I", "-r", mem}, mem + eio, 1},
        {"a records line, the default still tried", {}, true, "R=" + mem + "\n", {}, mem + eio, 0},
        {"a setups line", {}, true, "S=" + mem + "\n", {}, mem + eio, 0},
        {"a circuit setup line, once per kind", {}, true, "01=" + mem + "\n", {}, mem + eio + mem + eio, 0},
        {"the default, the one behind c:/f1gp/ good", {"records"}, true, "", {"-I"}, "", 0},
        {"the default, none behind c:/f1gp/", {"records"}, false, "", {"-I"}, "records" + eio, 1},
        {"tavrin.ini", {"tavrin.ini"}, false, "", {"-R"}, "tavrin.ini" + eio, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_dir d;
        if (c.good_default) d.write_data("records", records_file_bytes(good));
        if (!c.ini.empty()) d.write("tavrin.ini", c.ini);
        for (const std::string& link : c.links) {
            ASSERT_EQ(symlink(mem.c_str(), (d / link).c_str()), 0);
        }
        run_result r = run_tavrin(d.path(), c.args);
        bool records = std::find(c.args.begin(), c.args.end(), "-R") == c.args.end();
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, c.status != 0 ? ""
                         : default_output(c.good_default ? table_with(good) : built_in_table(), true, records));
        EXPECT_EQ(r.status, c.status);
    }
}

}  // namespace
