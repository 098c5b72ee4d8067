/*
 * Turns the season table into report bytes on a text_out. print_report walks the circuits in order
 * and, for each of the two kinds, calls print_setup and print_lap_record where the flags allow; a
 * block switched off leaves no blanks, so later columns move left. Lap times go through
 * format_lap_time, which shares its digit helpers with format_seconds; both return a length
 * instead of ending the text. Nothing here calls flush_out itself, so the caller has to flush the
 * last bytes.
 */
#include "report/report.h"

#include "report/report_columns.h"
#include "report/utc_date.h"

// Columns 58 to 81 make 24, so driver has 25 bytes: the last is left for the zero byte.
static_assert(column_width(col_holder) == sizeof(lap_record::driver) - 1, "the holder's column holds the name");
static_assert(column_width(col_team) == sizeof(lap_record::team) - 1, "the team's column holds the name");

// Every byte is a signed value.
void print_setup(const setup& s, text_out& out) {
    // The block is setup_block_width columns wide while each number fits two characters; -5 does,
    // -12 pushes the rest right.
    put_char(out, ' ');
    put_int(out, s.pair[0], 2, true);
    put_char(out, ',');
    put_int(out, s.pair[1], 2, true);
    for (int k = 0; k < 6; ++k) {
        put_char(out, k == 0 ? ' ' : ',');
        put_int(out, s.series[k], 2, true);
    }
    put_char(out, ' ');
    // The letter byte is written raw: 65 plus the value, modulo 256.
    put_char(out, static_cast<char>(static_cast<uint8_t>(65u + static_cast<uint8_t>(s.letter))));
    put_char(out, ' ');
    // The sign moves into the letter behind the number: -3 gives 03R.
    int magnitude = s.bias < 0 ? -s.bias : s.bias;
    put_int(out, magnitude, 2, true);
    put_char(out, s.bias < 0 ? 'R' : s.bias > 0 ? 'F' : ' ');
    put_char(out, ' ');
}

void print_lap_record(const lap_record& record, int32_t length, text_out& out) {
    // " <unsaved>" brings its own leading blank: both forms fill 10 columns.
    char date_text[16] = " <unsaved>";
    if (record.date != 0) format_utc_date(record.date, date_text);
    put_char(out, ' ');
    constexpr size_t holder = column_width(col_holder), team = column_width(col_team);
    // Precision equals width, so a name without a zero byte still stops at its column's end.
    put_field(out, record.driver, holder, holder, true);
    put_char(out, ' ');
    put_field(out, record.team, team, team, true);
    // Time 0 marks an empty slot and must not reach the division.
    if (record.time != 0) {
        uint32_t t = record.time;
        // Built-in lengths are positive and length * 36000 stays below 2^31;
        // the arithmetic is unsigned 32-bit, as the lap time is.
        uint32_t speed = static_cast<uint32_t>(length) * 36000u / t;
        char time_text[lap_time_text_size];
        put_char(out, ' ');
        put_bytes(out, time_text, format_lap_time(t, time_text));
        put_bytes(out, "  ", 2);
        // The speed counts tenths and is cut, not rounded: length 5000 in 90001 ms gives 1999,
        // written 199.9.
        put_uint(out, speed / 10u, 3, true);
        put_char(out, '.');
        put_uint(out, speed % 10u, 0, false);
        put_bytes(out, "  ", 2);
    } else {
        // 18 columns, as a one-digit minute and a three-digit speed take, so the date stays in
        // place.
        put_text(out, " -:--.---  ---.-  ");
    }
    put_text(out, date_text);
}

namespace {

// The decimal digits of `value` at `text`, as many as it takes; returns
// their count.
size_t put_digits(uint64_t value, char* text) {
    char digits[20];
    size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10u);
        value /= 10u;
    } while (value != 0);
    for (size_t i = 0; i != n; ++i) text[i] = digits[n - 1 - i];
    return n;
}

// "." and three digits of the milliseconds below a second, at `text`.
size_t put_millis(uint32_t millis, char* text) {
    // Needs millis below 1000, or the first character is no digit.
    text[0] = '.';
    text[1] = static_cast<char>('0' + millis / 100u);
    text[2] = static_cast<char>('0' + millis / 10u % 10u);
    text[3] = static_cast<char>('0' + millis % 10u);
    return 4;
}

}  // namespace

// 3725045 gives 62:05.045; minutes never roll over into hours.
size_t format_lap_time(uint32_t time, char (&text)[lap_time_text_size]) {
    size_t length = put_digits(time / 60000u, text);
    uint32_t seconds = time / 1000u % 60u;
    text[length++] = ':';
    text[length++] = static_cast<char>('0' + seconds / 10u);
    text[length++] = static_cast<char>('0' + seconds % 10u);
    return length + put_millis(time % 1000u, text + length);
}

size_t format_seconds(uint64_t millis, char (&text)[seconds_text_size]) {
    size_t length = put_digits(millis / 1000u, text);
    return length + put_millis(static_cast<uint32_t>(millis % 1000u), text + length);
}

void print_report(const season_table& table, const print_flags& flags, const printer_def& printer,
                  text_out& out) {
    for (int i = 1; i <= circuit_count; ++i) {
        const circuit_entry& e = table.circuits[i - 1];
        if (i > 1) emit_printer_code(printer, code_between, out);

        put_int(out, i, 2, true);
        put_char(out, ' ');
        put_field(out, e.circuit, no_precision, column_width(col_circuit), true);
        put_bytes(out, "  ", 2);
        put_int(out, e.laps, 2, true);
        put_bytes(out, "  Q: ", 5);
        if (flags.print_setups) print_setup(e.setup[kind_q], out);
        if (flags.print_records) print_lap_record(e.lap_record[kind_q], e.length, out);
        put_line_end(out);

        // Right-aligned to 13 columns, so that with a length such as 5.040 this line reaches
        // column 20, where the laps end on the line above.
        put_field(out, e.country, no_precision, column_width(col_country), false);
        put_bytes(out, "  ", 2);
        put_int(out, e.length / 1000, 0, false);
        put_char(out, '.');
        put_int(out, e.length % 1000, 3, true);
        put_bytes(out, "  R: ", 5);
        if (flags.print_setups) print_setup(e.setup[kind_r], out);
        if (flags.print_records) print_lap_record(e.lap_record[kind_r], e.length, out);
        put_line_end(out);
    }
}
