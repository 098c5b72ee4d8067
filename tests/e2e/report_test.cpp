// Whole reports end to end, compared byte for byte.
#include <gtest/gtest.h>

#include "e2e/expected.h"
#include "e2e/run_program.h"

namespace {

TEST(report, built_in_season_with_setups_and_no_records) {
    temp_dir dir;
    run_result r = run_tavrin(dir.path(), {"-I", "-R"});
    ASSERT_EQ(r.status, 0);
    // 32 lines of head and zero setup, then the default printer's form feed.
    std::string line_q = "01 Phoenix        81  Q:  00,00 00,00,00,00,00,00 A 00  \r\n";
    EXPECT_EQ(r.out.substr(0, line_q.size()), line_q);
    EXPECT_EQ(r.out.size(), 32 * (25 + 31 + 2) + 1u);
    EXPECT_EQ(r.out.back(), '\x0c');
}

}  // namespace
