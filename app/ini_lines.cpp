#include "app/ini_lines.h"

#include <utility>

#include "app/ini_pieces.h"
#include "app/loaders.h"
#include "base/text_out.h"
#include "season/cheat_line.h"
#include "season/setup_files.h"

namespace {

// The starts of the lines, as the tables spell them.
constexpr const char* season_setups_start() { return file_line_starts[static_cast<size_t>(file_line::season_setups)]; }
constexpr const char* records_start() { return file_line_starts[static_cast<size_t>(file_line::records)]; }
constexpr const char* circuit_setup_start() { return file_line_starts[static_cast<size_t>(file_line::circuit_setup)]; }
constexpr const char* cheat_start() { return cheat_line_start; }

constexpr size_t length_of(const char* start) {
    size_t length = 0;
    while (start[length] != '\0') ++length;
    return length;
}

// One byte of a start: "N" a digit, any other byte itself.
template <char expected>
bool byte_is(char c) {
    if constexpr (expected == 'N') {
        return c >= '0' && c <= '9';
    } else {
        return c == expected;
    }
}

template <const char* (*start)(), size_t... at>
bool begins_with(const char* text, std::index_sequence<at...>) {
    return (byte_is<start()[at]>(text[at]) && ...);
}

// Whether `text` begins with the start, tested as the table spells it with
// one comparison for each of its bytes, made when the program is compiled:
// the reading pays no more for the table than for the letters written out
// (the benchmark's "big ini" rows). Returns what follows the start, or
// null.
template <const char* (*start)()>
const char* after(const char* text) {
    constexpr size_t length = length_of(start());
    return begins_with<start>(text, std::make_index_sequence<length>{}) ? text + length : nullptr;
}

// Applies one line; `seen` (null without an observer) gets its kind. Made
// once for each reading, so that the reading without an observer has no
// test of it (the benchmark's "big ini" rows measure what that saves;
// doc/choices.md).
template <bool observed>
void apply_config_line(run_context& run, const char* text, uint64_t number, line_outcome* seen) {
    load_origin origin{file_source::ini, number};
    line_kind kind = line_kind::unknown;
    const char* rest;
    if ((rest = after<season_setups_start>(text)) != nullptr) {
        kind = run.flags.print_setups ? line_kind::season_setups : line_kind::passed_over_s;
        if (run.flags.print_setups) load_season_setups<observed>(run, rest, origin);
    } else if ((rest = after<records_start>(text)) != nullptr) {
        kind = run.flags.print_records ? line_kind::records : line_kind::passed_over_r;
        if (run.flags.print_records && load_records_file<observed>(run, rest, origin)) run.records_loaded = true;
    } else if ((rest = after<cheat_start>(text)) != nullptr) {
        kind = line_kind::cheat;
        bool accepted;
        if (!observed) {
            accepted = apply_cheat_line(rest, run.table);
        } else {
            accepted = apply_cheat_line(rest, run.table, seen->cheat);
            // The observer is shown the holder and team, needed or not.
            seek_cheat_names(seen->cheat.decode);
        }
        if (!accepted) put_message(run.err, run.program_path, ": malformed Cheat line");
    } else if ((rest = after<circuit_setup_start>(text)) != nullptr) {
        kind = line_kind::circuit_setup;
        // NN, the two digits the start begins with.
        static_assert(circuit_setup_start()[0] == 'N' && circuit_setup_start()[1] == 'N');
        int nn = (text[0] - '0') * 10 + (text[1] - '0');
        setup_slots slots{};
        bool loads = setup_slots_of(nn, slots);
        if (observed) {
            seen->nn = nn;
            seen->names_slots = loads;
            seen->slots = slots;
        }
        if (loads && slots.kind_q) load_circuit_setup<observed>(run, rest, slots.circuit_index, kind_q, origin);
        if (loads && slots.kind_r) load_circuit_setup<observed>(run, rest, slots.circuit_index, kind_r, origin);
    }
    if (observed) seen->kind = kind;
}

// Where the next piece lies in the file.
struct piece_place {
    uint64_t number = 1;
    uint64_t piece = 0;
};

void next_place(piece_place& place, const config_piece& piece) {
    if (piece.line_end) {
        ++place.number;
        place.piece = 0;
    } else {
        ++place.piece;
    }
}

void tell(run_context& run, line_outcome& seen, const piece_place& place, const config_piece& piece) {
    seen.number = place.number;
    seen.piece = place.piece;
    seen.text = piece.text;
    seen.length = piece.length;
    run.observer->line(seen);
}

// The pieces after the end of the reading, which the program does not
// act on, read for the observer alone and numbered for it while it keeps
// them: a file of any size past its end (/proc/self/pagemap: hundreds of
// gigabytes) costs no more than the lines kept. A read of them that fails
// is not the program's, and only a regular file is read on past what it
// holds already (a pipe or a terminal would be waited on, where the
// program stops): what it has read already is told, and when bytes are
// still there to be read (a device such as /dev/zero, a pipe not emptied),
// the lines after them are untold. Returns the reason of a read that failed
// before the end.
int tell_not_read(run_context& run, config_reader& reader, piece_place place) {
    int error = reader.error;
    bool stopped = !reader.at_end && !is_regular_file(reader.file);
    if (stopped) reader.at_end = true;
    config_piece piece;
    while (next_config_piece(reader, piece)) {
        if (!run.observer->keeps_lines()) {
            run.observer->lines_untold();
            return error;
        }
        line_outcome seen{};
        seen.kind = line_kind::not_read;
        tell(run, seen, place, piece);
        next_place(place, piece);
    }
    if (stopped && bytes_waiting(reader.file)) run.observer->lines_untold();
    return error;
}

// The reading: each piece in file order, up to the end of the file or the
// piece that ends the reading: an empty line, or a zero byte that comes
// first (the text ends there). Observed, each piece's outcome is told, and
// so are the pieces after the end; the plain reading numbers nothing, since
// only the records use the numbers. Returns the reason of a read that
// failed before the reading ended, or 0.
template <bool observed>
int read_lines(run_context& run, config_reader& reader) {
    config_piece piece;
    [[maybe_unused]] piece_place place;
    while (next_config_piece(reader, piece)) {
        bool ends = piece.text[0] == '\0';
        if constexpr (observed) {
            line_outcome seen{};
            if (piece.text[0] == '#') {
                seen.kind = line_kind::comment;
            } else if (ends) {
                seen.kind = line_kind::end;
                seen.end = piece.length == 0 ? end_reason::empty_line : end_reason::zero_byte;
            } else {
                apply_config_line<true>(run, piece.text, place.number, &seen);
            }
            tell(run, seen, place, piece);
            next_place(place, piece);
            if (ends) return tell_not_read(run, reader, place);
        } else {
            if (ends) break;
            if (piece.text[0] != '#') apply_config_line<false>(run, piece.text, 0, nullptr);
        }
    }
    return reader.error;
}

}  // namespace

void read_config_file(run_context& run, const config_file& config) {
    if (config.file.descriptor < 0) return;
    config_reader reader{config.file};
    int error = run.observer != nullptr ? read_lines<true>(run, reader) : read_lines<false>(run, reader);
    // Told once the reading has ended, so that the lines pay nothing for it
    // (the "big ini" rows; doc/choices.md).
    if (error != 0) tell_config_read_error(run, config, error);
}
