// The outcomes of one run, for the test of the web page's program against
// the native one: runs the program as the page does, in DIR with the
// argument vector ARG0 ARGS..., its report and messages dropped, and
// prints the outcomes' JSON text (app/outcomes_json.h) on standard output.
//   outcomes_driver DIR ARG0 [ARGS...]
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "app/outcomes_json.h"
#include "app/program_path.h"
#include "app/run.h"

int main(int argc, char** argv) {
    if (argc < 3 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: outcomes_driver DIR ARG0 [ARGS...]\n");
        return 2;
    }
    FILE* devnull = std::fopen("/dev/null", "wb");
    if (devnull == nullptr) return 2;
    static text_out report{file_sink(devnull), 0, 0, {}};
    static text_out messages{file_sink(devnull), 0, 0, {}};
    static outcomes_json seen;
    int status;
    {
        run_context run(program_path_of(argc - 2, argv + 2), messages, &seen);
        status = run_program(run, argc - 2, argv + 2, report);
    }
    flush_out(messages);
    const char* text = seen.finish(status);
    std::fwrite(text, 1, std::strlen(text), stdout);
    std::fputc('\n', stdout);
    return 0;
}
