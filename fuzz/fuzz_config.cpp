// "tavrin.ini" of any content, read from memory in a folder of made-up data
// files. The pieces it is read in are those of a plain byte-by-byte reading
// (carriage returns dropped, at most 255 characters, cut after a line
// feed), and applying its lines leaves every lap record well formed.
#include <cstdint>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "app/config_file.h"
#include "fuzz_support.h"
#include "support/data_files.h"

namespace {

// A folder holding one data file of each kind under short names, so that
// lines of the corpus ("S=/tmp/tavrin-fuzz/s") load real files. The folder
// is named in full because the current directory is the fuzzer's.
void make_data_folder() {
    static bool done = false;
    if (done) return;
    done = true;
    mkdir("/tmp/tavrin-fuzz", 0755);
    records_file laps;
    for (int c = 0; c < circuit_count; ++c)
        for (int k = 0; k < 2; ++k) laps.laps[c][k] = {"Fuzz", "Team", 59000u + c, 6000};
    write_file("/tmp/tavrin-fuzz/r", records_file_bytes(laps));
    season_setups_file setups;
    write_file("/tmp/tavrin-fuzz/s", season_setups_bytes(setups));
    write_file("/tmp/tavrin-fuzz/c", circuit_setup_bytes(make_setup(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)));
}

// The pieces of the text, one byte at a time.
std::vector<std::string> plain_pieces(const uint8_t* data, size_t size) {
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\r') continue;
        piece += static_cast<char>(data[i]);
        if (data[i] == '\n' || piece.size() == config_piece_size) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    silence_messages();
    {
        static config_reader reader;
        FILE* f = open_bytes(data, size);
        reader.stream = f;
        reader.position = reader.filled = 0;
        std::vector<std::string> expected = plain_pieces(data, size);
        config_piece piece;
        size_t n = 0;
        while (next_config_piece(reader, piece)) {
            std::string got = std::string(piece.text, piece.length) + (piece.line_end ? "\n" : "");
            FUZZ_CHECK(piece.text[piece.length] == '\0');
            FUZZ_CHECK(n < expected.size() && expected[n] == got);
            ++n;
        }
        FUZZ_CHECK(n == expected.size());
        std::fclose(f);
    }
    make_data_folder();
    static season_table table;
    fill_pattern(table);
    print_flags flags;
    flags.print_setups = size % 2 == 0;
    flags.print_records = size % 3 != 0;
    bool records_loaded = false;
    FILE* f = open_bytes(data, size);
    read_config_file(f, table, flags, records_loaded, "tavrin");
    close_config_file(f);
    // Records lines load only while records are wanted.
    FUZZ_CHECK(!records_loaded || flags.print_records);
    for (const auto& e : table.circuits) {
        for (const auto& r : e.lap_record) FUZZ_CHECK(r.driver[24] == 0 && r.team[14] == 0);
    }
    return 0;
}
