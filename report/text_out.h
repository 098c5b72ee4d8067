// Buffered text output with typed conversions. Every field of the report
// and of the messages is formed here, into a buffer that goes to its C
// stdio stream in few large writes. Each conversion gives exactly the bytes
// of the printf conversion named beside it. Failed writes are ignored: a
// report to a closed pipe or a full disk is not an error of this program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

struct text_out {
    FILE* stream;            // where flush_out sends the bytes
    size_t length;           // bytes waiting in buffer
    char buffer[8192];
};

// The program's two streams; every line written ends in CR LF.
extern text_out std_out;
extern text_out std_err;

void flush_out(text_out& out);
void put_bytes_slow(text_out& out, const char* bytes, size_t count);

inline void put_bytes(text_out& out, const char* bytes, size_t count) {
    if (count <= sizeof out.buffer - out.length) {
        std::memcpy(out.buffer + out.length, bytes, count);
        out.length += count;
    } else {
        put_bytes_slow(out, bytes, count);
    }
}

inline void put_char(text_out& out, char c) {
    if (out.length == sizeof out.buffer) flush_out(out);
    out.buffer[out.length++] = c;
}

// A text up to its zero byte ("%s").
inline void put_text(text_out& out, const char* text) {
    put_bytes(out, text, std::strlen(text));
}

// The line end of every line the program writes: carriage return, line feed.
inline void put_line_end(text_out& out) { put_bytes(out, "\r\n", 2); }

// "%*d" (zero_fill false) or "%0*d" (zero_fill true) with the given width.
void put_int(text_out& out, int32_t value, int width, bool zero_fill);

// "%*lu" or "%0*lu" for an unsigned 32-bit value.
void put_uint(text_out& out, uint32_t value, int width, bool zero_fill);

// "%-W.Ps" (left true) or "%W.Ps": at most `precision` bytes of `text`,
// fewer when a zero byte comes first, filled with blanks to `width`. With
// no_precision it is "%-Ws" or "%Ws": the whole text.
constexpr size_t no_precision = static_cast<size_t>(-1);
void put_field(text_out& out, const char* text, size_t precision, size_t width, bool left);
