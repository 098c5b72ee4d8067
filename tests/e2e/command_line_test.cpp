// The command line end to end: flags, usage errors, printers, and the
// guarantee that a run ending with status 1 writes nothing to standard output.
#include <gtest/gtest.h>

#include "e2e/expected.h"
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
        run_result r = run_tavrin(dir.path(), args);
        EXPECT_EQ(r.err, "");
        std::string out = default_output(built_in_table(), false, false);
        EXPECT_EQ(r.out, out);
        EXPECT_EQ(out.substr(0, 54), "01 Phoenix        81  Q: \r\n          USA  2.280  R: \r\n");
        EXPECT_EQ(r.status, 0);
    }
}

TEST(command_line, pcl_printer_frames_the_report) {
    temp_dir dir;
    oracle_options options;
    options.records = false;
    options.between = pcl_between;
    for (auto args : std::vector<std::vector<std::string>>{
             {"-I", "-R", "-p", "pcl"}, {"-I", "-R", "-ppcl"}, {"-IRp", "pcl"}, {"-I", "-R", "-p", "PCL", "-p", "pcl"}}) {
        run_result r = run_tavrin(dir.path(), args);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, pcl_start + oracle_report(built_in_table(), options) + pcl_end);
        EXPECT_EQ(r.status, 0);
    }
}

TEST(command_line, codes_are_written_whatever_R_and_S_say) {
    temp_dir dir;
    oracle_options options;
    options.setups = options.records = false;
    options.between = pcl_between;
    run_result r = run_tavrin(dir.path(), {"-IRS", "-p", "pcl"});
    EXPECT_EQ(r.out, pcl_start + oracle_report(built_in_table(), options) + pcl_end);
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

TEST(command_line, failed_writes_change_nothing) {
    temp_dir dir;
    run_request request;
    request.dir = dir.path();
    request.args = {"-I", "-R"};
    request.stdout_path = "/dev/full";
    run_result full = run(request);
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(full.err, "");

    run_request pipe_request;
    pipe_request.dir = dir.path();
    pipe_request.args = {"-I", "-R", "-p", "pcl"};
    pipe_request.stdout_closed_pipe = true;
    run_result closed = run(pipe_request);
    EXPECT_EQ(closed.signal, 0);
    EXPECT_EQ(closed.status, 0);
    EXPECT_EQ(closed.err, "");

    run_request none;
    none.dir = dir.path();
    none.args = {"-I", "-R"};
    none.close_stdout = true;
    run_result unopened = run(none);
    EXPECT_EQ(unopened.signal, 0);
    EXPECT_EQ(unopened.status, 0);
}

}  // namespace
