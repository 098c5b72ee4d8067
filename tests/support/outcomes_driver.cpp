// The outcomes of one run, for the test of the web page's program against
// the native one: runs the program as the page does, in DIR with the
// argument vector ARG0 ARGS..., its report and messages dropped or written
// to the files REPORT and MESSAGES, and prints the outcomes' JSON text
// (app/outcomes_json.h) on standard output, then on a line of its own the
// season's (app/season_json.h), or null for a run that wrote no report;
// or the program's constants. With -m, the outcomes' text and the season's
// each have at most BYTES, as when memory cannot be had past them.
//   outcomes_driver [-o REPORT] [-e MESSAGES] [-m BYTES] DIR ARG0 [ARGS...]
//   outcomes_driver --constants
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "app/observed_run.h"
#include "app/outcomes_json.h"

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
    size_t most = SIZE_MAX;
    while (argc >= 3 && argv[1][0] == '-' && std::strchr("oem", argv[1][1]) != nullptr && argv[1][2] == '\0') {
        switch (argv[1][1]) {
        case 'o':
            report_path = argv[2];
            break;
        case 'e':
            messages_path = argv[2];
            break;
        default:
            most = std::strtoull(argv[2], nullptr, 10);
        }
        argc -= 2;
        argv += 2;
    }
    FILE* report_file = std::fopen(report_path, "wb");
    FILE* messages_file = std::fopen(messages_path, "wb");
    if (argc < 3 || report_file == nullptr || messages_file == nullptr || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: outcomes_driver [-o REPORT] [-e MESSAGES] [-m BYTES] DIR ARG0 [ARGS...]\n");
        return 2;
    }
    static text_out report{file_sink(report_file), 0};
    static text_out messages{file_sink(messages_file), 0};
    static observed_run seen(most, most);
    run_observed(seen, argc - 2, argv + 2, report, messages);
    flush_out(messages);
    std::fwrite(seen.outcomes_text, 1, std::strlen(seen.outcomes_text), stdout);
    std::fputc('\n', stdout);
    std::fputs(seen.season.length != 0 ? json_c_str(seen.season) : "null", stdout);
    std::fputc('\n', stdout);
    return 0;
}
