#include "app/outcomes_json.h"

#include <cstdlib>
#include <cstring>

#include "app/data_file.h"
#include "app/ini_lines.h"
#include "app/ini_pieces.h"
#include "app/ini_search.h"
#include "app/loaders.h"
#include "report/printer_table.h"
#include "report/report.h"
#include "report/report_columns.h"
#include "season/records_file.h"

// Every member is written by one call with its separator and name in one
// literal (",\"piece\":"), which keeps the web page's WebAssembly small.

namespace {

// ---- the text ----

void grow(json_text& out, size_t more) {
    if (out.length + more + 1 <= out.capacity) return;
    size_t capacity = out.capacity ? out.capacity : 256;
    while (capacity < out.length + more + 1) capacity *= 2;
    char* bytes = static_cast<char*>(std::realloc(out.bytes, capacity));
    if (bytes == nullptr) std::abort();
    out.bytes = bytes;
    out.capacity = capacity;
}

void raw(json_text& out, const char* text, size_t length) {
    grow(out, length);
    std::memcpy(out.bytes + out.length, text, length);
    out.length += length;
    out.bytes[out.length] = '\0';
}

void raw(json_text& out, const char* text) { raw(out, text, std::strlen(text)); }

void raw(json_text& out, const json_text& text) { raw(out, json_c_str(text), text.length); }

// A member's separator and name, then a string of `length` bytes.
void bytes_member(json_text& out, const char* name, const char* text, size_t length) {
    static const char hex[] = "0123456789abcdef";
    raw(out, name);
    grow(out, 6 * length + 2);
    char* p = out.bytes + out.length;
    *p++ = '"';
    for (size_t i = 0; i < length; ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') {
            std::memcpy(p, "\\u00", 4);
            p[4] = hex[b >> 4];
            p[5] = hex[b & 15];
            p += 6;
        } else {
            *p++ = static_cast<char>(b);
        }
    }
    *p++ = '"';
    out.length = static_cast<size_t>(p - out.bytes);
    out.bytes[out.length] = '\0';
}

// A string member, or null for a null text.
void text_member(json_text& out, const char* name, const char* text) {
    if (text == nullptr) {
        raw(out, name);
        raw(out, "null");
    } else {
        bytes_member(out, name, text, std::strlen(text));
    }
}

// A number member, or null when the value is not set.
void number_member(json_text& out, const char* name, int64_t value, bool set = true) {
    raw(out, name);
    if (!set) {
        raw(out, "null");
        return;
    }
    char digits[24];
    char* p = digits + sizeof digits;
    uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--p = '-';
    raw(out, p, static_cast<size_t>(digits + sizeof digits - p));
}

void flag_member(json_text& out, const char* name, bool value) {
    raw(out, name);
    raw(out, value ? "true" : "false");
}

// ---- the names of the records' values, in their enums' order ----

const char* const kind_letters[] = {"Q", "R"};
const char* const line_kinds[] = {"season_setups", "records", "circuit_setup", "cheat", "comment", "unknown",
                                  "passed_over_R", "passed_over_S", "end", "not_read"};
const char* const end_reasons[] = {nullptr, "empty_line", "zero_byte"};
const char* const steps[] = {nullptr, "no_field", "circuit_incomplete", "kind_incomplete",
                             "minutes_incomplete", "seconds_incomplete", "millis_incomplete",
                             "circuit_range", "kind_letter", "no_holder", "no_team"};
const char* const gaps[] = {nullptr, "no_number", "out_of_range", "no_colon", "no_point"};
const char* const results[] = {"malformed", "lowered", "no_time_yet", "not_faster"};
const char* const places[] = {"as_written", "f1gp", "program_dir"};
const char* const places_without_case[] = {"without_case", "f1gp_without_case", "program_dir_without_case"};
const char* const roles[] = {"records", "season_setups", "circuit_setup"};
const char* const sources[] = {"-r", "-s", "ini", "default"};
const char* const changes[] = {"filled", "changed"};
const char* const report_lines[] = {"Q", "R", "both"};
const char* const groups[] = {"circuit", "setup", "lap"};
const char* const ends[] = {nullptr, "report", "usage", "unknown_printer", "no_records"};

template <typename E>
int at(E value) { return static_cast<int>(value); }

// ---- the records ----

// Holder or team as the slot would hold it: at most `limit` bytes.
void name_member(json_text& out, const char* name, const cheat_decode& d, int index, size_t limit) {
    if (d.fields <= index) {
        text_member(out, name, nullptr);
        return;
    }
    bytes_member(out, name, d.field[index], d.length[index] < limit ? d.length[index] : limit);
}

// A lap time member as the report writes it, or null when not set.
void lap_time_member(json_text& out, const char* name, uint32_t time, bool set) {
    char text[lap_time_text_size];
    if (set) bytes_member(out, name, text, format_lap_time(time, text));
    else text_member(out, name, nullptr);
}

// The members of a Cheat line's record, inside its braces.
void cheat_members(json_text& out, const cheat_decode& d, const char* result, bool has_old, uint32_t old) {
    constexpr size_t holder_limit = sizeof(lap_record::driver) - 1;
    constexpr size_t team_limit = sizeof(lap_record::team) - 1;
    bool whole = d.values == 5;
    text_member(out, "\"result\":", result);
    text_member(out, ",\"step\":", steps[at(d.step)]);
    text_member(out, ",\"incomplete\":", gaps[at(d.gap)]);
    number_member(out, ",\"circuit\":", d.value.circuit, d.values >= 1);
    if (d.values >= 2) bytes_member(out, ",\"kind\":", &d.value.letter, 1);
    else text_member(out, ",\"kind\":", nullptr);
    number_member(out, ",\"minutes\":", d.value.minutes, d.values >= 3);
    number_member(out, ",\"seconds\":", d.value.seconds, d.values >= 4);
    number_member(out, ",\"millis\":", d.value.milliseconds, whole);
    number_member(out, ",\"millis_digits\":", d.millis_digits, whole);
    number_member(out, ",\"time_ms\":", whole ? cheat_lap_time(d.value) : 0, whole);
    lap_time_member(out, ",\"time\":", whole ? cheat_lap_time(d.value) : 0, whole);
    if (d.time_text != nullptr) bytes_member(out, ",\"time_text\":", d.time_text, d.time_length);
    else text_member(out, ",\"time_text\":", nullptr);
    name_member(out, ",\"holder\":", d, 1, holder_limit);
    name_member(out, ",\"team\":", d, 2, team_limit);
    flag_member(out, ",\"holder_cut\":", d.fields > 1 && d.length[1] > holder_limit);
    flag_member(out, ",\"team_cut\":", d.fields > 2 && d.length[2] > team_limit);
    text_member(out, ",\"rest\":", d.rest);
    number_member(out, ",\"old_ms\":", old, has_old);
    lap_time_member(out, ",\"old\":", old, has_old);
}

// One attempt, after a comma when `list` holds one already.
void attempt_record(json_text& list, const open_attempt& a) {
    raw(list, list.length != 0 ? "," : "");
    text_member(list, "{\"path\":", a.path);
    text_member(list, ",\"how\":", (a.without_case ? places_without_case : places)[at(a.place)]);
    text_member(list, ",\"reason\":", a.error != 0 ? std::strerror(a.error) : nullptr);
    text_member(list, ",\"opened_as\":", a.opened_as);
    raw(list, "}");
}

// A printer row's name and codes, each null when the row has none, then
// `after`.
void codes_record(json_text& out, const printer_def& row, const char* after) {
    text_member(out, "{\"name\":", row.name);
    text_member(out, ",\"start\":", row.start_code);
    text_member(out, ",\"between\":", row.between_code);
    text_member(out, ",\"end\":", row.end_code);
    raw(out, "}");
    raw(out, after);
}

const char* setup_kinds(const line_outcome& line) {
    if (!line.names_slots) return "none";
    if (line.slots.kind_q && line.slots.kind_r) return "both";
    return line.slots.kind_q ? "Q" : "R";
}

}  // namespace

json_text::~json_text() { std::free(bytes); }

void json_clear(json_text& out) {
    out.length = 0;
    if (out.bytes != nullptr) out.bytes[0] = '\0';
}

const char* json_c_str(const json_text& out) { return out.bytes != nullptr ? out.bytes : ""; }

void outcomes_json::ini_attempt(const open_attempt& attempt) {
    attempt_record(ini_tries_, attempt);
    if (attempt.error == 0) {
        json_clear(found_as_);
        text_member(found_as_, "", attempt.opened_as);
    }
}

void outcomes_json::ini_searched(bool found) {
    ini_searched_ = true;
    ini_found_ = found;
    line_mark_ = file_count_;
}

void outcomes_json::file_attempt(const open_attempt& attempt) { attempt_record(file_tries_, attempt); }

void outcomes_json::file(const file_outcome& f) {
    json_text& out = files_;
    raw(out, file_count_ != 0 ? "," : "");
    text_member(out, "{\"written\":", f.written);
    text_member(out, ",\"role\":", roles[at(f.role)]);
    text_member(out, ",\"from\":", sources[at(f.origin.from)]);
    number_member(out, ",\"line\":", f.origin.line, f.origin.from == file_source::ini);
    text_member(out, ",\"slot_kind\":", f.slot_kind < 0 ? nullptr : kind_letters[f.slot_kind]);
    raw(out, ",\"tried\":[");
    raw(out, file_tries_);
    json_clear(file_tries_);
    text_member(out, "],\"result\":", f.opened ? "read" : "not_opened");
    text_member(out, ",\"reason\":", f.opened ? nullptr : std::strerror(f.error));
    number_member(out, ",\"bytes\":", static_cast<int64_t>(f.bytes), f.opened);
    number_member(out, ",\"layout\":", static_cast<int64_t>(f.layout));
    if (f.opened) flag_member(out, ",\"longer\":", f.longer);
    else text_member(out, ",\"longer\":", nullptr);
    number_member(out, ",\"units\":", f.units);
    number_member(out, ",\"units_read\":", f.units_read, f.opened);
    // A lap records file cut short: its first record not read.
    if (f.role == file_role::records && f.opened && f.units_read < f.units) {
        number_member(out, ",\"first_unread\":{\"circuit\":", record_circuit_index(f.units_read) + 1);
        text_member(out, ",\"kind\":", kind_letters[record_kind(f.units_read)]);
        raw(out, "}");
    } else {
        text_member(out, ",\"first_unread\":", nullptr);
    }
    raw(out, ",\"slots\":[");
    for (int i = 0; i < f.slot_count; ++i) {
        const slot_outcome& s = f.slots[i];
        number_member(out, i != 0 ? ",{\"circuit\":" : "{\"circuit\":", s.circuit_index + 1);
        text_member(out, ",\"kind\":", kind_letters[s.kind]);
        text_member(out, ",\"change\":", changes[at(s.change)]);
        raw(out, "}");
    }
    raw(out, "]}");
    if (f.role == file_role::records && f.opened) last_records_ = file_count_;
    ++file_count_;
}

void outcomes_json::line(const line_outcome& l) {
    int first_file = line_mark_;
    line_mark_ = file_count_;
    if (line_count_++ >= lines_kept) return;
    json_text& out = lines_;
    number_member(out, line_count_ != 1 ? ",{\"number\":" : "{\"number\":", l.number);
    number_member(out, ",\"piece\":", l.piece);
    text_member(out, ",\"kind\":", line_kinds[at(l.kind)]);
    bytes_member(out, ",\"text\":", l.text, l.length);
    if (l.kind == line_kind::end) text_member(out, ",\"end_reason\":", end_reasons[at(l.end)]);
    if (file_count_ > first_file) number_member(out, ",\"file\":", first_file);
    if (l.kind == line_kind::circuit_setup) {
        number_member(out, ",\"setup\":{\"nn\":", l.nn);
        number_member(out, ",\"circuit\":", l.slots.circuit_index + 1, l.names_slots);
        text_member(out, ",\"kinds\":", setup_kinds(l));
        raw(out, ",\"loads\":[");
        for (int i = first_file; i < file_count_; ++i) number_member(out, i != first_file ? "," : "", i);
        raw(out, "]}");
    }
    if (l.kind == line_kind::cheat) {
        raw(out, ",\"cheat\":{");
        cheat_result r = l.cheat.result;
        cheat_members(out, l.cheat.decode, results[at(r)],
                      r == cheat_result::lowered || r == cheat_result::not_faster, l.cheat.old_time);
        // The lap records file read last before the line, by an option or
        // a line above it.
        number_member(out, "},\"records_before\":", last_records_, last_records_ >= 0);
    }
    raw(out, "}");
}

void outcomes_json::printer_named(const char* name, bool found) {
    json_clear(printer_);
    text_member(printer_, "{\"name\":", name);
    flag_member(printer_, ",\"found\":", found);
    raw(printer_, "}");
}

const char* outcomes_json::finish(int status, run_end end) {
    json_text& out = text_;
    json_clear(out);
    number_member(out, "{\"status\":", status, status >= 0);
    text_member(out, ",\"ended\":", ends[at(end)]);
    if (ini_searched_) {
        text_member(out, ",\"ini\":{\"name\":", config_name);
        raw(out, ",\"found_as\":");
        raw(out, ini_found_ ? json_c_str(found_as_) : "null");
        raw(out, ",\"tried\":[");
        raw(out, ini_tries_);
        raw(out, "]}");
    } else {
        raw(out, ",\"ini\":null");
    }
    raw(out, ",\"printer\":");
    raw(out, printer_.length != 0 ? json_c_str(printer_) : "null");
    raw(out, ",\"lines\":[");
    raw(out, lines_);
    number_member(out, "],\"lines_total\":", line_count_);
    raw(out, ",\"files\":[");
    raw(out, files_);
    raw(out, "]}");
    return json_c_str(out);
}

void write_constants_json(json_text& out) {
    json_clear(out);
    raw(out, "{\"printers\":[");
    for (const printer_def* row = printer_rows(); row->name != nullptr; ++row) {
        text_member(out, row == printer_rows() ? "{\"name\":" : ",{\"name\":", row->name);
        text_member(out, ",\"description\":", row->description);
        raw(out, "}");
    }
    number_member(out, "],\"sizes\":{\"records\":", records_file_size);
    number_member(out, ",\"season_setups\":", season_setups_size);
    number_member(out, ",\"circuit_setup\":", sizeof(setup));
    number_member(out, "},\"limits\":{\"holder\":", sizeof(lap_record::driver) - 1);
    number_member(out, ",\"team\":", sizeof(lap_record::team) - 1);
    number_member(out, ",\"piece\":", config_piece_size);
    raw(out, "},\"circuits\":[");
    season_table table;
    init_season_table(table);
    for (int c = 0; c < circuit_count; ++c) {
        const circuit_entry& e = table.circuits[c];
        number_member(out, c != 0 ? ",{\"number\":" : "{\"number\":", c + 1);
        text_member(out, ",\"name\":", e.circuit);
        text_member(out, ",\"country\":", e.country);
        number_member(out, ",\"laps\":", e.laps);
        number_member(out, ",\"length\":", e.length);
        raw(out, "}");
    }
    raw(out, "],\"columns\":[");
    for (int i = 0; i < report_column_count; ++i) {
        const report_column& col = report_columns[i];
        text_member(out, i != 0 ? ",{\"key\":" : "{\"key\":", col.key);
        text_member(out, ",\"label\":", col.label);
        number_member(out, ",\"first\":", col.first);
        number_member(out, ",\"last\":", col.last);
        text_member(out, ",\"line\":", report_lines[at(col.line)]);
        text_member(out, ",\"group\":", groups[at(col.group)]);
        // Without the setup block the lap-record block moves left; the
        // setup block itself is gone, the circuit's columns stay.
        bool shown = col.group != column_group::setup;
        int shift = col.group == column_group::lap ? setup_block_width : 0;
        number_member(out, ",\"first_s\":", col.first - shift, shown);
        number_member(out, ",\"last_s\":", col.last - shift, shown);
        text_member(out, ",\"help\":", col.help);
        raw(out, "}");
    }
    // Each printer row's codes, then the default row's (its name null).
    raw(out, "],\"printer_codes\":[");
    for (const printer_def* row = printer_rows(); row->name != nullptr; ++row) codes_record(out, *row, ",");
    codes_record(out, *select_printer(nullptr), "");
    text_member(out, "],\"names\":{\"data_folder\":", data_folder);
    text_member(out, ",\"records\":", default_records_name);
    text_member(out, ",\"ini\":", config_name);
    raw(out, ",\"file_lines\":[");
    for (const char* start : file_line_starts) text_member(out, start != file_line_starts[0] ? "," : "", start);
    raw(out, "]},\"record_order\":[");
    for (int i = 0; i < record_count; ++i) {
        number_member(out, i != 0 ? ",{\"circuit\":" : "{\"circuit\":", record_circuit_index(i) + 1);
        text_member(out, ",\"kind\":", kind_letters[record_kind(i)]);
        raw(out, "}");
    }
    raw(out, "]}");
}

void write_cheat_check_json(json_text& out, const char* text) {
    json_clear(out);
    cheat_decode d{};
    decode_cheat_line(text, d);
    raw(out, "{");
    cheat_members(out, d, d.step == cheat_step::none ? "well_formed" : "malformed", false, 0);
    raw(out, "}");
}
