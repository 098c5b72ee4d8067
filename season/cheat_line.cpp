#include "season/cheat_line.h"

#include <cstring>

namespace {

// White space as the C locale knows it.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool ends_field(char c) { return c == ',' || c == '\0'; }

// "%d": blanks, an optional sign, at least one digit; the value must lie
// in the signed 32-bit range. Moves p past what it read.
bool take_number(const char*& p, int32_t& value) {
    while (is_blank(*p)) ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!is_digit(*p)) return false;
    uint64_t magnitude = 0;
    for (; is_digit(*p); ++p) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
        if (magnitude > UINT64_C(2147483648)) return false;
    }
    if (!negative && magnitude > INT32_MAX) return false;
    value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
    return true;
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

}  // namespace

bool scan_cheat_time(const char* field, cheat_time& out) {
    // A comma is neither blank, sign, digit, ":" nor ".", so every step
    // below stops at the end of the field by itself.
    const char* p = field;
    if (!take_number(p, out.circuit)) return false;
    while (is_blank(*p)) ++p;
    if (ends_field(*p)) return false;
    out.letter = *p++;
    return take_number(p, out.minutes) && take(p, ':') && take_number(p, out.seconds) &&
           take(p, '.') && take_number(p, out.milliseconds);
}

uint32_t cheat_lap_time(const cheat_time& value) {
    uint32_t minutes = static_cast<uint32_t>(value.minutes);
    uint32_t seconds = static_cast<uint32_t>(value.seconds);
    uint32_t milliseconds = static_cast<uint32_t>(value.milliseconds);
    return (minutes * 60u + seconds) * 1000u + milliseconds;
}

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
    // Not faster than the slot's lap (every lap is, against an empty slot
    // of time 0): accepted, whatever follows.
    if (slot.time <= t) return true;

    // Holder and team are both checked before the slot is touched, so that
    // a malformed line never leaves a lap record of mixed fields.
    if (!next_field(cursor, field[1], length[1])) return false;
    if (!next_field(cursor, field[2], length[2])) return false;

    copy_name(slot.driver, sizeof slot.driver, field[1], length[1]);
    copy_name(slot.team, sizeof slot.team, field[2], length[2]);
    slot.time = t;
    slot.date = 0;
    return true;
}
