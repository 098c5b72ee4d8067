#include "app/ini_pieces.h"

#include <cstring>

namespace {

bool refill(config_reader& reader) {
    reader.position = 0;
    size_t got = 0;
    if (!reader.at_end) reader.error = read_available(reader.file, reader.block, sizeof reader.block, got);
    reader.filled = got;
    reader.at_end = got == 0;
    return got != 0;
}

}  // namespace

bool next_config_piece(config_reader& reader, config_piece& piece) {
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
        reader.position += span;
        // A line that ends in CR LF here, as most do: its last two bytes
        // are not looked at again, and the line feed is put back after the
        // runs (the benchmark's "typical" and "big ini" rows;
        // doc/choices.md).
        bool cr_lf = line_end && span >= 2 && source[span - 2] == '\r';
        if (cr_lf) span -= 2;
        // Copied in runs between carriage returns, which are dropped.
        while (span > 0) {
            const char* cr = static_cast<const char*>(std::memchr(source, '\r', span));
            size_t run = cr != nullptr ? static_cast<size_t>(cr - source) : span;
            std::memcpy(out + length, source, run);
            length += run;
            if (cr == nullptr) break;
            source += run + 1;
            span -= run + 1;
        }
        if (cr_lf) out[length++] = '\n';
    }
    if (length == 0) return false;
    if (line_end) --length;
    out[length] = '\0';
    piece = {out, length, line_end};
    return true;
}
