// The bundled example season: its files are what the generator makes, and
// its report is the one its "tavrin.ini" describes.
#include <cstring>
#include <gtest/gtest.h>

#include "support/expected.h"
#include "e2e/run_program.h"
#include "examples/example_season.h"
#include "support/data_files.h"

namespace {

// Runs the generator into an empty directory and compares whole files, so a change to the
// generator or to a committed file fails here until both agree.
TEST(example_season, committed_files_are_the_generators) {
    temp_dir dir;
    std::string command = std::string(MAKE_EXAMPLE_SEASON) + " '" + dir.path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"records", "season.set", "monaco.set"}) {
        EXPECT_EQ(read_file(dir / name), read_file(std::string(EXAMPLES_DIR) + "/" + name)) << name;
    }
}

TEST(example_season, report_of_the_example_folder) {
    example_season s = make_example();
    season_table expected = built_in_table();
    for (int c = 0; c < circuit_count; ++c)
        for (int k = 0; k < 2; ++k) {
            expected.circuits[c].setup[k] = s.setups.setups[c][k];
            // A zero time marks an empty slot, so the built-in lap record stays in the expected
            // table.
            if (s.records.laps[c][k].time != 0) expected.circuits[c].lap_record[k] = as_lap_record(s.records.laps[c][k]);
        }
    // Index 3 is circuit 4. This follows the loop because it replaces what the loop copied there.
    expected.circuits[3].setup[kind_q] = expected.circuits[3].setup[kind_r] = s.monaco;
    // C=8 Q 1:20.250,A. Player,Own Garage
    lap_record& cheated = expected.circuits[7].lap_record[kind_q];
    // 1:20.250 is 60000 + 20250 = 80250. The time being replaced must be slower, or the line would
    // have no improvement to show.
    ASSERT_GT(cheated.time, 80250u);
    cheated = lap_record{};
    std::strcpy(cheated.driver, "A. Player");
    std::strcpy(cheated.team, "Own Garage");
    cheated.time = 80250;

    run_result r = run_tavrin(EXAMPLES_DIR, {});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, default_output(expected));
    EXPECT_EQ(r.status, 0);
}

}  // namespace
