// Buffered text output with typed conversions. Every field of the report
// and of the messages is formed here, into a buffer that goes to its sink
// in few large writes. Each conversion gives exactly the bytes of the
// printf conversion named beside it. A write that fails ends the output:
// nothing more goes to the sink, and `error` keeps the reason for the end
// of the run, which decides what is told of it (app/run.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Where a text_out's bytes go: `write` sends all `count` bytes to `target`
// and gives 0, or the reason (an errno value) when not all of them went.
struct text_sink {
    int (*write)(void* target, const char* bytes, size_t count);
    void* target;
};

// A C stdio stream as a sink, flushed after each write (tests and tools).
text_sink file_sink(FILE* stream);

// Told of the bytes a text_out is about to send, before they go: the
// program's own console widens its window to the lines (base/own_console.h).
struct write_watch {
    void (*before_write)(write_watch& self, const char* bytes, size_t count);
};

struct text_out {
    text_sink sink;                // where flush_out sends the bytes
    size_t length;                 // bytes waiting in buffer
    write_watch* watch = nullptr;  // null for none
    int error = 0;                 // the first failed write's reason; 0 while none
    char buffer[8192] = {};
};

// The program's two streams (base/standard_stream.h); every line written
// ends in CR LF.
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

// Room for `count` bytes (at most the buffer's size) at the buffer's end,
// the buffer flushed first when less is left: where a writer that forms a
// field of known greatest size puts its bytes, ending with end_out.
inline char* reserve_out(text_out& out, size_t count) {
    if (sizeof out.buffer - out.length < count) flush_out(out);
    return out.buffer + out.length;
}

// The bytes formed since reserve_out, up to `end`, taken into the buffer.
inline void end_out(text_out& out, const char* end) { out.length = static_cast<size_t>(end - out.buffer); }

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

// Any number: a sign when negative, then the digits of magnitude, filled to
// `width` with zeros (after the sign) or blanks (before it), as printf fills.
void put_number(text_out& out, bool negative, uint32_t magnitude, int width, bool zero_fill);

// "00" to "99", two characters each.
extern const char two_digits[201];

// One message line: the texts one after the other (`third` may be null,
// and is left out then), the line end, and out at once, so that messages
// appear as they happen.
void put_message(text_out& out, const char* first, const char* second, const char* third = nullptr);

// "%*d" (zero_fill false) or "%0*d" (zero_fill true) with the given width.
inline void put_int(text_out& out, int32_t value, int width, bool zero_fill) {
    // "%02d" of 0 to 99, most of the report's numbers, straight from the
    // table: the benchmark's "typical" and "many files" rows measure what it
    // saves (doc/choices.md).
    if (width == 2 && zero_fill && static_cast<uint32_t>(value) < 100u) {
        put_bytes(out, two_digits + 2 * value, 2);
        return;
    }
    // The magnitude is taken in unsigned arithmetic, so INT32_MIN is exact.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    put_number(out, value < 0, magnitude, width, zero_fill);
}

// "%*lu" or "%0*lu" for an unsigned 32-bit value.
inline void put_uint(text_out& out, uint32_t value, int width, bool zero_fill) {
    put_number(out, false, value, width, zero_fill);
}

// "%-W.Ps" (left true) or "%W.Ps": at most `precision` bytes of `text`,
// fewer when a zero byte comes first, filled with blanks to `width`. With
// no_precision it is "%-Ws" or "%Ws": the whole text.
constexpr size_t no_precision = static_cast<size_t>(-1);
void put_field(text_out& out, const char* text, size_t precision, size_t width, bool left);
