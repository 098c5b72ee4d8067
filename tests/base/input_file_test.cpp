// Opening files as written and by their DOS names, in a scratch tree of our
// own, and reading them no further than asked.
#include "base/input_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "support/data_files.h"
#include "support/failing_file.h"

namespace {

namespace fs = std::filesystem;

class input_file_test : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tavrin-names-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "C:" / "F1GP" / "SAVES");
        write_file((root / "C:/F1GP/RECORDS").string(), "records");
        write_file((root / "C:/F1GP/Season.Set").string(), "Season.Set");
        write_file((root / "C:/F1GP/season.SET").string(), "season.SET");
        write_file((root / "C:/F1GP/SAVES/OLD").string(), "old");
    }
    void TearDown() override { fs::remove_all(root); }
    // What opening `name` gives: the file's bytes, or the error's text.
    std::string open_text(const std::string& name) {
        input_file file;
        int error = open_for_reading(name.c_str(), cache, file);
        if (error != 0) return std::strerror(error);
        char bytes[64];
        size_t n;
        EXPECT_EQ(read_up_to(file, bytes, sizeof bytes, n), 0);
        close_input(file);
        EXPECT_EQ(file.descriptor, -1);
        return std::string(bytes, n);
    }
    std::string below_root(const std::string& name) { return open_text(root.string() + "/" + name); }
    fs::path root;
    name_cache cache;
};

TEST_F(input_file_test, each_component_is_matched) {
    std::string missing = std::strerror(ENOENT);
    struct {
        const char* name;
        std::string opened;
    } cases[] = {
        {"c:/f1gp/records", "records"},
        {"C:/F1GP/RECORDS", "records"},
        {"c:/f1gp/saves/old", "old"},
        {"c:/f1gp/./saves/../records", "records"},
        {"c:/f1gp//records", "records"},
        // Two entries differ only in case: the first in byte order wins.
        {"c:/f1gp/season.set", "Season.Set"},
        {"C:/F1GP/season.SET", "season.SET"},
        {"c:/f1gp/missing", missing},
        {"c:/missing/records", missing},
        // A component that is a file has no entries.
        {"c:/f1gp/records/x", missing},
        // A directory is not a file.
        {"c:/f1gp/saves", std::strerror(EISDIR)},
        {"c:/f1gp/saves/", std::strerror(EISDIR)},
    };
    for (const auto& c : cases) EXPECT_EQ(below_root(c.name), c.opened) << c.name;
}

TEST_F(input_file_test, a_relative_name_starts_in_the_current_directory) {
    fs::path was = fs::current_path();
    fs::current_path(root);
    std::string got = open_text("c:/f1gp/saves/OLD");
    fs::current_path(was);
    EXPECT_EQ(got, "old");
}

TEST_F(input_file_test, a_name_that_exists_as_written_lists_no_directory) {
    EXPECT_EQ(below_root("C:/F1GP/RECORDS"), "records");
    EXPECT_EQ(cache.count, 0u);
    EXPECT_EQ(cache.listings, nullptr);
    // Every directory that a match passes through is listed once, however
    // many names are matched in it.
    EXPECT_EQ(below_root("c:/f1gp/records"), "records");
    EXPECT_EQ(below_root("c:/f1gp/saves/old"), "old");
    EXPECT_EQ(below_root("c:/F1GP/nothing"), std::strerror(ENOENT));
    EXPECT_EQ(cache.count, 4u);  // the root, C:, F1GP and SAVES
}

TEST_F(input_file_test, a_dangling_link_exists_as_written) {
    ASSERT_EQ(symlink("gone", (root / "C:/F1GP/records").c_str()), 0);
    EXPECT_EQ(below_root("C:/F1GP/records"), std::strerror(ENOENT));
    EXPECT_EQ(below_root("c:/f1gp/records"), std::strerror(ENOENT));
    EXPECT_EQ(below_root("c:/f1gp/RECORDS"), "records");
}

TEST_F(input_file_test, a_name_longer_than_the_system_opens_is_refused_whole) {
    EXPECT_EQ(below_root("c:/f1gp/" + std::string(5000, 'n')), std::strerror(ENAMETOOLONG));
    // One component too long for its directory matches nothing.
    EXPECT_EQ(below_root("c:/" + std::string(300, 'n') + "/records"), std::strerror(ENOENT));
}

TEST_F(input_file_test, reads_stop_at_the_size_asked_for) {
    write_file((root / "long").string(), std::string(5000, 'x') + "tail");
    input_file file;
    ASSERT_EQ(open_for_reading((root / "long").c_str(), cache, file), 0);
    char bytes[5000];
    size_t got;
    EXPECT_EQ(read_up_to(file, bytes, 4999, got), 0);
    EXPECT_EQ(got, 4999u);
    EXPECT_EQ(read_up_to(file, bytes, 3, got), 0);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(std::string(bytes, 3), "xta");
    EXPECT_EQ(read_available(file, bytes, sizeof bytes, got), 0);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(read_up_to(file, bytes, sizeof bytes, got), 0);
    EXPECT_EQ(got, 0u);
    close_input(file);
    close_input(file);  // closing twice is harmless
}

// A read that fails is an error, never the end of the file: a directory's
// descriptor, and a file whose reads fail after its bytes.
TEST_F(input_file_test, a_read_that_fails_gives_its_reason) {
    input_file dir{open(root.c_str(), O_RDONLY | O_DIRECTORY)};
    ASSERT_GE(dir.descriptor, 0);
    char bytes[64];
    size_t got = 99;
    EXPECT_EQ(read_available(dir, bytes, sizeof bytes, got), EISDIR);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(read_up_to(dir, bytes, sizeof bytes, got), EISDIR);
    close_input(dir);
    input_file failing;
    if (!open_failing_after("0123456789", failing)) GTEST_SKIP() << "no loopback connection here";
    EXPECT_EQ(read_up_to(failing, bytes, sizeof bytes, got), ECONNRESET);
    EXPECT_EQ(got, 10u);
    EXPECT_EQ(std::string(bytes, 10), "0123456789");
    close_input(failing);
}

}  // namespace
