#include "app/season_json.h"

#include <cstring>

#include "report/report.h"
#include "report/report_columns.h"

namespace {

// The length of the field that starts at `at`: up to the two blanks that
// end a time or speed field.
size_t field_length(const char* at, const char* end) {
    const char* p = at;
    while (p + 1 < end && !(p[0] == ' ' && p[1] == ' ')) ++p;
    return static_cast<size_t>(p - at);
}

// The first `limit` bytes of a name, or fewer up to its zero byte, as
// the report prints it.
void name_member(json_object& lap, const char* name, const char* text, size_t limit) {
    const void* zero = std::memchr(text, 0, limit);
    lap.bytes(name, text, zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - text) : limit);
}

// The lap's members, read off its block as the report prints it into
// `block`.
void lap_members(json_object& lap, const lap_record& r, int32_t length, text_out& block) {
    // " holder team  time  speed  date": holder and team fill their
    // columns exactly; the time and the speed end in two blanks.
    block.length = 0;
    print_lap_record(r, length, block);
    const char* end = block.buffer + block.length;
    const char* time = block.buffer + 1 + column_width(col_holder) + 1 + column_width(col_team) + 1;
    size_t time_length = field_length(time, end);
    const char* speed = time + time_length + 2;
    lap.count("time_ms", r.time, r.time != 0);
    lap.bytes("time", time, time_length);
    lap.bytes("speed", speed, field_length(speed, end));
    name_member(lap, "holder", r.driver, column_width(col_holder));
    name_member(lap, "team", r.team, column_width(col_team));
    lap.bytes("date", end - column_width(col_date), column_width(col_date), r.date != 0);
}

}  // namespace

bool write_season_json(json_text& out, const season_table& table) {
    // A block of the report, formed in memory: no block comes near the
    // buffer's size, so it is never flushed to a stream.
    text_out block{{nullptr, nullptr}, 0};
    json_clear(out);
    {
        json_object season(out);
        json_array laps = season.array("laps");
        for (int c = 0; c < circuit_count; ++c) {
            const circuit_entry& e = table.circuits[c];
            for (int k = kind_q; k <= kind_r; ++k) {
                json_object lap = laps.object();
                lap.number("circuit", c + 1);
                lap.text("kind", k == kind_q ? "Q" : "R");
                lap_members(lap, e.lap_record[k], e.length, block);
                // The setup block less the blank before and after it.
                block.length = 0;
                print_setup(e.setup[k], block);
                lap.bytes("setup", block.buffer + 1, block.length - 2);
            }
        }
    }
    // A season cut short is no season: none rather than part of one.
    if (!out.failed) return true;
    json_clear(out);
    return false;
}
