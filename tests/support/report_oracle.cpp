/*
 * Renders the expected report with the C library. For each circuit, oracle_report writes two
 * lines, kind Q and then kind R, and appends the setup and lap record blocks that the options ask
 * for. A block that is switched off leaves the rest of its line in place.
 */
#include "support/report_oracle.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::string format(const char* pattern, auto... values) {
    char text[512];
    int n = std::snprintf(text, sizeof text, pattern, values...);
    return std::string(text, static_cast<size_t>(n));
}

}  // namespace

std::string oracle_setup_block(const setup& s) {
    std::string block = format(" %02d,%02d", s.pair[0], s.pair[1]);
    for (int k = 0; k < 6; ++k) block += format("%c%02d", k == 0 ? ' ' : ',', s.series[k]);
    // Letter 0 prints as A and 2 as C; a bias of -3 prints as 03R.
    block += format(" %c %02d%c", (65 + s.letter) & 0xff, std::abs(s.bias),
                    s.bias < 0 ? 'R' : s.bias > 0 ? 'F' : ' ');
    return block + " ";
}

std::string oracle_lap_record_block(const lap_record& r, int length) {
    // The placeholder is ten characters wide, like a date, so the column keeps its width.
    char date[16] = " <unsaved>";
    if (r.date != 0) {
        time_t t = static_cast<time_t>(r.date);
        struct tm tm;
        gmtime_r(&t, &tm);
        std::strftime(date, sizeof date, "%Y/%m/%d", &tm);
    }
    std::string block = format(" %-24.24s %-14.14s", r.driver, r.team);
    if (r.time != 0) {
        unsigned long t = r.time;
        // Metres * 36000 / milliseconds gives tenths of km/h: 5000 m in 90000 ms is 2000, shown as
        // 200.0. The product is cut to 32 bits first, so it wraps for lengths above 119304.
        unsigned long speed = static_cast<uint32_t>(static_cast<uint32_t>(length) * 36000u) / r.time;
        block += format(" %ld:%02ld.%03ld  %03ld.%ld  ", t / 60000, t / 1000 % 60, t % 1000,
                        speed / 10, speed % 10);
    } else {
        block += " -:--.---  ---.-  ";
    }
    return block + date;
}

std::string oracle_report(const season_table& table, const oracle_options& options) {
    std::string report;
    for (int i = 1; i <= circuit_count; ++i) {
        const circuit_entry& e = table.circuits[i - 1];
        if (i > 1) report += options.between;
        report += format("%02d %-13s  %02d  Q: ", i, e.circuit, e.laps);
        if (options.setups) report += oracle_setup_block(e.setup[kind_q]);
        if (options.records) report += oracle_lap_record_block(e.lap_record[kind_q], e.length);
        report += "\r\n";
        report += format("%13s  %d.%03d  R: ", e.country, e.length / 1000, e.length % 1000);
        if (options.setups) report += oracle_setup_block(e.setup[kind_r]);
        if (options.records) report += oracle_lap_record_block(e.lap_record[kind_r], e.length);
        report += "\r\n";
    }
    return report;
}
