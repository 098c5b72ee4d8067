// tavrin: prints the season's lap records and setups, read from the racing
// simulation's files and "tavrin.ini", as a report framed by printer codes.

#include "app/program_path.h"
#include "app/run.h"
#include "base/own_console.h"
#include "base/platform.h"
#include "base/text_out.h"

int main(int argc, char** argv) {
    prepare_output_streams();
    // tavrin.exe double-clicked: its console window stays until a key.
    own_console console;
    take_own_console(console, system_console(), std_out, std_err);
    // The command-line program has no observer of outcomes.
    run_context run(program_path_of(argc, argv), std_err, nullptr);
    run.own_console = on_own_console(console);
    return close_own_console(console, std_err, run_to_the_end(run, argc, argv, std_out));
}
