/*
 * Runs the program with an observer attached, then turns the run's table and outcomes into JSON.
 */
#include "app/observed_run.h"

#include "app/program_path.h"
#include "app/run.h"
#include "app/season_json.h"

int run_observed(observed_run& seen, int argc, char** argv, text_out& out, text_out& err) {
    run_context run(program_path_of(argc, argv), err, &seen.outcomes);
    seen.status = run_to_the_end(run, argc, argv, out);
    json_clear(seen.season);
    // A season that fails to be written is noted before finish, so the outcomes' text can tell of
    // it.
    if (seen.status == 0 && !write_season_json(seen.season, run.table)) seen.outcomes.season_left_out();
    seen.outcomes_text = seen.outcomes.finish(seen.status, run.end);
    return seen.status;
}
