// tavrin: prints the season's lap records and setups, read from the racing
// simulation's files and "tavrin.ini", as a report framed by printer codes.

#include "app/program_path.h"
#include "app/run.h"
#include "base/platform.h"
#include "base/text_out.h"

int main(int argc, char** argv) {
    prepare_output_streams();
    // The command-line program has no observer of outcomes.
    run_context run(program_path_of(argc, argv), std_err, nullptr);
    return run_program(run, argc, argv, std_out);
}
