// One run with an observer that keeps its outcomes as JSON, and the season
// of the report it wrote: the run of the web page and of the tests'
// outcomes driver, made the same way.
#pragma once

#include "app/outcomes_json.h"
#include "base/json_writer.h"
#include "base/text_out.h"

struct observed_run {
    outcomes_json outcomes;
    // The season as the report printed it (app/season_json.h); empty, which
    // is null to the page, for a run that wrote no report or when memory
    // could not be had for all of it (the outcomes are then truncated).
    json_text season;
    const char* outcomes_text = nullptr;  // the outcomes' JSON once the run ended
    int status = -1;                      // its exit status

    observed_run() = default;
    // The outcomes and the season each held to so many bytes, as when
    // memory cannot be had past them (for the tests).
    observed_run(size_t outcomes_bytes, size_t season_bytes) : outcomes(SIZE_MAX, outcomes_bytes) {
        season.most = season_bytes;
    }
    observed_run(const observed_run&) = delete;
    observed_run& operator=(const observed_run&) = delete;
};

// Runs the program on its argument vector (app/run.h, run_to_the_end),
// the report to `out` and the messages to `err`, and keeps in `seen` what
// it did. Returns the exit status.
int run_observed(observed_run& seen, int argc, char** argv, text_out& out, text_out& err);
