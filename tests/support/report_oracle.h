// An independent rendering of the report for the tests, written straight
// from the printf formats of the layout with snprintf and gmtime, so that
// the program's own formatting is checked against the C library's.
#pragma once

#include <string>

#include "season/season_table.h"

struct oracle_options {
    bool setups = true;
    bool records = true;
    std::string between;  // printer code before circuits 2 to 16
};

std::string oracle_setup_block(const setup& s);
std::string oracle_lap_record_block(const lap_record& r, int length);
std::string oracle_report(const season_table& table, const oracle_options& options);
