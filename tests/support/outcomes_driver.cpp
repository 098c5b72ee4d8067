// The outcomes of one run, for the test of the web page's program against
// the native one: runs the program as the page does, in DIR with the
// argument vector ARG0 ARGS..., its report and messages dropped or written
// to the files REPORT and MESSAGES, and prints the outcomes' JSON text
// (app/outcomes_json.h) on standard output, then on a line of its own the
// season's (app/season_json.h), or null for a run that wrote no report;
// or the program's constants.
//   outcomes_driver [-o REPORT] [-e MESSAGES] DIR ARG0 [ARGS...]
//   outcomes_driver --constants
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "app/outcomes_json.h"
#include "app/program_path.h"
#include "app/run.h"
#include "app/season_json.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--constants") == 0) {
        static json_text constants;
        write_constants_json(constants);
        std::fputs(json_c_str(constants), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    const char* report_path = "/dev/null";
    const char* messages_path = "/dev/null";
    while (argc >= 3 && (std::strcmp(argv[1], "-o") == 0 || std::strcmp(argv[1], "-e") == 0)) {
        (argv[1][1] == 'o' ? report_path : messages_path) = argv[2];
        argc -= 2;
        argv += 2;
    }
    FILE* report_file = std::fopen(report_path, "wb");
    FILE* messages_file = std::fopen(messages_path, "wb");
    if (argc < 3 || report_file == nullptr || messages_file == nullptr || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: outcomes_driver [-o REPORT] [-e MESSAGES] DIR ARG0 [ARGS...]\n");
        return 2;
    }
    static text_out report{file_sink(report_file), 0};
    static text_out messages{file_sink(messages_file), 0};
    static outcomes_json seen;
    static json_text season;
    int status;
    run_end end;
    {
        run_context run(program_path_of(argc - 2, argv + 2), messages, &seen);
        status = finish_report_output(run, report, run_program(run, argc - 2, argv + 2, report));
        if (status == 0) write_season_json(season, run.table);
        end = run.end;
    }
    flush_out(messages);
    const char* text = seen.finish(status, end);
    std::fwrite(text, 1, std::strlen(text), stdout);
    std::fputc('\n', stdout);
    std::fputs(status == 0 ? json_c_str(season) : "null", stdout);
    std::fputc('\n', stdout);
    return 0;
}
