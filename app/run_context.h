// The run context: everything one run of the program shares, built by
// main and handed down by reference to the options, tavrin.ini's code,
// the lookup of data files and the loaders. Nothing of a run lives
// elsewhere.
#pragma once

#include "app/outcomes.h"
#include "base/name_case.h"
#include "base/text_out.h"
#include "report/print_flags.h"
#include "season/season_table.h"

struct run_context {
    season_table table;           // the season, filled by the loaders
    print_flags flags;            // -R and -S
    name_cache names;             // the directories listed to match DOS names
    const char* program_path;     // starts the program's messages
    text_out& err;                // where every message goes
    bool records_loaded = false;  // a lap records file was loaded by -r or R=
    run_end end = run_end::none;  // why the run ended, once it has
    bool records_missing = false; // the run ended for want of the default lap records file
    bool own_console = false;     // the program's console is its own (double-clicked)
    outcome_observer* observer;   // told what happened; null for none

    run_context(const char* path, text_out& messages, outcome_observer* seen)
        : program_path(path), err(messages), observer(seen) {
        init_season_table(table);
        if (seen != nullptr) {
            names.matched = seen->matched;
            names.matched_size = sizeof seen->matched;
        }
    }
    run_context(const run_context&) = delete;
    run_context& operator=(const run_context&) = delete;
};
