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
    digits = 0;
    for (; is_digit(*p); ++p, ++digits) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
        if (magnitude > UINT64_C(2147483648)) return cheat_gap::out_of_range;
    }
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
    int digits = 0;
    cheat_gap gap = take_number(p, d.value.circuit, digits);
    if (gap != cheat_gap::none) {
        d.step = cheat_step::circuit_incomplete;
        d.gap = gap;
        return;
    }
    d.values = 1;
    skip_blanks(p);
    if (ends_field(*p)) {
        d.step = cheat_step::kind_incomplete;
        d.gap = cheat_gap::no_number;
        return;
    }
    d.value.letter = *p++;
    d.values = 2;
    skip_blanks(p);
    d.time_text = p;
    cheat_step step = cheat_step::minutes_incomplete;
    gap = take_number(p, d.value.minutes, digits);
    if (gap == cheat_gap::none) {
        d.values = 3;
        step = cheat_step::seconds_incomplete;
        gap = take(p, ':') ? take_number(p, d.value.seconds, digits) : cheat_gap::no_colon;
    }
    if (gap == cheat_gap::none) {
        d.values = 4;
        step = cheat_step::millis_incomplete;
        gap = take(p, '.') ? take_number(p, d.value.milliseconds, digits) : cheat_gap::no_point;
    }
    d.time_length = static_cast<size_t>(p - d.time_text);
    if (gap != cheat_gap::none) {
        d.step = step;
        d.gap = gap;
        return;
    }
    d.values = 5;
    d.millis_digits = digits;
}

}  // namespace

bool scan_cheat_time(const char* field, cheat_time& out) {
    cheat_decode d;
    scan_first_field(field, d);
    out = d.value;
    return d.values == 5;
}

uint32_t cheat_lap_time(const cheat_time& value) {
    uint32_t minutes = static_cast<uint32_t>(value.minutes);
    uint32_t seconds = static_cast<uint32_t>(value.seconds);
    uint32_t milliseconds = static_cast<uint32_t>(value.milliseconds);
    return (minutes * 60u + seconds) * 1000u + milliseconds;
}

void decode_cheat_line(const char* text, cheat_decode& d) {
    d = cheat_decode{};
    const char* cursor = text;
    if (!next_field(cursor, d.field[0], d.length[0])) {
        d.step = cheat_step::no_field;
        return;
    }
    d.fields = 1;
    scan_first_field(d.field[0], d);
    if (d.step == cheat_step::none) {
        if (d.value.circuit < 1 || d.value.circuit > circuit_count) {
            d.step = cheat_step::circuit_range;
        } else if (d.value.letter != 'Q' && d.value.letter != 'R') {
            d.step = cheat_step::kind_letter;
        }
    }
    for (; d.fields < 3; ++d.fields) {
        if (!next_field(cursor, d.field[d.fields], d.length[d.fields])) break;
    }
    if (d.fields == 3) d.rest = cursor;
    if (d.step == cheat_step::none && d.fields < 3)
        d.step = d.fields == 1 ? cheat_step::no_holder : cheat_step::no_team;
}

bool apply_cheat_line(const char* text, season_table& table, cheat_outcome& out) {
    cheat_decode& d = out.decode;
    decode_cheat_line(text, d);
    out.result = cheat_result::malformed;
    out.old_time = 0;
    // The steps before the slot is chosen: the first field alone decides.
    if (d.step != cheat_step::none && d.step < cheat_step::no_holder) return false;

    lap_record& slot = table.circuits[d.value.circuit - 1].lap_record[d.value.letter == 'Q' ? kind_q : kind_r];
    uint32_t t = cheat_lap_time(d.value);
    out.old_time = slot.time;
    // Not faster than the slot's lap (every lap is, against an empty slot
    // of time 0): accepted, whatever follows.
    if (slot.time <= t) {
        out.result = slot.time == 0 ? cheat_result::no_time_yet : cheat_result::not_faster;
        return true;
    }
    // Holder and team were both looked for before the slot is touched, so
    // that a malformed line never leaves a lap record of mixed fields.
    if (d.step != cheat_step::none) return false;

    copy_name(slot.driver, sizeof slot.driver, d.field[1], d.length[1]);
    copy_name(slot.team, sizeof slot.team, d.field[2], d.length[2]);
    slot.time = t;
    slot.date = 0;
    out.result = cheat_result::lowered;
    return true;
}

bool apply_cheat_line(const char* text, season_table& table) {
    cheat_outcome outcome;
    return apply_cheat_line(text, table, outcome);
}
