// Cheat lines of any text: a line changes at most the slot it names, only
// by lowering its time, and a malformed line changes nothing; the outcome
// says so: a slot changed exactly when the line lowered it; the form
// without an outcome does the same.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "season/cheat_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);  // a zero byte ends it
    static season_table table, before, plain;
    fill_pattern(table);
    before = table;
    plain = table;
    cheat_outcome outcome;
    bool accepted = apply_cheat_line(text.c_str(), table, outcome);
    // The form without an outcome decides the same and changes the same.
    FUZZ_CHECK(apply_cheat_line(text.c_str(), plain) == accepted);
    FUZZ_CHECK(std::memcmp(&plain, &table, sizeof table) == 0);
    FUZZ_CHECK(accepted == (outcome.result != cheat_result::malformed));
    FUZZ_CHECK(accepted || outcome.decode.step != cheat_step::none);
    int changed = 0;
    for_each_changed_lap(before, table, [&](int c, int k, const lap_record& was, const lap_record& now) {
        ++changed;
        FUZZ_CHECK(accepted);
        FUZZ_CHECK(was.time != 0 && now.time < was.time);
        FUZZ_CHECK(now.date == 0);
        FUZZ_CHECK(now.driver[24] == 0 && now.team[14] == 0);
        // The slot named by the line.
        cheat_time value;
        size_t first = text.find_first_not_of(',');
        FUZZ_CHECK(scan_cheat_time(text.c_str() + first, value));
        FUZZ_CHECK(value.circuit == c + 1 && value.letter == (k ? 'R' : 'Q'));
        FUZZ_CHECK(cheat_lap_time(value) == now.time);
    });
    FUZZ_CHECK(changed == (outcome.result == cheat_result::lowered ? 1 : 0));
    return 0;
}
