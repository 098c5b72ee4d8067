#include "season/cheat_line.h"

#include <cstring>

namespace {

// White space as the C locale knows it.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool ends_field(char c) { return c == ',' || c == '\0'; }

void skip_blanks(const char*& p) {
    while (is_blank(*p)) ++p;
}

// "%d": blanks, an optional sign, at least one digit; the value must lie
// in the signed 32-bit range. Moves p past what it read and counts the
// digits it took.
cheat_gap take_number(const char*& p, int32_t& value, int& digits) {
    skip_blanks(p);
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!is_digit(*p)) return cheat_gap::no_number;
    uint64_t magnitude = 0;
    const char* first = p;
    for (; is_digit(*p); ++p) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
        if (magnitude > UINT64_C(2147483648)) return cheat_gap::out_of_range;
    }
    digits = static_cast<int>(p - first);
    if (!negative && magnitude > INT32_MAX) return cheat_gap::out_of_range;
    value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
    return cheat_gap::none;
}

bool take(const char*& p, char c) {
    if (*p != c) return false;
    ++p;
    return true;
}

// Finds the next field: commas before it are skipped, it runs up to the
// next comma or the end of the text. Returns false when no field is left.
bool next_field(const char*& cursor, const char*& begin, size_t& length) {
    while (*cursor == ',') ++cursor;
    if (*cursor == '\0') return false;
    begin = cursor;
    while (*cursor != ',' && *cursor != '\0') ++cursor;
    length = static_cast<size_t>(cursor - begin);
    return true;
}

void copy_name(char* slot, size_t slot_size, const char* text, size_t length) {
    size_t n = length < slot_size - 1 ? length : slot_size - 1;
    std::memcpy(slot, text, n);
    std::memset(slot + n, 0, slot_size - n);
}

// Field 1 value by value; at the first value it cannot read, the step and
// the gap say which and why. A comma is neither blank, sign, digit, ":"
// nor ".", so every step stops at the end of the field by itself.
void scan_first_field(const char* field, cheat_decode& d) {
    const char* p = field;
    cheat_time v{};
    int digits = 0;
    int values = 0;
    const char* time_text = nullptr;
    cheat_step step = cheat_step::circuit_incomplete;
    cheat_gap gap = take_number(p, v.circuit, digits);
    if (gap == cheat_gap::none) {
        values = 1;
        skip_blanks(p);
        step = cheat_step::kind_incomplete;
        gap = cheat_gap::no_number;
        if (!ends_field(*p)) {
            v.letter = *p++;
            values = 2;
            skip_blanks(p);
            time_text = p;
            step = cheat_step::minutes_incomplete;
            gap = take_number(p, v.minutes, digits);
        }
    }
    if (gap == cheat_gap::none) {
        values = 3;
        step = cheat_step::seconds_incomplete;
        gap = take(p, ':') ? take_number(p, v.seconds, digits) : cheat_gap::no_colon;
    }
    if (gap == cheat_gap::none) {
        values = 4;
        step = cheat_step::millis_incomplete;
        gap = take(p, '.') ? take_number(p, v.milliseconds, digits) : cheat_gap::no_point;
    }
    if (gap == cheat_gap::none) {
        values = 5;
        step = cheat_step::none;
        d.millis_digits = digits;
    }
    d.value = v;
    d.values = values;
    d.step = step;
    d.gap = gap;
    d.time_text = time_text;
    d.time_length = time_text != nullptr ? static_cast<size_t>(p - time_text) : 0;
}

}  // namespace

bool scan_cheat_time(const char* field, cheat_time& out) {
    // The five values straight, for the line applied without its outcome
    // (see apply_cheat_line below): the same reads as scan_first_field's.
    const char* p = field;
    int digits;
    if (take_number(p, out.circuit, digits) != cheat_gap::none) return false;
    skip_blanks(p);
    if (ends_field(*p)) return false;
    out.letter = *p++;
    return take_number(p, out.minutes, digits) == cheat_gap::none && take(p, ':') &&
           take_number(p, out.seconds, digits) == cheat_gap::none && take(p, '.') &&
           take_number(p, out.milliseconds, digits) == cheat_gap::none;
}

uint32_t cheat_lap_time(const cheat_time& value) {
    uint32_t minutes = static_cast<uint32_t>(value.minutes);
    uint32_t seconds = static_cast<uint32_t>(value.seconds);
    uint32_t milliseconds = static_cast<uint32_t>(value.milliseconds);
    return (minutes * 60u + seconds) * 1000u + milliseconds;
}

namespace {

// Step 1 and the steps of the first field, which need no table.
void decode_first_field(const char* text, cheat_decode& d) {
    // Only what every reader looks at is set here: the values, fields and
    // their lengths count as set up to `values` and `fields`. Clearing
    // the whole record for each line costs a 100,000-line tavrin.ini of
    // the benchmark's kinds 1% more instructions (33.97 M against 33.60 M).
    d.step = cheat_step::none;
    d.gap = cheat_gap::none;
    d.values = 0;
    d.millis_digits = 0;
    d.time_text = nullptr;
    d.time_length = 0;
    d.fields = 0;
    d.rest = nullptr;
    d.names_sought = false;
    const char* cursor = text;
    const char* begin;
    size_t length;
    bool found = next_field(cursor, begin, length);
    d.cursor = cursor;
    if (!found) {
        d.step = cheat_step::no_field;
        d.names_sought = true;
        return;
    }
    d.field[0] = begin;
    d.length[0] = length;
    d.fields = 1;
    scan_first_field(d.field[0], d);
    if (d.step != cheat_step::none) return;
    if (d.value.circuit < 1 || d.value.circuit > circuit_count) {
        d.step = cheat_step::circuit_range;
    } else if (d.value.letter != 'Q' && d.value.letter != 'R') {
        d.step = cheat_step::kind_letter;
    }
}

}  // namespace

void seek_cheat_names(cheat_decode& d) {
    if (d.names_sought) return;
    d.names_sought = true;
    // On locals, written back once: the search through the record's own
    // cursor took the typical run 386 instructions more (102,210 against
    // 101,824), its four Cheat lines 97 each.
    const char* cursor = d.cursor;
    int fields = d.fields;
    for (; fields < 3; ++fields) {
        const char* begin;
        size_t length;
        if (!next_field(cursor, begin, length)) break;
        d.field[fields] = begin;
        d.length[fields] = length;
    }
    d.cursor = cursor;
    d.fields = fields;
    if (fields == 3) d.rest = cursor;
    if (d.step == cheat_step::none && d.fields < 3)
        d.step = d.fields == 1 ? cheat_step::no_holder : cheat_step::no_team;
}

void decode_cheat_line(const char* text, cheat_decode& d) {
    decode_first_field(text, d);
    seek_cheat_names(d);
}

bool apply_cheat_line(const char* text, season_table& table, cheat_outcome& out) {
    cheat_decode& d = out.decode;
    decode_first_field(text, d);
    out.result = cheat_result::malformed;
    out.old_time = 0;
    if (d.step != cheat_step::none) return false;

    lap_record& slot = table.circuits[d.value.circuit - 1].lap_record[d.value.letter == 'Q' ? kind_q : kind_r];
    uint32_t t = cheat_lap_time(d.value);
    out.old_time = slot.time;
    // Not faster than the slot's lap (every lap is, against an empty slot
    // of time 0): accepted, whatever follows.
    if (slot.time <= t) {
        out.result = slot.time == 0 ? cheat_result::no_time_yet : cheat_result::not_faster;
        return true;
    }
    // Holder and team are both looked for before the slot is touched, so
    // that a malformed line never leaves a lap record of mixed fields.
    seek_cheat_names(d);
    if (d.step != cheat_step::none) return false;

    copy_name(slot.driver, sizeof slot.driver, d.field[1], d.length[1]);
    copy_name(slot.team, sizeof slot.team, d.field[2], d.length[2]);
    slot.time = t;
    slot.date = 0;
    out.result = cheat_result::lowered;
    return true;
}

// The same steps in the same order, keeping nothing but the lap: the
// command-line program's form. Through the outcome's decoding, the
// benchmark's typical run took 101,885 instructions against 101,501 so
// (its four Cheat lines 96 more each), and its 100,000-line tavrin.ini
// 33.60 M against 31.90 M. The fuzz target of Cheat lines holds the two
// forms to the same result and the same table.
bool apply_cheat_line(const char* text, season_table& table) {
    const char* cursor = text;
    const char* field[3];
    size_t length[3];
    if (!next_field(cursor, field[0], length[0])) return false;

    cheat_time value;
    if (!scan_cheat_time(field[0], value)) return false;
    if (value.circuit < 1 || value.circuit > circuit_count) return false;
    if (value.letter != 'Q' && value.letter != 'R') return false;

    lap_record& slot = table.circuits[value.circuit - 1].lap_record[value.letter == 'Q' ? kind_q : kind_r];
    uint32_t t = cheat_lap_time(value);
    if (slot.time <= t) return true;
    if (!next_field(cursor, field[1], length[1])) return false;
    if (!next_field(cursor, field[2], length[2])) return false;

    copy_name(slot.driver, sizeof slot.driver, field[1], length[1]);
    copy_name(slot.team, sizeof slot.team, field[2], length[2]);
    slot.time = t;
    slot.date = 0;
    return true;
}
