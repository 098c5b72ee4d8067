// "tavrin.ini" of any content, read from memory in a folder of made-up data
// files. The pieces it is read in are those of a plain byte-by-byte reading
// (carriage returns dropped, at most 255 characters, cut after a line
// feed), applying its lines leaves every lap record well formed, and the
// reading with an observer loads and says exactly what the plain one does.
#include <cstdint>
#include <string>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/ini_lines.h"
#include "app/ini_pieces.h"
#include "app/ini_search.h"
#include "app/outcomes_json.h"
#include "fuzz_support.h"
#include "support/data_files.h"
#include "support/json_check.h"
#include "support/memory_file.h"

namespace {

// The target works in a temporary folder of its own that holds one data
// file of each kind under a short name, so that lines of the corpus ("S=s")
// load real files. It goes when the fuzzer exits.
std::string work_folder;

void remove_work_folder() { std::filesystem::remove_all(work_folder); }

// The pieces of the text, one byte at a time.
FUZZ_UNTRACED std::vector<std::string> plain_pieces(const uint8_t* data, size_t size) {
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

// The number after "name": among the outcomes' last members, sought from
// the end (a string cannot hold the quotes around the name, which are
// escaped in it).
FUZZ_UNTRACED uint64_t count_of(const std::string& json, const char* name) {
    const std::string member = "\"" + std::string(name) + "\":";
    for (size_t at = json.size() - member.size() + 1; at-- > 0;) {
        if (json[at] == '"' && same_bytes(json.data() + at, member.data(), member.size())) {
            return std::strtoull(json.c_str() + at + member.size(), nullptr, 10);
        }
    }
    FUZZ_CHECK(false);
    return 0;
}

FUZZ_UNTRACED bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && same_bytes(text.data() + text.size() - end.size(), end.data(), end.size());
}

// The input's file, open again at its first byte: each reading of it gets a
// descriptor of its own over the one in-memory file the input was written
// to once.
input_file reading_of(input_file bytes) {
    int fd = dup(bytes.descriptor);
    FUZZ_CHECK(fd >= 0 && lseek(fd, 0, SEEK_SET) == 0);
    return input_file{fd};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/tavrin-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
    work_folder = pattern;
    std::atexit(remove_work_folder);
    records_file laps;
    for (int c = 0; c < circuit_count; ++c)
        for (int k = 0; k < 2; ++k) laps.laps[c][k] = {"Fuzz", "Team", 59000u + c, 6000};
    write_file("r", records_file_bytes(laps));
    write_file("s", season_setups_bytes(season_setups_file{}));
    write_file("c", circuit_setup_bytes(make_setup(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    memory_file bytes(std::string(reinterpret_cast<const char*>(data), size));
    {
        static config_reader reader{input_file{}};
        input_file f = reading_of(bytes.get());
        reader = config_reader(f);
        std::vector<std::string> expected = plain_pieces(data, size);
        config_piece piece;
        size_t n = 0;
        while (next_config_piece(reader, piece)) {
            std::string got = std::string(piece.text, piece.length) + (piece.line_end ? "\n" : "");
            FUZZ_CHECK(piece.text[piece.length] == '\0');
            FUZZ_CHECK(n < expected.size() && same_text(expected[n], got));
            ++n;
        }
        FUZZ_CHECK(n == expected.size());
        close_input(f);
    }
    // A fresh run for each input, as each run has its own listings; the
    // same input again with an observer must load exactly the same and
    // write the same messages, byte for byte.
    memory_sink plain_messages, observed_messages, cut_messages;
    run_context run("tavrin", plain_messages.out, nullptr);
    outcomes_json seen;
    run_context observed("tavrin", observed_messages.out, &seen);
    // Outcomes cut for want of room, as when memory cannot be had.
    outcomes_json cut(16 + size % 1500, 64 + size % 5000);
    run_context cut_run("tavrin", cut_messages.out, &cut);
    // The pattern made once, not three times for every input.
    static const season_table pattern = [] {
        season_table table;
        fill_pattern(table);
        return table;
    }();
    for (run_context* r : {&run, &observed, &cut_run}) {
        r->table = pattern;
        r->flags.print_setups = size % 2 == 0;
        r->flags.print_records = size % 3 != 0;
        config_file f{reading_of(bytes.get())};
        read_config_file(*r, f);
        close_config_file(f);
    }
    const std::string plain_text = plain_messages.text();
    FUZZ_CHECK(same_bytes(&run.table, &observed.table, sizeof run.table));
    FUZZ_CHECK(run.records_loaded == observed.records_loaded);
    FUZZ_CHECK(same_text(plain_text, observed_messages.text()));
    FUZZ_CHECK(same_text(plain_text, cut_messages.text()));
    FUZZ_CHECK(same_bytes(&run.table, &cut_run.table, sizeof run.table));
    // The writer runs under the sanitizers on every input: whole or cut,
    // the outcomes are JSON, cut only past the records kept or for want of
    // room, and count the same files.
    std::string whole = seen.finish(0, run_end::report);
    std::string part = cut.finish(0, run_end::report);
    FUZZ_CHECK(is_json(whole) && is_json(part));
    FUZZ_CHECK(count_of(whole, "files_total") == count_of(part, "files_total"));
    bool kept_all = count_of(whole, "lines_total") <= outcomes_json::lines_kept &&
                    count_of(whole, "files_total") <= outcomes_json::files_kept;
    bool untold = ends_with(whole, "\"lines_untold\":true,\"truncated\":true}");
    FUZZ_CHECK((kept_all && !untold) == ends_with(whole, "\"truncated\":false}"));
    // Records lines load only while records are wanted.
    FUZZ_CHECK(!run.records_loaded || run.flags.print_records);
    for (const auto& e : run.table.circuits) {
        for (const auto& r : e.lap_record) FUZZ_CHECK(r.driver[24] == 0 && r.team[14] == 0);
    }
    return 0;
}
