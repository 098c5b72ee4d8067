// The outcomes of one run, for the test of the web page's program against
// the native one: runs the program as the page does, in DIR with the
// argument vector ARG0 ARGS..., its report and messages dropped, and
// prints the outcomes' JSON text (app/outcomes_json.h) on standard output,
// then on a line of its own the season's (app/season_json.h), or null for
// a run that wrote no report; or the program's constants.
//   outcomes_driver DIR ARG0 [ARGS...]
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
    if (argc < 3 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: outcomes_driver DIR ARG0 [ARGS...]\n");
        return 2;
    }
    FILE* devnull = std::fopen("/dev/null", "wb");
    if (devnull == nullptr) return 2;
    static text_out report{devnull, 0, {}};
    static text_out messages{devnull, 0, {}};
    static outcomes_json seen;
    static json_text season;
    int status;
    run_end end;
    {
        run_context run(program_path_of(argc - 2, argv + 2), messages, &seen);
        status = run_program(run, argc - 2, argv + 2, report);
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
