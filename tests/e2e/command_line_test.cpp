// The command line end to end: flags, usage errors, printers, and the
// guarantee that a run ending with status 1 writes nothing to standard output.
#include <gtest/gtest.h>

#include "support/expected.h"
#include "e2e/run_program.h"

namespace {

std::string program() { return seen_program_path(); }
std::string name() { return seen_basename(); }

TEST(command_line, built_in_season_without_records) {
    temp_dir dir;
    run_result r = run_tavrin(dir.path(), {"-I", "-R"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(built_in_table(), true, false));
    EXPECT_EQ(r.status, 0);
}

TEST(command_line, heads_only_with_R_and_S) {
    temp_dir dir;
    for (auto args : std::vector<std::vector<std::string>>{{"-I", "-RS"}, {"-IRS"}, {"-S", "-I", "-R", "--"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        run_result r = run_tavrin(dir.path(), args);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, default_output(built_in_table(), false, false));
        EXPECT_EQ(r.out.substr(0, 54), "01 Phoenix        81  Q: \r\n          USA  2.280  R: \r\n");
        EXPECT_EQ(r.status, 0);
    }
}

TEST(command_line, pcl_printer_frames_the_report) {
    temp_dir dir;
    struct {
        std::vector<std::string> args;
        bool setups;
    } cases[] = {
        {{"-I", "-R", "-p", "pcl"}, true},
        {{"-I", "-R", "-ppcl"}, true},
        {{"-IRp", "pcl"}, true},
        {{"-I", "-R", "-p", "PCL", "-p", "pcl"}, true},  // the last name counts
        {{"-IRS", "-p", "pcl"}, false},                   // codes whatever -R and -S say
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        oracle_options options;
        options.setups = c.setups;
        options.records = false;
        options.between = pcl_between;
        run_result r = run_tavrin(dir.path(), c.args);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, pcl_start + oracle_report(built_in_table(), options) + pcl_end);
        EXPECT_EQ(r.status, 0);
    }
}

struct usage_case {
    std::vector<std::string> args;
    std::string complaint;  // before the usage text
};

TEST(command_line, usage_errors_write_the_usage_text_and_nothing_else) {
    const std::string illegal = name() + ": illegal option -- ";
    const std::string needs = name() + ": option requires an argument -- ";
    const usage_case cases[] = {
        {{"-x"}, illegal + "x\r\n"},
        {{"-I", "-Rq"}, illegal + "q\r\n"},
        {{"-I", "-:"}, illegal + ":\r\n"},
        {{"-I", "-r"}, needs + "r\r\n"},
        {{"-I", "-p"}, needs + "p\r\n"},
        {{"-I", "-R", "-s"}, needs + "s\r\n"},
        {{"operand"}, ""},
        {{"-I", "-R", "operand"}, ""},
        {{"-I", "-R", "--", "operand"}, ""},
        {{"-I", "-R", "-"}, ""},
        {{"-I", "-R-"}, ""},
        {{"-I", "operand", "-r", "missing"}, ""},
        {{"-I", "-R", "-p", "PCL"}, ""},
        {{"-I", "-R", "-p", "DEFAULT"}, ""},
        {{"-I", "-R", "-p", ""}, ""},
        {{"-I", "-R", "-p", "pcl", "-p", "laser"}, ""},
    };
    temp_dir dir;
    for (const auto& c : cases) {
        std::string words;
        for (const auto& w : c.args) words += "[" + w + "]";
        run_result r = run_tavrin(dir.path(), c.args);
        EXPECT_EQ(r.out, "") << words;
        EXPECT_EQ(r.err, c.complaint + usage_text(program())) << words;
        EXPECT_EQ(r.status, 1) << words;
    }
}

TEST(command_line, complaints_name_the_program_by_its_last_component) {
    SKIP_UNDER_WINE("Wine hands the program its own path; the usage errors above check its basename");
    temp_dir dir;
    for (std::string path : {"/opt/games/bin/tavrin", "tavrin", "./x/tav", "TAVRIN.EXE"}) {
        SCOPED_TRACE(path);
        run_request request;
        request.dir = dir.path();
        request.program_path = path;
        request.args = {"-I", "-Z"};
        run_result r = run(request);
        std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        EXPECT_EQ(r.err, base + ": illegal option -- Z\r\n" + usage_text(path));
        EXPECT_EQ(r.status, 1);
    }
}

// A report that could not be written is told once, after the run's other
// messages, with status 1; what went before the failure stays written. A
// reader gone (tavrin | head) is no failure, and a failed message cannot be
// told. Standard output to a file is read back from the file.
TEST(command_line, a_failed_write_of_the_report_is_told) {
    temp_dir dir;
    const std::string report = default_output(built_in_table(), true, false);
    const std::string said = program() + ": write error: ";
    const std::string no_ini = program() + ": warning, can't find \"tavrin.ini\"\r\n";
    struct {
        const char* name;
        run_request request;
        bool posix_only;  // a file-size limit, which Wine's writes do not meet
        std::string out;
        std::string err;
        int status;
    } cases[] = {
        {">/dev/full", {.args = {"-I", "-R"}, .stdout_path = "/dev/full"}, false, "",
         said + "No space left on device\r\n", 1},
        {"ulimit -f 1000, after tavrin.ini's warning",
         {.args = {"-R"}, .stdout_path = dir / "out.txt", .file_size_limit = 1000}, true, report.substr(0, 1000),
         no_ini + said + "File too large\r\n", 1},
        {"ulimit -f 0", {.args = {"-I", "-R"}, .stdout_path = dir / "out.txt", .file_size_limit = 0}, true, "",
         said + "File too large\r\n", 1},
        {">&-", {.args = {"-I", "-R"}, .close_stdout = true}, false, "", said + "Bad file descriptor\r\n", 1},
        {"a pipe with no reader", {.args = {"-I", "-R", "-p", "pcl"}, .stdout_closed_pipe = true}, false, "", "", 0},
        {"2>&- and >/dev/full", {.args = {"-I", "-R"}, .stdout_path = "/dev/full", .close_stderr = true}, false, "",
         "", 1},
        // Nothing written to standard output: nothing failed there.
        {"a usage error, >/dev/full", {.args = {"-I", "-x"}, .stdout_path = "/dev/full"}, false, "",
         name() + ": illegal option -- x\r\n" + usage_text(program()), 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.posix_only && under_wine()) continue;
        c.request.dir = dir.path();
        run_result r = run(c.request);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        bool to_file = c.request.stdout_path == dir / "out.txt";
        EXPECT_EQ(to_file ? read_file(dir / "out.txt") : r.out, c.out);
    }
}

// A stream that would block, left non-blocking by whoever started the
// program and read slowly, is waited for: the report and the messages come
// whole, and a failed write of the report after a warning that had to wait
// is still told.
TEST(command_line, streams_that_would_block_are_waited_for) {
    temp_dir dir;
    const std::string report = default_output(built_in_table(), true, false);
    const std::string no_ini = program() + ": warning, can't find \"tavrin.ini\"\r\n";
    struct {
        const char* name;
        run_request request;
        std::string out;
        std::string err;
        int status;
    } cases[] = {
        {"standard output", {.args = {"-I", "-R"}, .stdout_full_nonblocking = true}, report, "", 0},
        {"both streams, a warning first", {.args = {"-R"}, .stdout_full_nonblocking = true, .stderr_full_nonblocking = true},
         report, no_ini, 0},
        {"a warning that waits, then >/dev/full",
         {.args = {"-R"}, .stdout_path = "/dev/full", .stderr_full_nonblocking = true}, "",
         no_ini + program() + ": write error: No space left on device\r\n", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.request.dir = dir.path();
        run_result r = run(c.request);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(command_line, a_file_size_limit_on_standard_error_leaves_the_report_whole) {
    SKIP_UNDER_WINE("Wine's writes do not meet the limit as the program's");
    temp_dir dir;
    run_request request;
    request.dir = dir.path();
    request.args = {"-R"};  // tavrin.ini is missing: its warning goes first
    request.stderr_path = dir / "err.txt";
    request.file_size_limit = 0;
    run_result r = run(request);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, default_output(built_in_table(), true, false));
    EXPECT_EQ(read_file(dir / "err.txt"), "");
}

// Written by hand rather than by the test oracle: the first line of the
// built-in season with zero setups, and the length of the whole report.
TEST(command_line, built_in_season_with_setups_and_no_records_by_hand) {
    temp_dir dir;
    run_result r = run_tavrin(dir.path(), {"-I", "-R"});
    ASSERT_EQ(r.status, 0);
    std::string line_q = "01 Phoenix        81  Q:  00,00 00,00,00,00,00,00 A 00  \r\n";
    EXPECT_EQ(r.out.substr(0, line_q.size()), line_q);
    EXPECT_EQ(r.out.size(), 32 * (25 + 31 + 2) + 1u);
    EXPECT_EQ(r.out.back(), '\x0c');
}

}  // namespace
