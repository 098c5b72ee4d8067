// tavrin: prints the season's lap records and setups, read from the racing
// simulation's files and "tavrin.ini", as a report framed by printer codes.

#include <csignal>
#include <cstdlib>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/config_file.h"
#include "app/options.h"
#include "app/program_path.h"
#include "app/usage.h"
#include "report/printer_table.h"
#include "report/report.h"
#include "report/text_out.h"
#include "season/records_file.h"
#include "season/season_table.h"
#include "season/setup_files.h"

namespace {

constexpr char option_letters[] = "IRSp:r:s:";

season_table table;

// Loads every -s FILE, in command-line order. The options are scanned again
// rather than remembered: the first scan succeeded, so this one meets the
// same words and complains of nothing.
void load_setups_options(int argc, char** argv, const char* name) {
    option_scanner scan;
    int c;
    while ((c = next_option(scan, argc, argv, option_letters, name, std_err)) != option_end) {
        if (c == 's') load_season_setups(scan.argument, table);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that goes away (a closed pipe) ends the report, not the run.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
    // Every byte as written: CR LF stays CR LF, printer codes pass unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const char* program_path = program_path_of(argc, argv);
    const char* name = program_basename(program_path);

    print_flags flags;
    bool ignore_ini = false;
    bool records_loaded = false;
    const char* printer_name = nullptr;
    bool have_setups_options = false;

    init_season_table(table);

    option_scanner scan;
    int c;
    while ((c = next_option(scan, argc, argv, option_letters, name, std_err)) != option_end) {
        switch (c) {
        case 'I':
            ignore_ini = true;
            break;
        case 'R':
            flags.print_records = false;
            break;
        case 'S':
            flags.print_setups = false;
            break;
        case 'p':
            printer_name = scan.argument;
            break;
        case 'r':
            // Loaded at once: a file that cannot be opened ends the run here.
            if (load_records_file(scan.argument, table) != 0) return 1;
            records_loaded = true;
            break;
        case 's':
            have_setups_options = true;
            break;
        default:
            print_usage(program_path);
        }
    }
    if (scan.index < argc && argv[scan.index] != nullptr) print_usage(program_path);

    FILE* config = ignore_ini ? nullptr : open_config_file(program_path);
    if (select_printer(printer_name) != 0) print_usage(program_path);
    read_config_file(config, table, flags, records_loaded, program_path);

    // -s files go on top of the setups named in "tavrin.ini".
    if (have_setups_options && flags.print_setups) load_setups_options(argc, argv, name);

    if (flags.print_records && !records_loaded && load_records_file(nullptr, table) != 0) return 1;
    close_config_file(config);

    emit_printer_code(code_start, std_out);
    print_report(table, flags, std_out);
    emit_printer_code(code_end, std_out);
    flush_out(std_out);
    return 0;
}
