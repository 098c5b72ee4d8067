#include "app/run.h"

#include <cerrno>
#include <cstring>

#include "app/ini_lines.h"
#include "app/ini_search.h"
#include "app/loaders.h"
#include "app/options.h"
#include "app/program_path.h"
#include "app/usage.h"
#include "report/printer_table.h"
#include "report/report.h"

namespace {

constexpr char option_letters[] = "IRSp:r:s:";

// The -s files, loaded after "tavrin.ini" in command-line order: the
// first as the option scan found it, the rest by scanning on from where the
// scan stood after it. The scan has found the words sound, so this one
// complains of nothing; nothing is kept for the files and argv stays as
// given, and a command line without -s is scanned once.
void load_setups_of_options(run_context& run, const char* first, option_scanner scan) {
    if (first == nullptr) return;
    load_season_setups(run, first, {file_source::option_s, 0});
    int c;
    while ((c = next_option(scan, run.err)) != option_end) {
        if (c == 's') load_season_setups(run, scan.argument, {file_source::option_s, 0});
    }
}

// The exit status of a run that ends for `why`, kept in the context.
int ended(run_context& run, run_end why) {
    run.end = why;
    return why == run_end::report ? 0 : 1;
}

}  // namespace

int run_program(run_context& run, int argc, char** argv, text_out& out) {
    const char* name = program_basename(run.program_path);
    bool ignore_ini = false;
    const char* printer_name = nullptr;

    option_scanner scan{argc, argv, option_letters, name};
    const char* first_setups = nullptr;  // the first -s file
    option_scanner after_first_setups = scan;
    int c;
    while ((c = next_option(scan, run.err)) != option_end) {
        switch (c) {
        case 'I':
            ignore_ini = true;
            break;
        case 'R':
            run.flags.print_records = false;
            break;
        case 'S':
            run.flags.print_setups = false;
            break;
        case 'p':
            printer_name = scan.argument;
            break;
        case 'r':
            // Loaded at once: a file that cannot be opened ends the run here.
            if (!load_records_file(run, scan.argument, {file_source::option_r, 0})) return ended(run, run_end::no_records);
            run.records_loaded = true;
            break;
        case 's':
            // Loaded after tavrin.ini, below.
            if (first_setups == nullptr) {
                first_setups = scan.argument;
                after_first_setups = scan;
            }
            break;
        default:
            print_usage(run);
            return ended(run, run_end::usage);
        }
    }
    if (scan.index < argc && argv[scan.index] != nullptr) {
        print_usage(run);
        return ended(run, run_end::usage);
    }

    // Sought before the printer name is checked, so that its warning comes
    // before the usage text of a printer that no row carries.
    config_file config = ignore_ini ? config_file{} : open_config_file(run);
    const printer_def* printer = select_printer(printer_name);
    if (run.observer != nullptr && printer_name != nullptr) run.observer->printer_named(printer_name, printer != nullptr);
    if (printer == nullptr) {
        close_config_file(config);
        print_usage(run);
        return ended(run, run_end::unknown_printer);
    }
    read_config_file(run, config);

    // -s files go on top of the setups named in "tavrin.ini".
    if (run.flags.print_setups) load_setups_of_options(run, first_setups, after_first_setups);

    // Closed once the season is loaded: the default lap records step belongs
    // to the file's work, as it runs only when none of its records lines
    // loaded.
    bool loaded = !run.flags.print_records || run.records_loaded ||
                  load_records_file(run, nullptr, {file_source::default_records, 0});
    close_config_file(config);
    if (!loaded) {
        run.records_missing = true;
        return ended(run, run_end::no_records);
    }
    // No file is opened after this; the report needs none of the listings.
    forget_listings(run.names);

    emit_printer_code(*printer, code_start, out);
    print_report(run.table, run.flags, *printer, out);
    emit_printer_code(*printer, code_end, out);
    flush_out(out);
    return ended(run, run_end::report);
}

int finish_report_output(run_context& run, text_out& out, int status) {
    flush_out(out);
    if (out.error == 0 || out.error == EPIPE) return status;
    // An earlier message lost (its bytes are gone from the buffer) does not
    // keep this one from being tried.
    run.err.error = 0;
    put_message(run.err, run.program_path, ": write error: ", std::strerror(out.error));
    return ended(run, run_end::write_error);
}

int run_to_the_end(run_context& run, int argc, char** argv, text_out& out) {
    int status = run_program(run, argc, argv, out);
    if (run.own_console && run.records_missing) print_where_to_run(run.err);
    return finish_report_output(run, out, status);
}
