#include "season/cheat_line.h"

#include <cstring>

namespace {

// White space as the C locale knows it.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads the characters of one field, which ends at its length or a zero byte.
struct field_reader {
    const char* p;
    const char* end;

    bool at_end() const { return p == end || *p == '\0'; }
    void skip_blanks() {
        while (!at_end() && is_blank(*p)) ++p;
    }
    bool take(char c) {
        if (at_end() || *p != c) return false;
        ++p;
        return true;
    }
    // "%d": blanks, an optional sign, at least one digit; the value must
    // lie in the signed 32-bit range.
    bool take_number(int32_t& value) {
        skip_blanks();
        bool negative = false;
        if (!at_end() && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        if (at_end() || !is_digit(*p)) return false;
        int64_t magnitude = 0;
        bool too_big = false;
        for (; !at_end() && is_digit(*p); ++p) {
            if (magnitude <= INT64_C(2147483648)) magnitude = magnitude * 10 + (*p - '0');
            if (magnitude > INT64_C(2147483648)) too_big = true;
        }
        if (too_big || (!negative && magnitude > INT32_MAX)) return false;
        value = static_cast<int32_t>(negative ? -magnitude : magnitude);
        return true;
    }
};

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

bool scan_cheat_time(const char* text, size_t length, cheat_time& out) {
    const void* zero = std::memchr(text, '\0', length);
    field_reader r{text, zero ? static_cast<const char*>(zero) : text + length};
    if (!r.take_number(out.circuit)) return false;
    r.skip_blanks();
    if (r.at_end()) return false;
    out.letter = *r.p++;
    return r.take_number(out.minutes) && r.take(':') && r.take_number(out.seconds) &&
           r.take('.') && r.take_number(out.milliseconds);
}

uint32_t cheat_lap_time(const cheat_time& value) {
    uint32_t minutes = static_cast<uint32_t>(value.minutes);
    uint32_t seconds = static_cast<uint32_t>(value.seconds);
    uint32_t milliseconds = static_cast<uint32_t>(value.milliseconds);
    return (minutes * 60u + seconds) * 1000u + milliseconds;
}

int apply_cheat_line(const char* text, season_table& table) {
    const char* cursor = text;
    const char* field[3];
    size_t length[3];
    if (!next_field(cursor, field[0], length[0])) return 1;

    cheat_time value;
    if (!scan_cheat_time(field[0], length[0], value)) return 1;
    if (value.circuit < 1 || value.circuit > circuit_count) return 1;
    if (value.letter != 'Q' && value.letter != 'R') return 1;

    lap_record& slot = table.circuits[value.circuit - 1].lap_record[value.letter == 'Q' ? kind_q : kind_r];
    uint32_t t = cheat_lap_time(value);
    // Not faster than the slot's lap (every lap is, against an empty slot
    // of time 0): accepted, whatever follows.
    if (slot.time <= t) return 0;

    // Holder and team are both checked before the slot is touched, so that
    // a malformed line never leaves a lap record of mixed fields.
    if (!next_field(cursor, field[1], length[1])) return 1;
    if (!next_field(cursor, field[2], length[2])) return 1;

    copy_name(slot.driver, sizeof slot.driver, field[1], length[1]);
    copy_name(slot.team, sizeof slot.team, field[2], length[2]);
    slot.time = t;
    slot.date = 0;
    return 0;
}
