// Files as the player has them: names that DOS programs wrote in capitals,
// found whatever case the command line or tavrin.ini gives them, and a
// tavrin.ini that arrives through a pipe.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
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
