// tavrin: prints the season's lap records and setups, read from the racing
// simulation's files and "tavrin.ini", as a report framed by printer codes.

#include "app/config_file.h"
#include "app/config_lines.h"
#include "app/loaders.h"
#include "app/options.h"
#include "app/program_path.h"
#include "app/usage.h"
#include "base/name_case.h"
#include "base/own_console.h"
#include "base/platform.h"
#include "base/text_out.h"
#include "report/print_flags.h"
#include "report/printer_table.h"
#include "report/report.h"
#include "season/season_table.h"

int main(int argc, char** argv) {
    prepare_output_streams();
    // tavrin.exe double-clicked: its console window stays until a key.
    const own_console console = take_own_console(system_console());
    const char* program_path = program_path_of(argc, argv);
    const char* name = program_basename(program_path);

    season_table table;
    init_season_table(table);
    // The directories listed to match DOS names, kept while files are loaded.
    name_cache names;
    print_flags flags;
    bool ignore_ini = false;
    bool records_loaded = false;
    const char* printer_name = nullptr;
    // The -s files, loaded after "tavrin.ini". They are kept in argv's own
    // slots from argv[1] on, which the scan has always passed by then: each
    // -s takes at least one word. Nothing is allocated for them.
    int setups_count = 0;

    option_scanner scan;
    int c;
    while ((c = next_option(scan, argc, argv, "IRSp:r:s:", name, std_err)) != option_end) {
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
            if (!load_records_file(scan.argument, table, names)) return close_own_console(console, std_err, 1);
            records_loaded = true;
            break;
        case 's':
            argv[1 + setups_count++] = const_cast<char*>(scan.argument);
            break;
        default:
            print_usage(program_path, console);
        }
    }
    if (scan.index < argc && argv[scan.index] != nullptr) print_usage(program_path, console);

    // Sought before the printer name is checked, so that its warning comes
    // before the usage text of a printer that no row carries.
    config_file config;
    if (!ignore_ini) open_config_file(program_path, names, config);
    const printer_def* printer = select_printer(printer_name);
    if (printer == nullptr) print_usage(program_path, console);
    read_config_file(config, table, flags, records_loaded, program_path, names);

    // -s files go on top of the setups named in "tavrin.ini".
    if (flags.print_setups) {
        for (int i = 0; i < setups_count; ++i) load_season_setups(argv[1 + i], table, names);
    }

    if (flags.print_records && !records_loaded && !load_records_file(nullptr, table, names))
        return close_own_console(console, std_err, 1);
    // Closed once the season is loaded: the default lap records step belongs
    // to the file's work, as it runs only when none of its records lines
    // loaded; a run that the step ends leaves the closing to the exit.
    close_config_file(config);
    // No file is opened after this; the report needs none of the listings.
    forget_listings(names);

    emit_printer_code(*printer, code_start, std_out);
    print_report(table, flags, *printer, std_out);
    emit_printer_code(*printer, code_end, std_out);
    flush_out(std_out);
    return close_own_console(console, std_err, 0);
}
