// The season as the report prints it, as JSON for the web page, which
// sets two players' seasons side by side: for each circuit and kind, in
// the report's order, the lap time in milliseconds and as printed, the
// speed, the holder's and team's bytes, the date and the setup as
// printed. The texts are the report's own blocks (report/report.h), so
// the page formats no lap time of its own. doc/choices.md ("Outcomes")
// says what each member holds.
#pragma once

#include "base/json_writer.h"
#include "season/season_table.h"

// {"laps":[{"circuit":1,"kind":"Q","time_ms":..,"time":..,"speed":..,
// "holder":..,"team":..,"date":..,"setup":..},...]}: 32 laps. When memory
// cannot be had for the whole text, `out` is left empty and the result is
// false; a season is never written in part.
bool write_season_json(json_text& out, const season_table& table);
