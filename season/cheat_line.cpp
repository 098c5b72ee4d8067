#include "season/cheat_line.h"

#include <cstring>

uint32_t cheat_lap_time(const cheat_time& value) {
    uint32_t minutes = static_cast<uint32_t>(value.minutes);
    uint32_t seconds = static_cast<uint32_t>(value.seconds);
    uint32_t milliseconds = static_cast<uint32_t>(value.milliseconds);
    return (minutes * 60u + seconds) * 1000u + milliseconds;
}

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
    // Up to the comma or the end by the C library's scan, a few
    // instructions for a field of any length in place of several for each
    // byte (the benchmark's "typical" and "big ini" rows; doc/choices.md).
    length = std::strcspn(cursor, ",");
    cursor += length;
    return true;
}

// The slot cleared whole first, a size known where it is inlined, so that
// only the name's own bytes take a copy of a length worked out at run time
// (the benchmark's "typical" row; doc/choices.md).
template <size_t slot_size>
void copy_name(char (&slot)[slot_size], const char* text, size_t length) {
    size_t n = length < slot_size - 1 ? length : slot_size - 1;
    std::memset(slot, 0, slot_size);
    std::memcpy(slot, text, n);
}

// Each step of a line is written once, for both forms: `observed` keeps
// the whole decoding for the line's outcome, the plain form only what the
// lap needs (the fields' places and the five values).

// Field 1 value by value, up to the first value it cannot read. Observed,
// `d` is told the values read, the step and the gap that stopped the scan,
// and the time's text. A comma is neither blank, sign, digit, ":" nor ".",
// so every step stops at the end of the field by itself.
template <bool observed>
bool scan_values(const char* field, cheat_time& v, [[maybe_unused]] cheat_decode* d) {
    const char* p = field;
    [[maybe_unused]] const char* time_text = nullptr;
    int digits = 0;
    if constexpr (observed) v = {};
    auto stop = [&](cheat_step step, [[maybe_unused]] cheat_gap gap, [[maybe_unused]] int values) {
        if constexpr (observed) {
            d->value = v;
            d->values = values;
            d->step = step;
            d->gap = gap;
            d->time_text = time_text;
            d->time_length = time_text != nullptr ? static_cast<size_t>(p - time_text) : 0;
        }
        return step == cheat_step::none;
    };
    cheat_gap gap = take_number(p, v.circuit, digits);
    if (gap != cheat_gap::none) return stop(cheat_step::circuit_incomplete, gap, 0);
    skip_blanks(p);
    if (ends_field(*p)) return stop(cheat_step::kind_incomplete, cheat_gap::no_number, 1);
    v.letter = *p++;
    if constexpr (observed) {
        skip_blanks(p);  // the minutes' number skips them too
        time_text = p;
    }
    gap = take_number(p, v.minutes, digits);
    if (gap != cheat_gap::none) return stop(cheat_step::minutes_incomplete, gap, 2);
    gap = take(p, ':') ? take_number(p, v.seconds, digits) : cheat_gap::no_colon;
    if (gap != cheat_gap::none) return stop(cheat_step::seconds_incomplete, gap, 3);
    gap = take(p, '.') ? take_number(p, v.milliseconds, digits) : cheat_gap::no_point;
    if (gap != cheat_gap::none) return stop(cheat_step::millis_incomplete, gap, 4);
    if constexpr (observed) d->millis_digits = digits;
    return stop(cheat_step::none, cheat_gap::none, 5);
}

// Step 1 and the steps of field 1, which need no table. Returns whether
// the field gives a lap of a circuit and a letter. Observed, only what
// every reader looks at is set: the values, fields and their lengths count
// as set up to `values` and `fields` (clearing the whole record for each
// line costs the "big ini" rows of the benchmark, doc/choices.md).
template <bool observed>
bool decode_first_field(const char* text, cheat_decode& d) {
    if constexpr (observed) {
        d.step = cheat_step::none;
        d.gap = cheat_gap::none;
        d.values = 0;
        d.millis_digits = 0;
        d.time_text = nullptr;
        d.time_length = 0;
        d.fields = 0;
        d.rest = nullptr;
        d.names_sought = false;
    }
    const char* cursor = text;
    bool found = next_field(cursor, d.field[0], d.length[0]);
    d.cursor = cursor;
    if (!found) {
        if constexpr (observed) {
            d.step = cheat_step::no_field;
            d.names_sought = true;
        }
        return false;
    }
    if constexpr (observed) d.fields = 1;
    if (!scan_values<observed>(d.field[0], d.value, &d)) return false;
    cheat_step step = cheat_step::none;
    if (d.value.circuit < 1 || d.value.circuit > circuit_count) {
        step = cheat_step::circuit_range;
    } else if (d.value.letter != 'Q' && d.value.letter != 'R') {
        step = cheat_step::kind_letter;
    }
    if constexpr (observed) d.step = step;
    return step == cheat_step::none;
}

// Fields 2 and 3, the holder and the team, after field 1. Returns whether
// both are there. Observed, looked for once, and the step is set when one
// is missing from a line that field 1 found sound.
template <bool observed>
bool seek_names(cheat_decode& d) {
    if constexpr (observed) {
        if (d.names_sought) return d.fields == 3;
        d.names_sought = true;
    }
    // On locals, written back once, not through the record's own cursor
    // (the benchmark's "typical" row measures what that saves;
    // doc/choices.md).
    const char* cursor = d.cursor;
    int fields = observed ? d.fields : 1;
    for (; fields < 3; ++fields) {
        if (!next_field(cursor, d.field[fields], d.length[fields])) break;
    }
    if constexpr (observed) {
        d.cursor = cursor;
        d.fields = fields;
        if (fields == 3) d.rest = cursor;
        if (d.step == cheat_step::none && fields < 3)
            d.step = fields == 1 ? cheat_step::no_holder : cheat_step::no_team;
    }
    return fields == 3;
}

// The line's steps against the table. Observed, `out` says how the line
// was decided; the plain form sets only the decoding's places and values.
template <bool observed>
bool apply_steps(const char* text, season_table& table, cheat_outcome& out) {
    cheat_decode& d = out.decode;
    if constexpr (observed) {
        out.result = cheat_result::malformed;
        out.old_time = 0;
    }
    if (!decode_first_field<observed>(text, d)) return false;

    lap_record& slot = table.circuits[d.value.circuit - 1].lap_record[d.value.letter == 'Q' ? kind_q : kind_r];
    uint32_t t = cheat_lap_time(d.value);
    if constexpr (observed) out.old_time = slot.time;
    // Not faster than the slot's lap (every lap is, against an empty slot
    // of time 0): accepted, whatever follows.
    if (slot.time <= t) {
        if constexpr (observed) out.result = slot.time == 0 ? cheat_result::no_time_yet : cheat_result::not_faster;
        return true;
    }
    // Holder and team are both looked for before the slot is touched, so
    // that a malformed line never leaves a lap record of mixed fields.
    if (!seek_names<observed>(d)) return false;

    copy_name(slot.driver, d.field[1], d.length[1]);
    copy_name(slot.team, d.field[2], d.length[2]);
    slot.time = t;
    slot.date = 0;
    if constexpr (observed) out.result = cheat_result::lowered;
    return true;
}

}  // namespace

bool scan_cheat_time(const char* field, cheat_time& out) { return scan_values<false>(field, out, nullptr); }

void seek_cheat_names(cheat_decode& d) { seek_names<true>(d); }

void decode_cheat_line(const char* text, cheat_decode& d) {
    decode_first_field<true>(text, d);
    seek_names<true>(d);
}

bool apply_cheat_line(const char* text, season_table& table, cheat_outcome& out) {
    return apply_steps<true>(text, table, out);
}

// The command-line program's form, without an outcome (the "typical" and
// "big ini" rows of the benchmark measure what it saves, doc/choices.md).
bool apply_cheat_line(const char* text, season_table& table) {
    cheat_outcome out;
    return apply_steps<false>(text, table, out);
}
