#include "report/report.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "report/report_columns.h"
#include "report/utc_date.h"

// Columns 58 to 81 make 24, so driver has 25 bytes: the last is left for the zero byte.
static_assert(column_width(col_holder) == sizeof(lap_record::driver) - 1, "the holder's column holds the name");
static_assert(column_width(col_team) == sizeof(lap_record::team) - 1, "the team's column holds the name");

// The report's lines are formed in place in the output buffer, each block
// with no check of room but one for the whole line, as the greatest size of
// every field is known (the benchmark's "typical" and "bare" rows;
// doc/choices.md). The writers below take where to write and give back
// where their bytes end.
namespace {

// "%02d" of -128 to 128 (a setup byte, or the size of a bias).
inline char* form_02d(char* p, int value) {
    if (static_cast<unsigned>(value) < 100u) {
        std::memcpy(p, two_digits + 2 * value, 2);
        return p + 2;
    }
    if (value < 0) {
        *p++ = '-';
        value = -value;
        if (value < 10) {
            *p++ = static_cast<char>('0' + value);
            return p;
        }
        if (value < 100) {
            std::memcpy(p, two_digits + 2 * value, 2);
            return p + 2;
        }
    }
    *p++ = '1';
    std::memcpy(p, two_digits + 2 * (value - 100), 2);
    return p + 2;
}

// The decimal digits of `value`, as many as it takes.
inline char* form_digits(char* p, uint64_t value) {
    char digits[20];
    size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10u);
        value /= 10u;
    } while (value != 0);
    for (size_t i = 0; i != n; ++i) p[i] = digits[n - 1 - i];
    return p + n;
}

// "." and three digits of the milliseconds below a second.
inline char* form_millis(char* p, uint32_t millis) {
    p[0] = '.';
    p[1] = static_cast<char>('0' + millis / 100u);
    std::memcpy(p + 2, two_digits + 2 * (millis % 100u), 2);
    return p + 4;
}

inline char* form_lap_time(char* p, uint32_t time) {
    uint32_t minutes = time / 60000u;
    uint32_t rest = time - minutes * 60000u;
    if (minutes < 10u) {
        *p++ = static_cast<char>('0' + minutes);
    } else {
        p = form_digits(p, minutes);
    }
    *p++ = ':';
    std::memcpy(p, two_digits + 2 * (rest / 1000u), 2);
    return form_millis(p + 2, rest % 1000u);
}

// A name's column of `width` bytes: the name up to its zero byte or its
// first `width` bytes, then blanks. `name` points into a lap record, which
// holds at least `width` rounded up to whole 8-byte words from it; the
// words are written whole, and the bytes past the column are overwritten
// by the block's next field.
template <size_t width>
inline char* form_name(char* p, const unsigned char* name) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u, blanks = 0x2020202020202020u;
        bool ended = false;
        for (size_t at = 0; at < width; at += 8) {
            uint64_t word = blanks;
            if (!ended) {
                std::memcpy(&word, name + at, 8);
                // The lowest high bit marks the first zero byte.
                uint64_t zero = (word - ones) & ~word & highs;
                if (zero != 0) {
                    unsigned kept = static_cast<unsigned>(std::countr_zero(zero)) / 8u * 8u;
                    uint64_t keep = kept == 0 ? 0 : ~uint64_t{0} >> (64u - kept);
                    word = (word & keep) | (blanks & ~keep);
                    ended = true;
                }
            }
            std::memcpy(p + at, &word, 8);
        }
    } else {
        size_t n = 0;
        while (n < width && name[n] != 0) ++n;
        std::memcpy(p, name, n);
        std::memset(p + n, ' ', width - n);
    }
    return p + width;
}

constexpr size_t holder_width = column_width(col_holder), team_width = column_width(col_team);

// The words form_name reads lie inside the lap record.
constexpr size_t words_of(size_t width) { return (width + 7) / 8 * 8; }
static_assert(offsetof(lap_record, driver) + words_of(holder_width) <= sizeof(lap_record), "the holder's words in the record");
static_assert(offsetof(lap_record, team) + words_of(team_width) <= sizeof(lap_record), "the team's words in the record");

// The most bytes of the blocks, and of a line's head: a setup block of
// four-character values and a three-digit bias; a lap block with the
// longest lap time and a nine-digit speed. (What a writer copies past its
// block's end, a name's last word or the setup's whole template, is less
// than what the block's next field writes over it.)
constexpr size_t setup_block_room = 1 + 4 + 1 + 4 + 6 * (1 + 4) + 1 + 1 + 1 + 3 + 1 + 1;
constexpr size_t lap_block_room = 1 + holder_width + 1 + team_width + 1 + 12 + 2 + 9 + 1 + 1 + 2 + 10;
constexpr size_t head_room = 32;
constexpr size_t line_room = head_room + setup_block_room + lap_block_room + 2;
static_assert(line_room <= sizeof(text_out::buffer), "a line's room is at most the buffer reserve_out empties");

inline char* form_setup(char* p, const setup& s) {
    // Most setups: the eight values of pair and series 0 to 99 (no high bit
    // in a byte nor in it plus 28) and a bias of -99 to 99, whose block is
    // the same 31 columns with the digits in their places (the benchmark's
    // "typical" row; doc/choices.md).
    uint64_t values;
    std::memcpy(&values, &s, sizeof values);
    constexpr uint64_t high_bits = 0x8080808080808080u, plus_28 = 0x1c1c1c1c1c1c1c1cu;
    int bias = s.bias < 0 ? -s.bias : s.bias;
    // The letter byte is written raw: 65 plus the value, modulo 256.
    char letter = static_cast<char>(static_cast<uint8_t>(65u + static_cast<uint8_t>(s.letter)));
    char mark = s.bias < 0 ? 'R' : s.bias > 0 ? 'F' : ' ';
    if (((values | (values + plus_28)) & high_bits) == 0 && bias < 100) {
        // Copied whole: its 32nd byte is overwritten by what follows.
        std::memcpy(p, " 00,00 00,00,00,00,00,00 A 00  ", 32);
        auto digits = [](int8_t value) { return two_digits + 2 * static_cast<uint8_t>(value); };
        std::memcpy(p + 1, digits(s.pair[0]), 2);
        std::memcpy(p + 4, digits(s.pair[1]), 2);
        for (int k = 0; k < 6; ++k) std::memcpy(p + 7 + 3 * k, digits(s.series[k]), 2);
        p[25] = letter;
        std::memcpy(p + 27, two_digits + 2 * static_cast<unsigned>(bias), 2);
        p[29] = mark;
        return p + 31;
    }
    *p++ = ' ';
    p = form_02d(p, s.pair[0]);
    *p++ = ',';
    p = form_02d(p, s.pair[1]);
    for (int k = 0; k < 6; ++k) {
        *p++ = k == 0 ? ' ' : ',';
        p = form_02d(p, s.series[k]);
    }
    p[0] = ' ';
    p[1] = letter;
    p[2] = ' ';
    p = form_02d(p + 3, bias);
    p[0] = mark;
    p[1] = ' ';
    return p + 2;
}

inline char* form_lap_record(char* p, const lap_record& record, int32_t length) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
    *p++ = ' ';
    p = form_name<holder_width>(p, bytes + offsetof(lap_record, driver));
    *p++ = ' ';
    p = form_name<team_width>(p, bytes + offsetof(lap_record, team));
    if (record.time != 0) {
        uint32_t t = record.time;
        // Built-in lengths are positive and length * 36000 stays below 2^31;
        // the arithmetic is unsigned 32-bit, as the lap time is.
        uint32_t speed = static_cast<uint32_t>(length) * 36000u / t;
        *p++ = ' ';
        p = form_lap_time(p, t);
        p[0] = ' ';
        p[1] = ' ';
        p += 2;
        // "%03lu.%lu" of the speed's tenths.
        uint32_t whole = speed / 10u;
        if (whole < 1000u) {
            *p++ = static_cast<char>('0' + whole / 100u);
            std::memcpy(p, two_digits + 2 * (whole % 100u), 2);
            p += 2;
        } else {
            p = form_digits(p, whole);
        }
        p[0] = '.';
        p[1] = static_cast<char>('0' + speed % 10u);
        p[2] = ' ';
        p[3] = ' ';
        p += 4;
    } else {
        std::memcpy(p, " -:--.---  ---.-  ", 18);
        p += 18;
    }
    if (record.date != 0) return form_utc_date(record.date, p);
    // " <unsaved>" brings its own leading blank: both forms fill 10 columns.
    std::memcpy(p, " <unsaved>", 10);
    return p + 10;
}

// The head of each line of a built-in circuit, "01 Phoenix        81  Q: "
// and "          USA  2.280  R: ", formed when the program is compiled from
// the built-in list as put_head below forms any other (the benchmark's
// "typical", "bare" and "many files" rows; doc/choices.md).
struct line_head {
    char text[head_room];  // copied whole; the bytes past `length` are overwritten
    uint8_t length;
};

struct circuit_heads {
    line_head line[2];  // [kind_q], [kind_r]
};

constexpr void head_text(line_head& h, const char* text) {
    for (size_t i = 0; text[i] != 0; ++i) h.text[h.length++] = text[i];
}

// "%0*d" of a value that is not negative.
constexpr void head_number(line_head& h, int value, int width) {
    char digits[12] = {};
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < width; ++i) h.text[h.length++] = '0';
    while (n > 0) h.text[h.length++] = digits[--n];
}

// The blanks that fill `text` to `width`.
constexpr void head_blanks(line_head& h, const char* text, size_t width) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    for (; n < width; ++n) h.text[h.length++] = ' ';
}

constexpr circuit_heads heads_of(int number, const built_in_circuit& c) {
    circuit_heads h{};
    line_head& q = h.line[kind_q];
    head_number(q, number, 2);
    head_text(q, " ");
    head_text(q, c.circuit);
    head_blanks(q, c.circuit, column_width(col_circuit));
    head_text(q, "  ");
    head_number(q, c.laps, 2);
    head_text(q, "  Q: ");
    line_head& r = h.line[kind_r];
    head_blanks(r, c.country, column_width(col_country));
    head_text(r, c.country);
    head_text(r, "  ");
    head_number(r, c.length / 1000, 0);
    head_text(r, ".");
    head_number(r, c.length % 1000, 3);
    head_text(r, "  R: ");
    return h;
}

struct all_heads {
    circuit_heads circuit[circuit_count];
};

constexpr all_heads make_heads() {
    all_heads all{};
    for (int i = 0; i < circuit_count; ++i) all.circuit[i] = heads_of(i + 1, built_in_circuits[i]);
    return all;
}

// No built-in length or laps is negative, so "%d.%03d" and "%02d" of them
// are the digits heads_of forms.
constexpr bool built_in_values_not_negative() {
    for (const built_in_circuit& c : built_in_circuits) {
        if (c.length < 0 || c.laps < 0) return false;
    }
    return true;
}
static_assert(built_in_values_not_negative(), "a built-in length or laps below 0");

constexpr all_heads heads = make_heads();

// A line's head for a table entry that is not the built-in circuit it
// stands for, field by field.
void put_head(const circuit_entry& e, int number, int kind, text_out& out) {
    if (kind == kind_q) {
        put_int(out, number, 2, true);
        put_char(out, ' ');
        put_field(out, e.circuit, no_precision, column_width(col_circuit), true);
        put_bytes(out, "  ", 2);
        put_int(out, e.laps, 2, true);
        put_bytes(out, "  Q: ", 5);
    } else {
        put_field(out, e.country, no_precision, column_width(col_country), false);
        put_bytes(out, "  ", 2);
        put_int(out, e.length / 1000, 0, false);
        put_char(out, '.');
        put_int(out, e.length % 1000, 3, true);
        put_bytes(out, "  R: ", 5);
    }
}

}  // namespace

void print_setup(const setup& s, text_out& out) {
    end_out(out, form_setup(reserve_out(out, setup_block_room), s));
}

void print_lap_record(const lap_record& record, int32_t length, text_out& out) {
    end_out(out, form_lap_record(reserve_out(out, lap_block_room), record, length));
}

size_t format_lap_time(uint32_t time, char (&text)[lap_time_text_size]) {
    return static_cast<size_t>(form_lap_time(text, time) - text);
}

size_t format_seconds(uint64_t millis, char (&text)[seconds_text_size]) {
    char* end = form_digits(text, millis / 1000u);
    return static_cast<size_t>(form_millis(end, static_cast<uint32_t>(millis % 1000u)) - text);
}

namespace {

// A report of neither block: each line is its head, so a built-in circuit's
// two lines take one check of room (the benchmark's "bare" row;
// doc/choices.md).
[[gnu::noinline]] void print_heads(const season_table& table, const char* between, size_t between_length,
                                   text_out& out) {
    for (int i = 0; i < circuit_count; ++i) {
        const circuit_entry& e = table.circuits[i];
        if (i > 0 && between_length != 0) put_bytes(out, between, between_length);
        if (!holds_built_in(e, i)) {
            for (int k = kind_q; k <= kind_r; ++k) {
                put_head(e, i + 1, k, out);
                put_line_end(out);
            }
            continue;
        }
        const circuit_heads& h = heads.circuit[i];
        char* p = reserve_out(out, 2 * head_room + 2);
        std::memcpy(p, h.line[kind_q].text, head_room);
        p += h.line[kind_q].length;
        p[0] = '\r';
        p[1] = '\n';
        std::memcpy(p + 2, h.line[kind_r].text, head_room);
        p += 2 + h.line[kind_r].length;
        p[0] = '\r';
        p[1] = '\n';
        end_out(out, p + 2);
    }
}

}  // namespace

void print_report(const season_table& table, const print_flags& flags, const printer_def& printer,
                  text_out& out) {
    const char* between = printer.between_code;
    size_t between_length = between != nullptr ? std::strlen(between) : 0;
    if (!flags.print_setups && !flags.print_records) {
        print_heads(table, between, between_length, out);
        return;
    }
    for (int i = 0; i < circuit_count; ++i) {
        const circuit_entry& e = table.circuits[i];
        if (i > 0 && between_length != 0) put_bytes(out, between, between_length);
        bool built_in = holds_built_in(e, i);
        for (int k = kind_q; k <= kind_r; ++k) {
            char* p;
            if (built_in) {
                p = reserve_out(out, line_room);
                const line_head& head = heads.circuit[i].line[k];
                std::memcpy(p, head.text, head_room);
                p += head.length;
            } else {
                put_head(e, i + 1, k, out);
                p = reserve_out(out, line_room - head_room);
            }
            if (flags.print_setups) p = form_setup(p, e.setup[k]);
            if (flags.print_records) p = form_lap_record(p, e.lap_record[k], e.length);
            p[0] = '\r';
            p[1] = '\n';
            end_out(out, p + 2);
        }
    }
}
