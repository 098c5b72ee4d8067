// Writes the example season's binary files into the folder given as the
// only argument: "records", "season.set" and "monaco.set".
#include <cstdio>
#include <string>

#include "examples/example_season.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_example_season DIR\n", stderr);
        return 1;
    }
    std::string dir = argv[1];
    example_season s = make_example();
    write_file(dir + "/records", records_file_bytes(s.records));
    write_file(dir + "/season.set", season_setups_bytes(s.setups));
    write_file(dir + "/monaco.set", circuit_setup_bytes(s.monaco));
    return 0;
}
