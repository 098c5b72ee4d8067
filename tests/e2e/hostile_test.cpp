// Inputs a damaged disk, a script or a careless user can hand the program:
// each has a clear outcome, and none crashes it, grows its memory with the
// input's size, or makes it read a data file beyond its layout.
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/expected.h"
#include "e2e/run_program.h"
#include "support/data_files.h"
#include "support/json_check.h"

namespace {

class hostile : public ::testing::Test {
protected:
    run_result tavrin(const std::vector<std::string>& args) { return run_tavrin(dir.path(), args); }
    temp_dir dir;
};

TEST_F(hostile, a_million_line_ini_keeps_memory_flat) {
    SKIP_UNDER_WINE("Wine's own memory is not the program's");
    std::string lines;
    lines.reserve(30'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        switch (i % 4) {
        case 0: lines += "# comment number " + std::to_string(i) + "\r\n"; break;
        case 1: lines += "ignored line " + std::to_string(i) + "\n"; break;
        case 2: lines += "C=5 Q 1:00.000,Nobody,Empty Slot\n"; break;  // accepted, no effect
        default: lines += "99=never-opened\n"; break;
        }
    }
    dir.write("tavrin.ini", "C=1 Q 1:00.000,A,B\n");
    run_result small = tavrin({"-R"});
    dir.write("tavrin.ini", lines);
    run_result big = tavrin({"-R"});
    EXPECT_EQ(big.err, "");
    EXPECT_EQ(big.out, default_output(built_in_table(), true, false));
    EXPECT_EQ(big.status, 0);
    EXPECT_LT(big.max_rss_kb - small.max_rss_kb, 1024) << small.max_rss_kb << " KiB, then " << big.max_rss_kb;
}

// The web page's outcomes of a million-line tavrin.ini, through the native
// driver under an address-space limit of 256 MiB (which a record kept for
// each of its 200,000 files passed): the first records of the lines and
// files, said to be cut, with the counts of all; the report and the
// messages those of the program.
TEST_F(hostile, a_million_lines_of_outcomes_fit_a_small_address_space) {
    SKIP_UNDER_WINE("the outcomes' driver is a native program");
    SKIP_UNDER_ADDRESS_SANITIZER("it cannot run under an address-space limit");
    std::string lines;
    lines.reserve(14'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        switch (i % 10) {
        case 0: lines += "04=x\r\n"; break;  // two loads, Q and R, that fail
        case 1: lines += "C=4 Q 1:0\r\n"; break;  // malformed
        default: lines += "# line " + std::to_string(i) + "\r\n"; break;
        }
    }
    dir.write("tavrin.ini", lines);
    run_request plain;
    plain.dir = dir.path();
    plain.program_path = "tavrin";
    plain.args = {"-R"};
    run_result program = run(plain);
    run_request driven;
    driven.dir = dir.path();
    driven.executable = "/bin/sh";
    driven.args = {"-c", "ulimit -v 262144 && exec \"$0\" \"$@\"", OUTCOMES_DRIVER, "-o", dir / "report",
                   "-e", dir / "messages", dir.path(), "tavrin", "-R"};
    run_result r = run(driven);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(dir / "report"), program.out);
    EXPECT_EQ(read_file(dir / "messages"), program.err);
    const std::string malformed = "tavrin: malformed Cheat line\r\n";
    EXPECT_EQ(program.err.size(), 100'000 * (2 * missing("x").size() + malformed.size()));
    ASSERT_FALSE(r.out.empty());
    // The outcomes' line; the season's follows it.
    const std::string json = r.out.substr(0, r.out.find('\n'));
    EXPECT_EQ(r.out.rfind("{\"laps\":[", json.size() + 1), json.size() + 1);
    EXPECT_TRUE(is_json(json));
    EXPECT_EQ(json.rfind(R"({"status":0,"ended":"report","ini":{"name":"tavrin.ini",)", 0), 0u);
    // Past the kept lines: the reading ran to the text's end, its last
    // Cheat line the one of line 999,992.
    const std::string tail = R"("lines_total":1000000,"reading_end":{"line":null,"last_cheat":{"number":999992,)"
                             R"("piece":0,"kind":"cheat","text":"C=4 Q 1:0","cheat":{"result":"malformed",)";
    EXPECT_NE(json.find(tail), std::string::npos);
    const std::string end = R"(]}],"files_total":200000,"lines_untold":false,"truncated":true})";
    EXPECT_EQ(json.substr(json.size() - end.size()), end);
    size_t files = 0;
    for (size_t at = json.find(R"({"written":)"); at != std::string::npos; at = json.find(R"({"written":)", at + 1)) ++files;
    EXPECT_EQ(files, 1000u);
    EXPECT_NE(json.find(R"({"number":1000,"piece":0,"kind":"comment","text":"# line 999"}],"lines_total")"),
              std::string::npos);
}

// The season the page is handed, through the native driver with its texts
// held to so many bytes, as when memory runs out at that size: at every
// size, the outcomes and the season are each one JSON value; the season is
// whole or null, and a report's season left out makes the outcomes say
// they were cut.
TEST_F(hostile, a_season_without_the_memory_for_it_is_whole_or_null) {
    SKIP_UNDER_WINE("the outcomes' driver is a native program");
    dir.write("records", records_file_bytes(laps_with(70000, "A \"quoted\" \x94 holder")));
    dir.write("tavrin.ini", "C=3 R 1:01.500,Nobody,Empty Slot\n");
    auto driven = [&](const std::string& most) {
        run_request request;
        request.dir = dir.path();
        request.executable = OUTCOMES_DRIVER;
        request.args = {"-m", most, dir.path(), "tavrin", "-p", "pcl"};
        run_result r = run(request);
        EXPECT_EQ(r.status, 0) << r.err;
        size_t end = r.out.find('\n');
        EXPECT_NE(end, std::string::npos);
        EXPECT_EQ(r.out.back(), '\n');
        return std::make_pair(r.out.substr(0, end), r.out.substr(end + 1, r.out.size() - end - 2));
    };
    const auto whole = driven("18446744073709551615");
    const std::string& outcomes = whole.first;
    const std::string& season = whole.second;
    ASSERT_EQ(season.rfind("{\"laps\":[{\"circuit\":1,", 0), 0u);
    ASSERT_NE(outcomes.find(R"("truncated":false})"), std::string::npos);
    int nulls = 0, wholes = 0;
    // Byte by byte where the season comes to fit, in larger steps elsewhere.
    auto next = [&](size_t most) { return most + 1 >= season.size() - 50 && most + 1 <= season.size() + 250 ? 1 : 37; };
    for (size_t most = 0; most < season.size() + outcomes.size() + 400; most += next(most)) {
        SCOPED_TRACE(most);
        const auto [cut_outcomes, cut_season] = driven(std::to_string(most));
        EXPECT_TRUE(is_json(cut_outcomes)) << cut_outcomes;
        EXPECT_TRUE(cut_season == "null" || cut_season == season) << cut_season;
        if (cut_season == "null") {
            ++nulls;
            EXPECT_EQ(cut_outcomes.substr(cut_outcomes.size() - 17), R"("truncated":true})");
        } else {
            ++wholes;
        }
    }
    EXPECT_GT(nulls, 0);
    EXPECT_GT(wholes, 0);
}

TEST_F(hostile, a_single_ten_megabyte_line_is_read_in_pieces) {
    SKIP_UNDER_WINE("Wine's own memory is not the program's");
    dir.write("tavrin.ini", "S=" + std::string(10'000'000, 'a') + "\n");
    run_result r = tavrin({"-R"});
    // Only the first piece is a setups line; the rest are pieces of "a"s.
    EXPECT_EQ(r.err, missing(std::string(253, 'a')));
    EXPECT_EQ(r.status, 0);
    dir.write("tavrin.ini", "\n");
    run_result small = tavrin({"-R"});
    EXPECT_LT(r.max_rss_kb - small.max_rss_kb, 1024);
}

TEST_F(hostile, ten_thousand_r_options) {
    SKIP_UNDER_WINE("a Windows command line holds at most 32,767 characters");
    records_file f = laps_with(70000, "Holder", 6100);
    dir.write("recs", records_file_bytes(f));
    std::vector<std::string> args{"-I"};
    for (int i = 0; i < 10'000; ++i) {
        args.push_back("-r");
        args.push_back("recs");
    }
    run_result r = tavrin(args);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(table_with(f)));
    EXPECT_EQ(r.status, 0);
    args.push_back("-rgone");
    r = tavrin(args);
    EXPECT_EQ(r.err, missing("gone"));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
}

TEST_F(hostile, an_empty_argument_vector_calls_the_program_tavrin) {
    SKIP_UNDER_WINE("Wine hands the program its own path");
    run_request request;
    request.dir = dir.path();
    request.no_argv = true;
    run_result r = run(request);
    EXPECT_EQ(r.err, "tavrin: warning, can't find \"tavrin.ini\"\r\n" + missing("records"));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
}

TEST_F(hostile, a_program_path_of_five_thousand_characters) {
    SKIP_UNDER_WINE("Wine hands the program its own path");
    std::string path(5000, 'x');
    path[0] = '/';
    run_request request;
    request.dir = dir.path();
    request.program_path = path;
    request.args = {"-Z"};
    run_result r = run(request);
    EXPECT_EQ(r.err, std::string(4999, 'x') + ": illegal option -- Z\r\n" + usage_text(path));
    EXPECT_EQ(r.status, 1);
}

// Its directory and "tavrin.ini" make a name longer than any the system
// opens: that place is passed over, with the ordinary warning.
TEST_F(hostile, a_program_directory_too_long_to_open_is_passed_over) {
    SKIP_UNDER_WINE("Wine hands the program its own path");
    run_request request;
    request.dir = dir.path();
    std::string deep;
    while (deep.size() < 5000) deep.append("/").append(200, 'd');
    request.program_path = deep + "/tavrin";
    request.args = {"-R"};
    run_result r = run(request);
    EXPECT_EQ(r.err, request.program_path + ": warning, can't find \"tavrin.ini\"\r\n");
    EXPECT_EQ(r.status, 0);
}

TEST_F(hostile, file_names_with_blanks_and_high_bytes) {
    records_file f = laps_with(70000, "Holder", 6100);
    // Windows allows neither a tab in a name nor bytes that are not UTF-8
    // on a command line that Wine converts.
    std::vector<std::string> names{"my laps", " lead"};
    if (!under_wine()) names.insert(names.end(), {"tab\there", "\xe9t\xe9.rec"});
    for (const std::string& name : names) {
        temp_dir d;
        d.write(name, records_file_bytes(f));
        run_result r = run_tavrin(d.path(), {"-I", "-r", name});
        EXPECT_EQ(r.err, "") << name;
        EXPECT_EQ(r.out, default_output(table_with(f))) << name;
        d.write("tavrin.ini", "R=" + name + "\n");
        r = run_tavrin(d.path(), {});
        EXPECT_EQ(r.err, "") << name;
        EXPECT_EQ(r.out, default_output(table_with(f))) << name;
    }
    if (under_wine()) return;  // Wine reads the words of a command line as UTF-8
    run_result r = tavrin({"-I", "-r", "\xff\xfe"});
    EXPECT_EQ(r.err, missing("\xff\xfe"));
    EXPECT_EQ(r.status, 1);
}

TEST_F(hostile, empty_files_load_nothing_and_succeed) {
    dir.write("empty", "");
    dir.write("tavrin.ini", "S=empty\n01=empty\n");
    run_result r = tavrin({"-r", "empty"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(built_in_table()));
    EXPECT_EQ(r.status, 0);
}

TEST_F(hostile, directories_where_data_files_are_expected) {
    SKIP_UNDER_WINE("the system's error texts are the platform's");
    dir.make_dir("d");
    dir.write("tavrin.ini", "S=d\n21=d\nR=d\n");
    run_result r = tavrin({});
    std::string is_dir = "d: Is a directory\r\n";
    EXPECT_EQ(r.err, is_dir + is_dir + is_dir + missing("records"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
}

TEST_F(hostile, gigabyte_sparse_files_are_read_only_as_far_as_their_layout) {
    std::string sparse = dir / "sparse";
    int fd = open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 1LL << 30), 0);
    close(fd);
    dir.write("tavrin.ini", "S=sparse\n01=sparse\n");
    run_result r = tavrin({"-r", "sparse", "-s", "sparse"});
    EXPECT_EQ(r.err, "");
    // All zero bytes: no lap has a time, every setup is zero.
    EXPECT_EQ(r.out, default_output(built_in_table()));
    EXPECT_EQ(r.status, 0);
}

// A data file that is a named pipe holding the layout and more: after the
// run, exactly the bytes past the layout are still in the pipe.
TEST_F(hostile, data_files_are_never_read_beyond_their_layout) {
    SKIP_UNDER_WINE("named pipes are POSIX's");
    struct {
        std::vector<std::string> args;
        std::string ini;
        size_t layout;
    } cases[] = {
        {{"-I", "-S", "-r", "pipe"}, "", 1442},
        {{"-I", "-R", "-s", "pipe"}, "", 322},
        {{"-R"}, "S=pipe\n", 322},
        {{"-R"}, "21=pipe\n", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args) + " " + c.ini);
        temp_dir d;
        std::string fifo = d / "pipe";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
        if (!c.ini.empty()) d.write("tavrin.ini", c.ini);
        int keep = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(keep, 0);
        int writer = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        const size_t extra = 20000;
        std::string bytes(c.layout + extra, '\0');
        ASSERT_EQ(write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        run_result r = run_tavrin(d.path(), c.args);
        EXPECT_EQ(r.status, 0) << c.layout;
        EXPECT_EQ(r.err, "") << c.layout;
        close(writer);
        size_t left = 0;
        char buffer[4096];
        ssize_t n;
        while ((n = read(keep, buffer, sizeof buffer)) > 0) left += static_cast<size_t>(n);
        close(keep);
        EXPECT_EQ(left, extra) << c.layout;
    }
}

}  // namespace
