#include "app/config_file.h"

#include <cerrno>
#include <climits>
#include <cstring>

#if defined(__linux__)
#include <unistd.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

#include "app/data_file.h"
#include "app/program_path.h"
#include "report/text_out.h"
#include "season/cheat_line.h"
#include "season/records_file.h"
#include "season/setup_files.h"

namespace {

constexpr char config_name[] = "tavrin.ini";

bool refill(config_reader& reader) {
    reader.position = 0;
    reader.filled = std::fread(reader.block, 1, sizeof reader.block, reader.stream);
    return reader.filled != 0;
}

// Keeps the directory part of the first `length` bytes of `path`, up to
// and including its last separator. Returns its length, or 0 without one.
size_t directory_part(const char* path, size_t length) {
    while (length > 0 && path[length - 1] != '/'
#ifdef _WIN32
           && path[length - 1] != '\\'
#endif
    ) {
        --length;
    }
    return length;
}

// The directory of the running program, with its trailing separator, into
// dir. Returns its length, or 0 when it cannot be had.
size_t program_directory(const char* program_path, char* dir, size_t size) {
    const char* slash = last_separator(program_path);
    if (slash != nullptr) {
        size_t n = static_cast<size_t>(slash - program_path) + 1;
        if (n >= size) return 0;
        std::memcpy(dir, program_path, n);
        return n;
    }
    // Started through PATH: the system knows where the program file lies.
#if defined(__linux__)
    ssize_t n = readlink("/proc/self/exe", dir, size);
    if (n <= 0 || static_cast<size_t>(n) >= size) return 0;
    return directory_part(dir, static_cast<size_t>(n));
#elif defined(_WIN32)
    DWORD n = GetModuleFileNameA(nullptr, dir, static_cast<DWORD>(size));
    if (n == 0 || n >= size) return 0;
    return directory_part(dir, n);
#else
    return 0;
#endif
}

void apply_config_line(const char* text, season_table& table, const print_flags& flags,
                       bool& records_loaded, const char* program_path) {
    if (text[0] == 'S' && text[1] == '=') {
        if (flags.print_setups) load_season_setups(text + 2, table);
    } else if (text[0] == 'R' && text[1] == '=') {
        if (flags.print_records && load_records_file(text + 2, table) == 0) records_loaded = true;
    } else if (text[0] == 'C' && text[1] == '=') {
        if (apply_cheat_line(text + 2, table) != 0) put_message(std_err, program_path, ": malformed Cheat line");
    } else if (text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9' &&
               text[2] == '=') {
        // 01-16: both kinds of circuit NN; 21-36: kind Q of NN - 20;
        // 41-56: kind R of NN - 40; any other number loads nothing.
        int number = (text[0] - '0') * 10 + (text[1] - '0');
        bool load_q = true, load_r = true;
        int index;
        if (number >= 41) {
            load_q = false;
            index = number - 41;
        } else if (number >= 21) {
            load_r = false;
            index = number - 21;
        } else {
            index = number - 1;
        }
        if (index < 0 || index >= circuit_count) return;
        if (load_q) load_circuit_setup(text + 3, table, index, kind_q);
        if (load_r) load_circuit_setup(text + 3, table, index, kind_r);
    }
}

}  // namespace

bool next_config_piece(config_reader& reader, config_piece& piece) {
    // In place: a line feed within reach, and no carriage return but one
    // right before it. Its line feed, or that carriage return, becomes the
    // zero byte that ends the text.
    if (reader.position < reader.filled) {
        char* source = reader.block + reader.position;
        size_t available = reader.filled - reader.position;
        size_t window = available < config_piece_size + 1 ? available : config_piece_size + 1;
        char* line_feed = static_cast<char*>(std::memchr(source, '\n', window));
        if (line_feed != nullptr) {
            size_t before = static_cast<size_t>(line_feed - source);
            const char* cr = static_cast<const char*>(std::memchr(source, '\r', before));
            bool cr_ends_line = cr != nullptr && cr + 1 == line_feed;
            size_t length = cr_ends_line ? before - 1 : before;
            if ((cr == nullptr || cr_ends_line) && length + 1 <= config_piece_size) {
                source[length] = '\0';
                piece = {source, length, true};
                reader.position += before + 1;
                return true;
            }
        }
    }

    // Else the piece is gathered in the reader's own buffer.
    char* out = reader.piece;
    size_t length = 0;
    bool line_end = false;
    while (length < config_piece_size && !line_end) {
        if (reader.position == reader.filled && !refill(reader)) break;
        const char* source = reader.block + reader.position;
        size_t available = reader.filled - reader.position;
        size_t wanted = config_piece_size - length;
        size_t span = available < wanted ? available : wanted;
        const char* line_feed = static_cast<const char*>(std::memchr(source, '\n', span));
        if (line_feed != nullptr) {
            span = static_cast<size_t>(line_feed - source) + 1;
            line_end = true;
        }
        for (size_t i = 0; i < span; ++i) {
            if (source[i] != '\r') out[length++] = source[i];
        }
        reader.position += span;
    }
    if (length == 0) return false;
    if (line_end) --length;
    out[length] = '\0';
    piece = {out, length, line_end};
    return true;
}

FILE* open_config_file(const char* program_path) {
    FILE* f = open_file_for_reading(config_name);
    if (f != nullptr) return f;

    char path[longest_name];
    size_t n = program_directory(program_path, path, sizeof path);
    // A directory that leaves no room for the name is passed over: no
    // shorter name is ever tried in its place.
    if (n != 0 && n + sizeof config_name <= sizeof path) {
        std::memcpy(path + n, config_name, sizeof config_name);
        f = open_file_for_reading(path);
        if (f != nullptr) return f;
    }

    put_message(std_err, program_path, ": warning, can't find \"tavrin.ini\"");
    return nullptr;
}

void read_config_file(FILE* stream, season_table& table, const print_flags& flags,
                      bool& records_loaded, const char* program_path) {
    if (stream == nullptr) return;
    static config_reader reader;
    reader.stream = stream;
    reader.position = reader.filled = 0;
    config_piece piece;
    while (next_config_piece(reader, piece)) {
        if (piece.text[0] == '#') continue;
        // The text ends at a zero byte, if one comes first; an empty line
        // ends the file.
        if (piece.text[0] == '\0') return;
        apply_config_line(piece.text, table, flags, records_loaded, program_path);
    }
}

void close_config_file(FILE* stream) {
    if (stream != nullptr) std::fclose(stream);
}
