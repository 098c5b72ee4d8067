/*
 * Cuts the file's bytes into zero-ended pieces for the line reading. next_config_piece takes bytes
 * from the reader's block and calls refill once they are used up, so bytes left over wait there
 * for the next call. Position, filled and at_end carry that state between calls.
 */
#include "app/ini_pieces.h"

#include <cstring>


namespace {

bool refill(config_reader& reader) {
    reader.position = 0;
    reader.filled = reader.at_end ? 0 : read_available(reader.file, reader.block, sizeof reader.block);
    reader.at_end = reader.filled == 0;
    return !reader.at_end;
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
        // Counted from the bytes kept, so dropped carriage returns take no room in the piece.
        size_t wanted = config_piece_size - length;
        size_t span = available < wanted ? available : wanted;
        const char* line_feed = static_cast<const char*>(std::memchr(source, '\n', span));
        if (line_feed != nullptr) {
            span = static_cast<size_t>(line_feed - source) + 1;
            line_end = true;
        }
        reader.position += span;
        // Copied in runs between carriage returns, which are dropped.
        while (span > 0) {
            const char* cr = static_cast<const char*>(std::memchr(source, '\r', span));
            size_t run = cr != nullptr ? static_cast<size_t>(cr - source) : span;
            // "S=a\r\n" copies "S=a", steps over the return, then copies the line feed: length 4,
            // cut to 3 below.
            std::memcpy(out + length, source, run);
            length += run;
            if (cr == nullptr) break;
            source += run + 1;
            span -= run + 1;
        }
    }
    // Tested before the line feed is taken off, so a lone line feed gives an empty piece and not
    // the end of the file.
    if (length == 0) return false;
    if (line_end) --length;
    out[length] = '\0';
    piece = {out, length, line_end};
    return true;
}
