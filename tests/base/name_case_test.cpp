// Names matched without regard to case, in a scratch tree of our own.
#include "base/name_case.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "support/data_files.h"

namespace {

namespace fs = std::filesystem;

class name_case : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tavrin-names-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "C:" / "F1GP" / "SAVES");
        write_file((root / "C:/F1GP/RECORDS").string(), "r");
        write_file((root / "C:/F1GP/Season.Set").string(), "s");
        write_file((root / "C:/F1GP/season.SET").string(), "s");
        write_file((root / "C:/F1GP/SAVES/OLD").string(), "o");
    }
    void TearDown() override { fs::remove_all(root); }
    // The match of `name` below the scratch root, as a name below it.
    std::string match(const std::string& name) {
        std::string full = root.string() + "/" + name;
        char out[4096];
        if (!match_name_ignoring_case(full.c_str(), out, sizeof out)) return "<none>";
        return std::string(out).substr(root.string().size() + 1);
    }
    fs::path root;
};

TEST_F(name_case, each_component_is_matched) {
    struct {
        const char* name;
        const char* matched;
    } cases[] = {
        {"c:/f1gp/records", "C:/F1GP/RECORDS"},
        {"C:/F1GP/RECORDS", "C:/F1GP/RECORDS"},
        {"c:/f1gp/saves/old", "C:/F1GP/SAVES/OLD"},
        {"c:/f1gp/./saves/../records", "C:/F1GP/./SAVES/../RECORDS"},
        {"c:/f1gp//records", "C:/F1GP//RECORDS"},
        // Two entries differ only in case: the first in byte order wins.
        {"c:/f1gp/season.set", "C:/F1GP/Season.Set"},
        {"c:/f1gp/missing", "<none>"},
        {"c:/missing/records", "<none>"},
        // A component that is a file has no entries.
        {"c:/f1gp/records/x", "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(match(c.name), c.matched) << c.name;
}

TEST_F(name_case, a_relative_name_starts_in_the_current_directory) {
    fs::path was = fs::current_path();
    fs::current_path(root);
    char out[4096];
    bool found = match_name_ignoring_case("c:/f1gp/records", out, sizeof out);
    fs::current_path(was);
    ASSERT_TRUE(found);
    EXPECT_STREQ(out, "C:/F1GP/RECORDS");
}

TEST_F(name_case, a_match_that_does_not_fit_is_none) {
    std::string full = root.string() + "/c:/f1gp/records";
    char out[4096];
    EXPECT_FALSE(match_name_ignoring_case(full.c_str(), out, full.size()));
    EXPECT_TRUE(match_name_ignoring_case(full.c_str(), out, full.size() + 1));
}

}  // namespace
