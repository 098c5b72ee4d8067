// Files as the player has them: names that DOS programs wrote in capitals,
// found whatever case the command line or tavrin.ini gives them, and a
// tavrin.ini that arrives through a pipe.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "support/expected.h"
#include "e2e/run_program.h"
#include "support/data_files.h"

namespace {

// The built-in table with every setup slot holding `s`.
season_table with_setups(season_table t, const setup& s) {
    for (auto& e : t.circuits) e.setup[kind_q] = e.setup[kind_r] = s;
    return t;
}

season_setups_file all_slots(const setup& s) {
    season_setups_file f;
    for (auto& c : f.setups) c[0] = c[1] = s;
    return f;
}

// The system call tracer's path; empty when it is not installed.
std::string strace_program() {
    for (const char* candidate : {"/usr/bin/strace", "/bin/strace"})
        if (access(candidate, X_OK) == 0) return candidate;
    return "";
}

// The getdents64 calls that read the directory `path` (as strace -y names
// it) in the trace `trace`.
int listing_calls(const std::string& trace, const std::string& path) {
    int calls = 0;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (line.find("getdents") != std::string::npos && line.find("<" + path + ">") != std::string::npos) ++calls;
    return calls;
}

class dos_names : public ::testing::Test {
protected:
    void SetUp() override { SKIP_UNDER_WINE("Windows matches names without case itself"); }
    run_result tavrin(const std::vector<std::string>& args) { return run_tavrin(dir.path(), args); }
    temp_dir dir;
};

// The README's recipe: a link named c: to the folder an emulator serves as
// drive C, which holds F1GP/RECORDS as DOS wrote it.
TEST_F(dos_names, default_records_under_a_drive_c_link) {
    records_file f = laps_with(70000, "DOS");
    dir.write("dos-c/F1GP/RECORDS", records_file_bytes(f));
    ASSERT_EQ(symlink("dos-c", (dir / "c:").c_str()), 0);
    run_result r = tavrin({"-I", "-S"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(table_with(f), false, true));
    EXPECT_EQ(r.status, 0);
}

TEST_F(dos_names, an_upper_case_tavrin_ini_and_mixed_case_names_in_it) {
    records_file f = laps_with(71000, "Saved");
    dir.write("SAVES/OLD.REC", records_file_bytes(f));
    dir.write("c:/F1GP/SEASON.SET", season_setups_bytes(all_slots(marker(3))));
    dir.write("TAVRIN.INI", "R=Saves/Old.Rec\nS=season.set\n");
    run_result r = tavrin({});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(with_setups(table_with(f), marker(3))));
    EXPECT_EQ(r.status, 0);
}

// Which of the season setups files in the folder an -s name loads: each
// file holds setups of its own number.
TEST_F(dos_names, which_file_a_name_loads) {
    struct {
        const char* name;
        std::vector<std::string> files;  // the folder's files, numbered from 1
        const char* given;
        int loaded;
    } cases[] = {
        {"a mixed-case name", {"c:/F1GP/SEASON.SET"}, "Season.Set", 1},
        // Among names that differ only in case, the first in byte order wins.
        {"three names in three cases", {"Season.set", "SEASON.SET", "season.SET"}, "season.set", 2},
        {"a name that exists as written", {"SEASON.SET", "season.set"}, "season.set", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_dir d;
        for (size_t i = 0; i < c.files.size(); ++i)
            d.write(c.files[i], season_setups_bytes(all_slots(marker(static_cast<int>(i) + 1))));
        run_result r = run_tavrin(d.path(), {"-I", "-R", "-s", c.given});
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, default_output(with_setups(built_in_table(), marker(c.loaded)), true, false));
    }
}

TEST_F(dos_names, a_component_that_is_a_file_and_a_missing_file_are_reported_as_missing) {
    dir.write("RECORDS", records_file_bytes(laps_with(72000, "File")));
    struct {
        const char* path;
    } cases[] = {{"records/x"}, {"nothere"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        run_result r = tavrin({"-I", "-r", c.path});
        EXPECT_EQ(r.err, missing(c.path));
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 1);
    }
}

// DOS takes "\\" between components as it takes "/": a name that does not
// exist as written is walked with its backslashes as separators, in each
// attempt of the lookup, and a name that exists as written, backslash and
// all, opens as it is. Each row is a circuit setup line of tavrin.ini; its
// files hold setups of their own number.
TEST_F(dos_names, backslashes_separate_components) {
    std::string err_none = missing("SAVES\\NONE.SET") + missing("SAVES\\NONE.SET");
    struct {
        const char* name;
        std::vector<std::string> files;  // numbered from 1
        std::string line;                // "@" stands for the folder's path with backslashes
        int circuit;                     // the circuit whose slots the line loads
        int loaded;                      // the number of the file it loads; 0 for none
        std::string err;
    } cases[] = {
        {"a folder in capitals", {"SAVES/MONACO.SET"}, "04=SAVES\\MONACO.SET", 3, 1, ""},
        {"a folder in small letters", {"saves/monaco.set"}, "04=SAVES\\MONACO.SET", 3, 1, ""},
        {"behind c:/f1gp/", {"c:/f1gp/Saves/B.set"}, "02=SAVES\\B.SET", 1, 1, ""},
        {"a file named with a backslash beside the folder", {"x\\y", "x/y"}, "01=x\\y", 0, 1, ""},
        {"a folder named with a backslash", {"SAVES\\B/B.SET", "SAVES/B/B.SET"}, "01=SAVES\\B/B.SET", 0, 1, ""},
        // A leading backslash is a leading "/".
        {"from the root", {"SAVES/MONACO.SET"}, "04=@\\saves\\monaco.set", 3, 1, ""},
        {"nothing there", {}, "01=SAVES\\NONE.SET", 0, 0, err_none},
        // A file where a folder should be, behind a backslash, is missing:
        // the system was asked for the name with the backslash in it.
        {"a file where a folder should be", {"c:/f1gp/MONACO.SET"}, "01=MONACO.SET\\x", 0, 0,
         missing("MONACO.SET\\x") + missing("MONACO.SET\\x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_dir d;
        for (size_t i = 0; i < c.files.size(); ++i)
            d.write(c.files[i], circuit_setup_bytes(marker(static_cast<int>(i) + 1)));
        std::string line = c.line, root = d.path();
        for (char& ch : root)
            if (ch == '/') ch = '\\';
        if (line.find('@') != std::string::npos) line.replace(line.find('@'), 1, root);
        d.write("tavrin.ini", line + "\n");
        run_result r = run_tavrin(d.path(), {"-R"});
        season_table expected = built_in_table();
        if (c.loaded != 0) {
            expected.circuits[c.circuit].setup[kind_q] = marker(c.loaded);
            expected.circuits[c.circuit].setup[kind_r] = marker(c.loaded);
        }
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, default_output(expected, true, false));
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(dos_names, a_records_path_as_dos_writes_it) {
    records_file f = laps_with(70000, "Backslash");
    dir.write("c:/F1GP/Records", records_file_bytes(f));
    run_result r = tavrin({"-I", "-S", "-r", "C:\\F1GP\\RECORDS"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(table_with(f), false, true));
    EXPECT_EQ(r.status, 0);
}

// Matching without case never hides the reason that tells: a link loop or
// a directory that cannot be searched, met on the way to a name that is not
// there as written, is reported as it is reported for the name as written.
TEST_F(dos_names, a_loop_met_by_the_case_match_tells) {
    struct {
        const char* name;
        std::vector<std::string> links;  // "name>target"
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"links to each other, written as they are", {"la>lb", "lb>la"}, {"-r", "la/records"},
         "la/records: Too many levels of symbolic links\r\n"},
        {"links to each other, written in capitals", {"la>lb", "lb>la"}, {"-r", "LA/records"},
         "LA/records: Too many levels of symbolic links\r\n"},
        {"drive C a link to itself, named in capitals", {"C:>C:"}, {},
         "records: Too many levels of symbolic links\r\n"},
        // A dangling link exists as written: it is not passed over for an
        // entry that differs from it only in case.
        {"a dangling link beside a file in capitals", {"records>gone"}, {"-r", "records"},
         missing("records")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_dir d;
        d.write("RECORDS", records_file_bytes(laps_with(70000, "Capitals")));
        for (const std::string& link : c.links) {
            size_t at = link.find('>');
            ASSERT_EQ(symlink(link.substr(at + 1).c_str(), (d / link.substr(0, at)).c_str()), 0);
        }
        if (c.args.empty()) std::filesystem::remove(d / "RECORDS");
        std::vector<std::string> args{"-I"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        run_result r = run_tavrin(d.path(), args);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 1);
    }
}

// The same as a user without privileges, who cannot search or list some
// directories: the attempt says "Permission denied", as it does for the name
// written as it is.
TEST(dos_names_unprivileged, a_directory_that_cannot_be_searched_or_listed_tells) {
    SKIP_UNDER_WINE("permissions are POSIX's");
    unsigned uid, gid;
    if (!unprivileged_user(uid, gid)) GTEST_SKIP() << "no unprivileged user to run the program as";
    records_file f = laps_with(74000, "Locked");
    struct {
        const char* name;
        const char* drive_link;  // the link to the folder served as drive C
        std::vector<std::string> args;
        std::string err;
        int status;
    } cases[] = {
        {"drive C in capitals, a folder that cannot be searched", "C:", {}, "records: Permission denied\r\n", 1},
        {"drive C as written, a folder that cannot be searched", "c:", {}, "records: Permission denied\r\n", 1},
        // saves can be searched but not listed (mode 0311).
        {"a name in capitals in a folder that cannot be listed", "", {"-r", "saves/RECORDS"},
         "saves/RECORDS: Permission denied\r\n", 1},
        {"a name as written in a folder that cannot be listed", "", {"-r", "saves/records"}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_dir d;
        ASSERT_EQ(chmod(d.path().c_str(), 0755), 0);
        std::string program = copy_program_to(d / "bin");
        d.write("dos-c/F1GP/RECORDS", records_file_bytes(f));
        d.write("saves/records", records_file_bytes(f));
        ASSERT_EQ(chmod((d / "dos-c").c_str(), 0600), 0);
        ASSERT_EQ(chmod((d / "saves").c_str(), 0311), 0);
        if (*c.drive_link != '\0') {
            ASSERT_EQ(symlink("dos-c", (d / c.drive_link).c_str()), 0);
        }
        run_request request;
        request.dir = d.path();
        request.executable = program;
        request.args = {"-I", "-S"};
        request.args.insert(request.args.end(), c.args.begin(), c.args.end());
        request.unprivileged = true;
        run_result r = run(request);
        ASSERT_EQ(chmod((d / "dos-c").c_str(), 0755), 0);
        ASSERT_EQ(chmod((d / "saves").c_str(), 0755), 0);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, c.status == 0 ? default_output(table_with(f), false, true) : "");
        EXPECT_EQ(r.status, c.status);
    }
}

// A folder that can be read but not searched (mode 0644), named with a
// trailing separator: the name in another case gets the reason that the name
// in the folder's own case gets, as the walk opens it from its parent.
TEST(dos_names_unprivileged, a_folder_named_with_a_trailing_separator_is_a_directory) {
    SKIP_UNDER_WINE("permissions are POSIX's");
    unsigned uid, gid;
    if (!unprivileged_user(uid, gid)) GTEST_SKIP() << "no unprivileged user to run the program as";
    for (const char* given : {"D/", "d/", "d//"}) {
        SCOPED_TRACE(given);
        temp_dir d;
        ASSERT_EQ(chmod(d.path().c_str(), 0755), 0);
        std::string program = copy_program_to(d / "bin");
        d.make_dir("D");
        ASSERT_EQ(chmod((d / "D").c_str(), 0644), 0);
        run_request request;
        request.dir = d.path();
        request.executable = program;
        request.args = {"-I", "-r", given};
        request.unprivileged = true;
        run_result r = run(request);
        ASSERT_EQ(chmod((d / "D").c_str(), 0755), 0);
        EXPECT_EQ(r.err, std::string(given) + ": Is a directory\r\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 1);
    }
}

// Many names, missing and in other cases, in a few directories: each
// directory is read to its end (the system's getdents64 returning 0) at most
// once in the run, as strace counts it.
TEST_F(dos_names, each_directory_is_listed_at_most_once) {
    std::string strace = strace_program();
    if (strace.empty()) GTEST_SKIP() << "strace is not installed";
    records_file fast = laps_with(60000, "Old"), slow = laps_with(70000, "Drive C");
    dir.write("dos-c/F1GP/RECORDS", records_file_bytes(slow));
    dir.write("dos-c/F1GP/SEASON.SET", season_setups_bytes(all_slots(marker(3))));
    dir.write("dos-c/F1GP/MONACO.SET", circuit_setup_bytes(marker(5)));
    dir.write("Saves/OLD.REC", records_file_bytes(fast));
    ASSERT_EQ(symlink("dos-c", (dir / "c:").c_str()), 0);
    dir.write("TAVRIN.INI", "S=season.set\nR=missing1\nR=Missing2\n04=Monaco.Set\nR=saves/old.rec\n"
                            "R=records\nR=saves/missing3\n21=MONACO.SET\n");
    std::string log = dir / "strace.log";
    run_request request;
    request.dir = dir.path();
    request.executable = strace;
    // LeakSanitizer cannot run under ptrace; a sanitizer build leaves it out
    // here (the program itself reads no environment).
    request.args = {"-y", "-e", "trace=getdents,getdents64", "-o", log, "-E", "ASAN_OPTIONS=detect_leaks=0",
                    tavrin_program()};
    run_result r = run(request);
    std::string trace = read_file(log);
    if (r.status != 0 && trace.empty()) GTEST_SKIP() << "strace cannot trace here: " << r.err;

    season_table expected = with_setups(table_with(fast), marker(3));
    expected.circuits[3].setup[kind_q] = expected.circuits[3].setup[kind_r] = marker(5);
    expected.circuits[0].setup[kind_q] = marker(5);
    EXPECT_EQ(r.err, missing("missing1") + missing("Missing2") + missing("saves/missing3"));
    EXPECT_EQ(r.out, default_output(expected));
    EXPECT_EQ(r.status, 0);

    std::string root = std::filesystem::canonical(dir.path()).string();
    std::map<std::string, int> listed;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        size_t open = line.find('<'), close = line.find(">, ");
        if (open == std::string::npos || close == std::string::npos) continue;
        if (line.size() < 4 || line.compare(line.size() - 4, 4, " = 0") != 0) continue;
        std::string path = line.substr(open + 1, close - open - 1);
        if (path.rfind(root, 0) == 0) ++listed[path.substr(root.size())];
    }
    std::map<std::string, int> once{{"", 1}, {"/dos-c", 1}, {"/dos-c/F1GP", 1}, {"/Saves", 1}};
    EXPECT_EQ(listed, once) << trace;
}

// A listing that fails, here for want of memory under an address-space
// limit of 4 MiB that the folder's names alone pass, is the reason for every
// name in that folder, at the cost of one listing: twenty names cost the
// getdents64 calls of one.
TEST_F(dos_names, a_listing_that_fails_is_made_once) {
    SKIP_UNDER_ADDRESS_SANITIZER("it cannot run under an address-space limit");
    std::string strace = strace_program();
    if (strace.empty()) GTEST_SKIP() << "strace is not installed";
    std::string big = dir / "big";
    std::filesystem::create_directory(big);
    std::string stem(248, 'n');
    for (int i = 0; i < 17000; ++i) {
        std::string number = std::to_string(1000000 + i).substr(1);
        int fd = open((big + "/" + stem + number).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    std::string root = std::filesystem::canonical(dir.path()).string();
    std::map<int, int> calls;  // by the number of names
    for (int names : {1, 20}) {
        SCOPED_TRACE(names);
        std::string log = dir / ("strace-" + std::to_string(names) + ".log");
        run_request request;
        request.dir = dir.path();
        request.executable = strace;
        request.args = {"-y", "-e", "trace=getdents,getdents64", "-o", log, "/bin/sh", "-c",
                        "ulimit -v 4096 && exec \"$0\" \"$@\"", tavrin_program(), "-I", "-R"};
        std::string err;
        for (int i = 0; i < names; ++i) {
            std::string name = "big/X" + std::to_string(i);
            request.args.insert(request.args.end(), {"-s", name});
            err += name + ": Cannot allocate memory\r\n";
        }
        run_result r = run(request);
        std::string trace = read_file(log);
        if (r.status != 0 && trace.empty()) GTEST_SKIP() << "strace cannot trace here: " << r.err;
        EXPECT_EQ(r.err, err);
        EXPECT_EQ(r.out, default_output(built_in_table(), true, false));
        EXPECT_EQ(r.status, 0);
        calls[names] = listing_calls(trace, root + "/big");
    }
    EXPECT_GT(calls[1], 0);
    EXPECT_EQ(calls[20], calls[1]);
}

// tavrin.ini on a named pipe whose writer holds it open after the empty line
// that ends the file: the run goes on at once and does not wait for the end.
TEST(config_pipe, lines_are_applied_as_they_arrive) {
    SKIP_UNDER_WINE("named pipes are POSIX's");
    temp_dir dir;
    dir.write("season.set", season_setups_bytes(all_slots(marker(7))));
    records_file f = laps_with(73000, "Piped");
    dir.write("records", records_file_bytes(f));
    ASSERT_EQ(mkfifo((dir / "tavrin.ini").c_str(), 0644), 0);

    std::mutex m;
    std::condition_variable changed;
    bool run_ended = false, writer_let_go = false;
    std::thread writer([&] {
        int fd = open((dir / "tavrin.ini").c_str(), O_WRONLY);
        if (fd < 0) return;
        const char text[] = "S=season.set\nR=records\n\nS=never.set\n";
        if (write(fd, text, sizeof text - 1) < 0) {
        }
        // Held open until the run has ended, or for a minute at the most.
        std::unique_lock<std::mutex> lock(m);
        changed.wait_for(lock, std::chrono::seconds(60), [&] { return run_ended; });
        writer_let_go = !run_ended;
        close(fd);
    });
    run_result r = run_tavrin(dir.path(), {});
    {
        std::lock_guard<std::mutex> lock(m);
        run_ended = true;
    }
    changed.notify_all();
    writer.join();
    EXPECT_FALSE(writer_let_go) << "the run waited for the writer to close tavrin.ini";
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(with_setups(table_with(f), marker(7))));
    EXPECT_EQ(r.status, 0);
}

}  // namespace

namespace {

// tavrin.ini on a terminal: "R=miss2", Ctrl-D (the line arrives without its
// line end), Ctrl-D (the end of the file). The reading ends there; a
// terminal does not keep the end of the file, and is not read again.
TEST(config_terminal, end_of_file_ends_the_reading) {
    SKIP_UNDER_WINE("terminals are POSIX's");
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    std::string terminal = ptsname(master);
    // No echo: nothing then waits for the echo to be read.
    int held = open(terminal.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(held, 0);
    termios mode;
    ASSERT_EQ(tcgetattr(held, &mode), 0);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ASSERT_EQ(tcsetattr(held, TCSANOW, &mode), 0);

    temp_dir dir;
    records_file f = laps_with(75000, "Typed");
    dir.write("records", records_file_bytes(f));
    ASSERT_EQ(symlink(terminal.c_str(), (dir / "tavrin.ini").c_str()), 0);
    ASSERT_EQ(write(master, "R=miss2\x04\x04", 9), 9);

    std::mutex m;
    std::condition_variable changed;
    bool run_ended = false, had_to_end_it = false;
    std::thread watch([&] {
        std::unique_lock<std::mutex> lock(m);
        // The run takes milliseconds: only one still going after a minute,
        // however slow or loaded the machine, is taken to be waiting.
        while (!changed.wait_for(lock, std::chrono::seconds(60), [&] { return run_ended; })) {
            // Still reading: one more Ctrl-D ends it, and the test fails.
            had_to_end_it = true;
            if (write(master, "\x04", 1) != 1) break;
        }
    });
    run_result r = run_tavrin(dir.path(), {"-S"});
    {
        std::lock_guard<std::mutex> lock(m);
        run_ended = true;
    }
    changed.notify_all();
    watch.join();
    close(held);
    close(master);
    EXPECT_FALSE(had_to_end_it) << "the run read tavrin.ini again after its end";
    EXPECT_EQ(r.err, missing("miss2"));
    EXPECT_EQ(r.out, default_output(table_with(f), false, true));
    EXPECT_EQ(r.status, 0);
}

}  // namespace
