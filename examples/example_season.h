// The bundled example season: made-up laps and setups for all 16 circuits,
// described here in readable form. make_example_season turns it into the
// simulation's binary files beside "tavrin.ini" in this folder.
#pragma once

#include "support/data_files.h"

struct example_season {
    records_file records;        // "records"
    season_setups_file setups;   // "season.set"
    setup monaco;                // "monaco.set", loaded into both slots of circuit 4
};

example_season make_example();
