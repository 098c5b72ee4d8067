// The web page's program: the command-line program's run, with an observer
// that keeps its outcomes, and the functions the page calls on the module
// for what the program decides: the run's outcomes, the program's
// constants, the season as the report printed it, the decoding of one
// Cheat line, and a count of milliseconds as seconds. Each returns JSON
// text (app/outcomes_json.h), or the seconds' text, that stays valid until
// the function's next call.
//
// tavrin_constants() is every fact of the program the page needs, so that
// the page keeps no copy of one; its members, each for:
//   printers         the -p names and their descriptions, for the printer choice
//   sizes            the layouts' sizes, by which a picked file is told a
//                    lap records file
//   limits           how much of a holder and team a slot keeps, and the
//                    longest piece of a tavrin.ini line, for Add a lap
//   circuits         the season's circuits, for the comparison's rows
//   columns          the report's columns, for the ruler
//   printer_code     the bytes of a printer code's shape, by which the
//                    report's codes are left out of the page's view
//   printer_codes    each printer row's codes and the default row's
//   names            the simulation's folder, the default lap records
//                    file's name, "tavrin.ini", how the lines that name a
//                    file start ("N" a digit) and how a Cheat line starts,
//                    for the folder's layout, the editor's marks and Add a lap
//   record_order     the circuit and kind of each record of a lap records
//                    file, for the records a short file leaves unread
//   data_files       the simulation's files by role: the default name, how
//                    the names end, how its DOS folder lists them
//                    ("RECORDS", "*.SET") and how the tavrin.ini line that
//                    names one starts ("R=", "S=", "NN="), for the pick's
//                    hint and choices, the notes' words and Add a lap's R= line
//   setups_extension how a setups file's name ends, by which the page picks
//                    the setups files out of a folder
//   reading_order    who asks for files in the order a run reads them (-r,
//                    tavrin.ini, -s, the default lap records file), as the
//                    outcomes' files name them in `from`, for Add a lap's
//                    placing of its line
#include <emscripten/emscripten.h>

#include <cstring>

#include "app/observed_run.h"
#include "app/outcomes_json.h"
#include "base/platform.h"
#include "base/text_out.h"
#include "report/report.h"

namespace {

// Made once and never freed: the runtime's exit, which ends every run,
// runs no destructor of theirs, so the page can still read the texts.
observed_run* seen = new observed_run;
json_text* constants = new json_text;
json_text* checked = new json_text;

}  // namespace

int main(int argc, char** argv) {
    prepare_output_streams();
    return run_observed(*seen, argc, argv, std_out, std_err);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tavrin_outcomes() {
    if (seen->outcomes_text == nullptr) seen->outcomes_text = seen->outcomes.finish(-1, run_end::none);
    return seen->outcomes_text;
}

// The season of a run that wrote its report; null for one that did not,
// or whose season could not be had whole.
EMSCRIPTEN_KEEPALIVE const char* tavrin_season() {
    return seen->season.length != 0 ? json_c_str(seen->season) : "null";
}

EMSCRIPTEN_KEEPALIVE const char* tavrin_constants() {
    write_constants_json(*constants);
    return json_c_str(*constants);
}

EMSCRIPTEN_KEEPALIVE const char* tavrin_check_cheat_line(const char* line) {
    write_cheat_check_json(*checked, line);
    return json_c_str(*checked);
}

// The size of a gap between lap times (or of their sum), `millis`, in
// seconds to the millisecond; a number JavaScript holds exactly. Anything
// else (negative, fractional, too large, not a number) is an empty text.
EMSCRIPTEN_KEEPALIVE const char* tavrin_seconds(double millis) {
    static char ended[seconds_text_size + 1];
    char text[seconds_text_size];
    size_t length = 0;
    if (millis >= 0 && millis <= 9007199254740991.0 && millis == static_cast<double>(static_cast<uint64_t>(millis))) {
        length = format_seconds(static_cast<uint64_t>(millis), text);
    }
    std::memcpy(ended, text, length);
    ended[length] = '\0';
    return ended;
}

}  // extern "C"
