#include "app/config_lines.h"

#include "app/config_reader.h"
#include "app/loaders.h"
#include "base/text_out.h"
#include "season/cheat_line.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void apply_config_line(const char* text, season_table& table, const print_flags& flags,
                       bool& records_loaded, const char* program_path, name_cache& names) {
    if (text[0] == 'S' && text[1] == '=') {
        if (flags.print_setups) load_season_setups(text + 2, table, names);
    } else if (text[0] == 'R' && text[1] == '=') {
        if (flags.print_records && load_records_file(text + 2, table, names)) records_loaded = true;
    } else if (text[0] == 'C' && text[1] == '=') {
        if (!apply_cheat_line(text + 2, table)) put_message(std_err, program_path, ": malformed Cheat line");
    } else if (is_digit(text[0]) && is_digit(text[1]) && text[2] == '=') {
        setup_slots slots;
        if (!setup_slots_of((text[0] - '0') * 10 + (text[1] - '0'), slots)) return;
        if (slots.kind_q) load_circuit_setup(text + 3, table, slots.circuit_index, kind_q, names);
        if (slots.kind_r) load_circuit_setup(text + 3, table, slots.circuit_index, kind_r, names);
    }
}

}  // namespace

bool setup_slots_of(int number, setup_slots& slots) {
    int index;
    slots.kind_q = slots.kind_r = true;
    if (number >= 41) {
        slots.kind_q = false;
        index = number - 41;
    } else if (number >= 21) {
        slots.kind_r = false;
        index = number - 21;
    } else {
        index = number - 1;
    }
    if (index < 0 || index >= circuit_count) return false;
    slots.circuit_index = index;
    return true;
}

void read_config_file(const config_file& config, season_table& table, const print_flags& flags,
                      bool& records_loaded, const char* program_path, name_cache& names) {
    if (config.file.descriptor < 0) return;
    config_reader reader{config.file};
    config_piece piece;
    while (next_config_piece(reader, piece)) {
        if (piece.text[0] == '#') continue;
        // The text ends at a zero byte, if one comes first; an empty line
        // ends the file.
        if (piece.text[0] == '\0') return;
        apply_config_line(piece.text, table, flags, records_loaded, program_path, names);
    }
    // Told once the reading has ended, so that the lines pay nothing for it:
    // 4 instructions a line, 1.3% of a million-line file, when each piece
    // looked for the failure.
    if (reader.error != 0) tell_config_read_error(config, program_path, reader.error);
}
