// The program path: the name messages start with, and the directory in
// which "tavrin.ini" is looked for when the current directory lacks it.
#include "app/program_path.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/platform.h"

namespace {

TEST(program_path, the_first_word_or_tavrin) {
    // Writable arrays, because the argument vector holds char* and a string literal does not
    // convert to that.
    char full[] = "/usr/games/tavrin", empty[] = "";
    char* with_path[] = {full, nullptr};
    char* with_empty[] = {empty, nullptr};
    char* with_null[] = {nullptr};
    EXPECT_STREQ(program_path_of(1, with_path), "/usr/games/tavrin");
    EXPECT_STREQ(program_path_of(1, with_empty), "tavrin");
    // With a count of 0 the vector holds just its closing null, or is itself null; both give the
    // fallback name.
    EXPECT_STREQ(program_path_of(0, with_null), "tavrin");
    EXPECT_STREQ(program_path_of(0, nullptr), "tavrin");
}

// The split falls after the last slash, which stays with the directory, so "bin/" leaves an empty
// basename.
TEST(program_path, basename_and_directory_of_a_path) {
    struct {
        const char* path;
        const char* basename;
        const char* directory;
    } cases[] = {
        {"/usr/games/tavrin", "tavrin", "/usr/games/"},
        {"../link/tavrin", "tavrin", "../link/"},
        {"/tavrin", "tavrin", "/"},
        {"bin/", "", "bin/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(program_basename(c.path), c.basename);
        char dir[64];
        size_t n = program_directory(c.path, dir, sizeof dir);
        // Built from the returned length, so the comparison needs no terminating zero in dir.
        EXPECT_EQ(std::string(dir, n), c.directory);
    }
}

TEST(program_path, a_directory_that_does_not_fit_is_none) {
    char dir[8];
    // "/usr/games/" takes 11 bytes and dir has 8, so the result is 0, not a shortened path;
    // "/usr/g/" takes 7.
    EXPECT_EQ(program_directory("/usr/games/tavrin", dir, sizeof dir), 0u);
    EXPECT_EQ(program_directory("/usr/g/tavrin", dir, sizeof dir), 7u);
}

TEST(program_path, without_a_directory_the_system_names_the_running_program) {
    // These tests run from the build's tests/ folder.
    char dir[4096];
    size_t n = program_directory("tavrin", dir, sizeof dir);
#if defined(__linux__)
    // Stops the test on an empty result, where size() - 7 would wrap around and substr would
    // throw.
    ASSERT_GT(n, 0u);
    std::string got(dir, n);
    EXPECT_EQ(got.substr(got.size() - 7), "/tests/");
#else
    EXPECT_EQ(n, running_program_directory(dir, sizeof dir));
#endif
}

}  // namespace
