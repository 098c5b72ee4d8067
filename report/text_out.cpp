#include "report/text_out.h"

text_out std_out = {stdout, 0, {}};
text_out std_err = {stderr, 0, {}};

void flush_out(text_out& out) {
    if (out.length != 0) {
        // A failed write is dropped on purpose; see the header.
        std::fwrite(out.buffer, 1, out.length, out.stream);
        out.length = 0;
    }
    std::fflush(out.stream);
}

void put_bytes_slow(text_out& out, const char* bytes, size_t count) {
    flush_out(out);
    if (count <= sizeof out.buffer) {
        std::memcpy(out.buffer, bytes, count);
        out.length = count;
    } else {
        std::fwrite(bytes, 1, count, out.stream);
    }
}

namespace {

void put_blanks(text_out& out, size_t count) {
    static const char blanks[] = "                                ";
    while (count > 0) {
        size_t n = count < sizeof blanks - 1 ? count : sizeof blanks - 1;
        put_bytes(out, blanks, n);
        count -= n;
    }
}

void put_zeros(text_out& out, size_t count) {
    while (count-- > 0) put_char(out, '0');
}

// Writes the digits of magnitude with an optional sign, as printf does:
// the sign leads, zero filling goes between sign and digits, blank filling
// goes before the sign.
void put_number(text_out& out, bool negative, uint32_t magnitude, int width, bool zero_fill) {
    char digits[10];
    size_t n = 0;
    do {
        digits[sizeof digits - 1 - n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    size_t used = n + (negative ? 1 : 0);
    size_t fill = width > 0 && static_cast<size_t>(width) > used ? width - used : 0;
    if (!zero_fill) put_blanks(out, fill);
    if (negative) put_char(out, '-');
    if (zero_fill) put_zeros(out, fill);
    put_bytes(out, digits + sizeof digits - n, n);
}

}  // namespace

void put_int(text_out& out, int32_t value, int width, bool zero_fill) {
    // The magnitude is taken in unsigned arithmetic, so INT32_MIN is exact.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    put_number(out, value < 0, magnitude, width, zero_fill);
}

void put_uint(text_out& out, uint32_t value, int width, bool zero_fill) {
    put_number(out, false, value, width, zero_fill);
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
    if (!left) put_blanks(out, fill);
    put_bytes(out, text, n);
    if (left) put_blanks(out, fill);
}
