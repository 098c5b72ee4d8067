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

namespace {

// The target works in a temporary folder of its own that holds one data
// file of each kind under a short name, so that lines of the corpus ("S=s")
// load real files. It goes when the fuzzer exits.
std::string work_folder;

void remove_work_folder() { std::filesystem::remove_all(work_folder); }

// The next piece of the text from `at`, read one byte at a time as a plain
// reading cuts it (carriage returns dropped, at most 255 characters, cut
// after a line feed), into `piece`; false once the text is used up.
FUZZ_UNTRACED bool next_plain_piece(const uint8_t* data, size_t size, size_t& at, std::string& piece) {
    piece.clear();
    while (at < size) {
        char c = static_cast<char>(data[at++]);
        if (c == '\r') continue;
        piece += c;
        if (c == '\n' || piece.size() == config_piece_size) return true;
    }
    return !piece.empty();
}

// Whether the reader's piece is the plain reading's, its line feed included.
FUZZ_UNTRACED bool same_piece(const std::string& expected, const config_piece& piece) {
    size_t length = piece.length + (piece.line_end ? 1 : 0);
    return expected.size() == length && same_bytes(expected.data(), piece.text, piece.length) &&
           (!piece.line_end || expected.back() == '\n');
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

// Two observers told everything a run does, as one: the whole outcomes and
// the ones with little room. The reading past the end of tavrin.ini goes on
// while the governing one keeps lines, and stops for both when it keeps no
// more; the other is told every line, kept or only counted.
struct both_observers final : outcome_observer {
    outcome_observer& whole;
    outcome_observer& cut;
    bool cut_governs;

    both_observers(outcome_observer& w, outcome_observer& c, bool by_cut) : whole(w), cut(c), cut_governs(by_cut) {}
    void ini_attempt(const open_attempt& a) override {
        whole.ini_attempt(a);
        cut.ini_attempt(a);
    }
    void ini_searched(bool found) override {
        whole.ini_searched(found);
        cut.ini_searched(found);
    }
    void file_attempt(const open_attempt& a) override {
        whole.file_attempt(a);
        cut.file_attempt(a);
    }
    void file(const file_outcome& f) override {
        whole.file(f);
        cut.file(f);
    }
    void line(const line_outcome& l) override {
        whole.line(l);
        cut.line(l);
    }
    bool keeps_lines() override { return cut_governs ? cut.keeps_lines() : whole.keeps_lines(); }
    void lines_untold() override {
        whole.lines_untold();
        cut.lines_untold();
    }
    void printer_named(const char* name, bool found) override {
        whole.printer_named(name, found);
        cut.printer_named(name, found);
    }
};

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
    input_file bytes = open_bytes(data, size);
    {
        static config_reader reader{input_file{}};
        static std::string expected;
        input_file f = reading_of(bytes);
        reader.file = f;
        reader.at_end = false;
        reader.error = 0;
        reader.position = reader.filled = 0;
        config_piece piece;
        size_t at = 0;
        while (next_config_piece(reader, piece)) {
            FUZZ_CHECK(piece.text[piece.length] == '\0');
            FUZZ_CHECK(next_plain_piece(data, size, at, expected) && same_piece(expected, piece));
        }
        FUZZ_CHECK(!next_plain_piece(data, size, at, expected));
        close_input(f);
    }
    // A fresh run for each input, as each run has its own listings; the
    // same input again with observers must load exactly the same and write
    // the same messages, byte for byte. The observed run tells the whole
    // outcomes and outcomes cut for want of room (as when memory cannot be
    // had) alike; which of them decides how far the reading goes past the
    // end of the file turns with the input, so that both ways are met.
    memory_sink plain_messages, observed_messages;
    run_context run("tavrin", plain_messages.out, nullptr);
    outcomes_json seen;
    outcomes_json cut(16 + size % 1500, 64 + size % 5000);
    both_observers both(seen, cut, size % 5 < 2);
    run_context observed("tavrin", observed_messages.out, &both);
    // The pattern made once, not for every run.
    static const season_table pattern = [] {
        season_table table;
        fill_pattern(table);
        return table;
    }();
    for (run_context* r : {&run, &observed}) {
        r->table = pattern;
        r->flags.print_setups = size % 2 == 0;
        r->flags.print_records = size % 3 != 0;
        config_file f{reading_of(bytes)};
        read_config_file(*r, f);
        close_config_file(f);
    }
    const std::string plain_text = plain_messages.text();
    FUZZ_CHECK(same_bytes(&run.table, &observed.table, sizeof run.table));
    FUZZ_CHECK(run.records_loaded == observed.records_loaded);
    FUZZ_CHECK(same_text(plain_text, observed_messages.text()));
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
    close_input(bytes);
    return 0;
}
