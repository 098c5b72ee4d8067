#include "base/text_out.h"

#include <cerrno>

#include "base/standard_stream.h"

namespace {

int write_file(void* target, const char* bytes, size_t count) {
    FILE* stream = static_cast<FILE*>(target);
    errno = 0;
    if (std::fwrite(bytes, 1, count, stream) == count && std::fflush(stream) == 0) return 0;
    return errno != 0 ? errno : EIO;
}

// Sends `count` bytes, its watch told first, unless an earlier write failed.
// Out of line, so that the writers that flush stay small enough to be
// inlined where they are used (the benchmark's "typical" row; doc/choices.md).
[[gnu::noinline]] void send(text_out& out, const char* bytes, size_t count) {
    if (out.error != 0) return;
    if (out.watch != nullptr) out.watch->before_write(*out.watch, bytes, count);
    out.error = out.sink.write(out.sink.target, bytes, count);
}

}  // namespace

// Their sinks come from another file when the program starts, so that the
// two, buffers and all, lie in memory the system zeroes and not in the
// program file, as the benchmark's peak memory of "typical" and "bare"
// shows (doc/choices.md).
text_out std_out = {standard_sink(standard_stream::output), 0};
text_out std_err = {standard_sink(standard_stream::error), 0};

text_sink file_sink(FILE* stream) { return {write_file, stream}; }

void flush_out(text_out& out) {
    if (out.length != 0) send(out, out.buffer, out.length);
    out.length = 0;
}

void put_bytes_slow(text_out& out, const char* bytes, size_t count) {
    flush_out(out);
    if (count <= sizeof out.buffer) {
        std::memcpy(out.buffer, bytes, count);
        out.length = count;
    } else {
        send(out, bytes, count);
    }
}

const char two_digits[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

namespace {

void put_repeated(text_out& out, char c, size_t count) {
    while (count > 0) {
        size_t room = sizeof out.buffer - out.length;
        if (room == 0) {
            flush_out(out);
            continue;
        }
        size_t n = count < room ? count : room;
        std::memset(out.buffer + out.length, c, n);
        out.length += n;
        count -= n;
    }
}

unsigned digit_count(uint32_t v) {
    if (v < 10) return 1;
    if (v < 100) return 2;
    if (v < 1000) return 3;
    if (v < 10000) return 4;
    if (v < 100000) return 5;
    if (v < 1000000) return 6;
    if (v < 10000000) return 7;
    if (v < 100000000) return 8;
    if (v < 1000000000) return 9;
    return 10;
}

// The bytes a number takes: its sign and digits, filled to `width`.
size_t number_size(bool negative, uint32_t magnitude, int width) {
    size_t used = digit_count(magnitude) + (negative ? 1 : 0);
    return width > 0 && static_cast<size_t>(width) > used ? static_cast<size_t>(width) : used;
}

// A number that does not fit what is left of the buffer: formed in the
// emptied buffer like any other, or, when even the whole buffer cannot hold
// it, its fill sent out in buffer-sized runs before the sign and digits.
[[gnu::noinline]] void put_number_after_flush(text_out& out, bool negative, uint32_t magnitude, int width,
                                              bool zero_fill) {
    flush_out(out);
    size_t total = number_size(negative, magnitude, width);
    if (total <= sizeof out.buffer) {
        put_number(out, negative, magnitude, width, zero_fill);
        return;
    }
    size_t fill = total - number_size(negative, magnitude, 0);
    if (!zero_fill) put_repeated(out, ' ', fill);
    if (negative) put_char(out, '-');
    if (zero_fill) put_repeated(out, '0', fill);
    put_number(out, false, magnitude, 0, false);
}

}  // namespace

// The field is formed in place in the buffer, from its last digit back.
// (Two digits at a time from the table saved too little of the
// benchmark's "typical" row for the code it took; doc/choices.md.)
void put_number(text_out& out, bool negative, uint32_t magnitude, int width, bool zero_fill) {
    size_t total = number_size(negative, magnitude, width);
    if (total > sizeof out.buffer - out.length) {
        put_number_after_flush(out, negative, magnitude, width, zero_fill);
        return;
    }
    char* start = out.buffer + out.length;
    char* p = start + total;
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (zero_fill) {
        char* digits_start = start + (negative ? 1 : 0);
        while (p > digits_start) *--p = '0';
        if (negative) *--p = '-';
    } else {
        if (negative) *--p = '-';
        while (p > start) *--p = ' ';
    }
    out.length += total;
}

void put_message(text_out& out, const char* first, const char* second, const char* third) {
    put_text(out, first);
    put_text(out, second);
    if (third != nullptr) put_text(out, third);
    put_line_end(out);
    flush_out(out);
}


void put_field(text_out& out, const char* text, size_t precision, size_t width, bool left) {
    size_t n;
    if (precision == no_precision) {
        n = std::strlen(text);
    } else {
        const void* end = std::memchr(text, 0, precision);
        n = end ? static_cast<size_t>(static_cast<const char*>(end) - text) : precision;
    }
    size_t fill = width > n ? width - n : 0;
    if (!left) put_repeated(out, ' ', fill);
    put_bytes(out, text, n);
    if (left) put_repeated(out, ' ', fill);
}
