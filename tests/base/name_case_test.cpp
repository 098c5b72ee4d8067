// Entries found without regard to case, each directory listed once.
#include "base/name_case.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>
#include <unistd.h>

#include "support/data_files.h"

namespace {

namespace fs = std::filesystem;

class name_case : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tavrin-case-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "SAVES");
        for (const char* name : {"RECORDS", "Season.Set", "season.SET", "sEASON.SET", "a.b"})
            write_file((root / name).string(), name);
        dir = open(root.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(dir, 0);
    }
    void TearDown() override {
        close(dir);
        fs::remove_all(root);
    }
    // The entry that `name` finds in the scratch directory, or the error.
    std::string find(const char* name) {
        const char* match = nullptr;
        int error = find_ignoring_case(cache, dir, name, match);
        return error == 0 ? match : "error " + std::to_string(error);
    }
    fs::path root;
    int dir = -1;
    name_cache cache;
};

TEST_F(name_case, entries_by_name_without_case) {
    struct {
        const char* name;
        std::string found;
    } cases[] = {
        {"records", "RECORDS"},
        {"RECORDS", "RECORDS"},
        {"saves", "SAVES"},
        // Among entries that differ only in case, the first in byte order.
        {"season.set", "Season.Set"},
        {"SEASON.SET", "Season.Set"},
        {"A.B", "a.b"},
        {"record", "error " + std::to_string(ENOENT)},
        {"recordsx", "error " + std::to_string(ENOENT)},
        {"a.", "error " + std::to_string(ENOENT)},
    };
    for (const auto& c : cases) EXPECT_EQ(find(c.name), c.found) << c.name;
}

TEST_F(name_case, each_directory_is_listed_once_until_forgotten) {
    EXPECT_EQ(cache.count, 0u);
    EXPECT_EQ(find("records"), "RECORDS");
    EXPECT_EQ(find("nothere"), "error " + std::to_string(ENOENT));
    // The same directory through another descriptor is the same listing.
    int again = open((root / "SAVES" / "..").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(again, 0);
    const char* match = nullptr;
    EXPECT_EQ(find_ignoring_case(cache, again, "season.set", match), 0);
    close(again);
    EXPECT_EQ(cache.count, 1u);
    // An entry made after the listing is not seen: the run's view stays.
    write_file((root / "LATER").string(), "later");
    EXPECT_EQ(find("later"), "error " + std::to_string(ENOENT));
    int saves = open((root / "SAVES").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(saves, 0);
    EXPECT_EQ(find_ignoring_case(cache, saves, "x", match), ENOENT);
    close(saves);
    EXPECT_EQ(cache.count, 2u);
    forget_listings(cache);
    EXPECT_EQ(cache.count, 0u);
    EXPECT_EQ(cache.listings, nullptr);
    EXPECT_EQ(find("later"), "LATER");
}

TEST_F(name_case, a_directory_that_cannot_be_listed_gives_its_reason) {
    if (geteuid() == 0) GTEST_SKIP() << "root lists every directory";
    ASSERT_EQ(chmod(root.c_str(), 0311), 0);
    EXPECT_EQ(find("records"), "error " + std::to_string(EACCES));
    EXPECT_EQ(cache.count, 0u);
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
}

// A listing that fails, here for want of a descriptor, is remembered with
// its reason: the directory is not read again in the run, though it could
// be now, until the listings are forgotten.
TEST_F(name_case, a_listing_that_failed_is_not_tried_again) {
    rlimit was;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
    rlimit few = was;
    few.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<int> held;
    for (int fd; (fd = dup(dir)) >= 0;) held.push_back(fd);
    std::string first = find("records");
    for (int fd : held) close(fd);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &was), 0);
    EXPECT_EQ(first, "error " + std::to_string(EMFILE));
    EXPECT_EQ(find("records"), "error " + std::to_string(EMFILE));
    EXPECT_EQ(find("season.set"), "error " + std::to_string(EMFILE));
    EXPECT_EQ(cache.count, 0u);
    EXPECT_EQ(cache.failure_count, 1u);
    forget_listings(cache);
    EXPECT_EQ(cache.failure_count, 0u);
    EXPECT_EQ(cache.failures, nullptr);
    EXPECT_EQ(find("records"), "RECORDS");
}

}  // namespace
