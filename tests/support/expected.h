// Texts the end-to-end tests expect, built the way the program's own
// messages are formed.
#pragma once

#include <string>

#include "season/season_table.h"
#include "support/data_files.h"
#include "support/report_oracle.h"

inline std::string usage_text(const std::string& program_path) {
    return "Usage: " + program_path + " [-I] [-R] [-S] [-r FILE] [-s FILE]\r\n"
           "  Options: \r\n"
           "    -I        Ignore \"tavrin.ini\"\r\n"
           "    -R        Don't print lap records\r\n"
           "    -S        Don't print setups\r\n"
           "    -p NAME   Name a printer for codes; one of:\r\n"
           "      pcl (LaserJet/DeskJet)\r\n"
           "    -r FILE   Additional lap records file\r\n"
           "    -s FILE   Setups file\r\n";
}

// The lookup's message for a data file that is nowhere to be found.
inline std::string missing(const std::string& path) { return path + ": No such file or directory\r\n"; }

inline const std::string pcl_start = "\x1b&l1O\x1b(s15H";
inline const std::string pcl_between = "\x1b=";
inline const std::string pcl_end = "\x1b(s10H\x0c\x1b&l0O";

// The whole output of a run with the default printer.
inline std::string default_output(const season_table& table, bool setups = true, bool records = true) {
    oracle_options options;
    options.setups = setups;
    options.records = records;
    return oracle_report(table, options) + "\x0c";
}

inline season_table built_in_table() {
    season_table table;
    init_season_table(table);
    return table;
}

// The built-in table with every lap of `file` that has a time.
inline season_table table_with(const records_file& file) {
    season_table t = built_in_table();
    for (int c = 0; c < circuit_count; ++c)
        for (int k = 0; k < 2; ++k)
            if (file.laps[c][k].time != 0) t.circuits[c].lap_record[k] = as_lap_record(file.laps[c][k]);
    return t;
}
