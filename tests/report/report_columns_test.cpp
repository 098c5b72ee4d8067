// The report's column table against the report itself: on every line the
// columns it names hold the text and only blanks (and the kind's colon)
// stand between them, with both blocks, without setups and without laps.
#include "report/report_columns.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "report/printer_table.h"
#include "report/report.h"
#include "support/capture.h"
#include "support/data_files.h"

namespace {

// Cuts the report at each CR LF and returns the lines without it. Text after the last CR LF is not
// returned, so the line count below covers finished lines.
std::vector<std::string> report_lines(const season_table& table, bool setups, bool records) {
    print_flags flags;
    flags.print_setups = setups;
    flags.print_records = records;
    std::string text = capture([&](text_out& o) { print_report(table, flags, *select_printer(nullptr), o); });
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

TEST(report_columns, every_line_is_laid_out_by_the_table) {
    season_table table;
    init_season_table(table);
    for (int c = 0; c < circuit_count; ++c) {
        for (int k = 0; k < 2; ++k) {
            // The two slots differ in the last value, so that column is tested both with a
            // direction letter after its digits (-3 prints as "03R") and with none (0 prints as
            // "00" and a blank).
            table.circuits[c].setup[k] = make_setup(12, 10, 27, 34, 41, 48, 54, 60, 1, k ? -3 : 0);
            // Holders and teams that fill their columns, on every other circuit.
            table.circuits[c].lap_record[k] = c % 2 ? make_record("A Holder Of Twenty-Four!", "Team Fourteen!", 83123, 800000000)
                                                    : make_record("", "", 0, 0);
        }
    }
    for (bool setups : {true, false}) {
        for (bool records : {true, false}) {
            SCOPED_TRACE(std::string(setups ? "setups " : "") + (records ? "records" : ""));
            std::vector<std::string> lines = report_lines(table, setups, records);
            // Sixteen circuits take two lines each. The parity of the index below picks the line
            // kind and i / 2 the circuit, so a wrong count has to stop the test here.
            ASSERT_EQ(lines.size(), 32u);
            for (size_t i = 0; i < lines.size(); ++i) {
                SCOPED_TRACE(i);
                const std::string& line = lines[i];
                report_line which = i % 2 == 0 ? report_line::q : report_line::r;
                std::string outside = line;
                // Each column that applies to this line is overwritten with blanks in a copy.
                // Whatever then remains in the copy is text that the table does not account for.
                for (const report_column& col : report_columns) {
                    if (col.line != which && col.line != report_line::both) continue;
                    if (col.group == column_group::setup && !setups) continue;
                    if (col.group == column_group::lap && !records) continue;
                    // Lap columns are numbered as if the setup block were printed; without it they
                    // stand setup_block_width further left. The further 1 taken off turns columns
                    // counted from 1 into string indexes.
                    int shift = col.group == column_group::lap && !setups ? setup_block_width : 0;
                    size_t first = static_cast<size_t>(col.first - shift - 1);
                    size_t last = static_cast<size_t>(col.last - shift - 1);
                    // Guards the substr and replace that follow, and fails when the line is
                    // shorter than the table says.
                    ASSERT_LT(last, line.size()) << col.key;
                    std::string held = line.substr(first, last - first + 1);
                    // An empty slot's holder and team are blank.
                    bool blank_name = (i / 2) % 2 == 0 && (col.key == std::string("holder") || col.key == std::string("team"));
                    if (!blank_name) {
                        EXPECT_NE(held.find_first_not_of(' '), std::string::npos) << col.key;
                    }
                    outside.replace(first, held.size(), held.size(), ' ');
                }
                EXPECT_EQ(outside.find_first_not_of(" :"), std::string::npos) << line;
            }
        }
    }
}

}  // namespace
