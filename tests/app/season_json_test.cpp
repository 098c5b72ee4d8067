// The season's JSON text: a member per lap in the report's order, the
// texts the report prints, null for no time and no date, names cut as
// the report cuts them and their bytes escaped.
#include "app/season_json.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "support/json_check.h"

namespace {

// The record of lap `index` (circuit index * 2 + kind) in the text.
std::string lap_of(const std::string& json, int index) {
    size_t at = json.find("{\"circuit\":");
    for (int i = 0; i < index; ++i) at = json.find("{\"circuit\":", at + 1);
    return json.substr(at, json.find('}', at) + 1 - at);
}

TEST(season_json, each_lap_as_the_report_prints_it) {
    season_table table;
    init_season_table(table);
    lap_record& lap = table.circuits[7].lap_record[kind_r];  // length 3203
    std::memcpy(lap.driver, "T. Kowal", 9);
    std::memcpy(lap.team, "Red \x94 \"Garages\"", 15);  // no zero byte: 14 shown
    lap.time = 91234;
    lap.date = 800000000;
    table.circuits[7].setup[kind_r] = {{-7, 101}, {-128, 0, 9, 99, 100, 3}, 3, 45};
    lap_record& longest = table.circuits[0].lap_record[kind_q];  // length 2280
    std::memset(longest.driver, 'x', sizeof longest.driver);
    longest.time = 4294967295u;
    table.circuits[15].lap_record[kind_q].date = 2147483648u;  // a date without a time

    json_text out;
    write_season_json(out, table);
    std::string json = json_c_str(out);
    ASSERT_EQ(json.substr(0, 9), "{\"laps\":[");
    ASSERT_EQ(json.substr(json.size() - 2), "]}");
    struct {
        int index;
        const char* lap;
    } cases[] = {
        {15, R"({"circuit":8,"kind":"R","time_ms":91234,"time":"1:31.234","speed":"126.3","holder":"T. Kowal",)"
             R"("team":"Red \u0094 \u0022Garages","date":"1995/05/09","setup":"-7,101 -128,00,09,99,100,03 D 45F"})"},
        {0, R"({"circuit":1,"kind":"Q","time_ms":4294967295,"time":"71582:47.295","speed":"000.0",)"
            R"("holder":"xxxxxxxxxxxxxxxxxxxxxxxx","team":"","date":null,"setup":"00,00 00,00,00,00,00,00 A 00 "})"},
        {1, R"({"circuit":1,"kind":"R","time_ms":null,"time":"-:--.---","speed":"---.-","holder":"","team":"",)"
            R"("date":null,"setup":"00,00 00,00,00,00,00,00 A 00 "})"},
        {30, R"({"circuit":16,"kind":"Q","time_ms":null,"time":"-:--.---","speed":"---.-","holder":"","team":"",)"
             R"("date":"2038/01/19","setup":"00,00 00,00,00,00,00,00 A 00 "})"},
        {31, R"({"circuit":16,"kind":"R","time_ms":null,"time":"-:--.---","speed":"---.-","holder":"","team":"",)"
             R"("date":null,"setup":"00,00 00,00,00,00,00,00 A 00 "})"},
    };
    for (const auto& c : cases) EXPECT_EQ(lap_of(json, c.index), c.lap) << c.index;
    // A text written again replaces the one before.
    write_season_json(out, table);
    EXPECT_EQ(json_c_str(out), json);
}

// With memory for only part of the text, at every size short of the
// whole: no text at all, never a cut one; with enough, the whole.
TEST(season_json, a_season_without_memory_for_all_of_it_is_none) {
    season_table table;
    init_season_table(table);
    table.circuits[3].lap_record[kind_q].time = 70000;
    json_text whole;
    ASSERT_TRUE(write_season_json(whole, table));
    const std::string expected = json_c_str(whole);
    ASSERT_TRUE(is_json(expected));
    // (A string is given room for its every byte escaped before it is
    // written, so the whole may need a little more than its own length.)
    for (size_t most = 0; most <= expected.size() + 200; ++most) {
        json_text out;
        out.most = most;
        bool written = write_season_json(out, table);
        if (most <= expected.size() || most >= expected.size() + 200) {
            EXPECT_EQ(written, most > expected.size()) << most;
        }
        EXPECT_EQ(std::string(json_c_str(out)), written ? expected : "") << most;
        EXPECT_EQ(out.length, written ? expected.size() : 0u) << most;
    }
}

}  // namespace
