#include "app/outcomes_json.h"

#include <cstdlib>
#include <cstring>

#include "report/printer_table.h"
#include "report/report_columns.h"
#include "app/ini_pieces.h"
#include "season/records_file.h"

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

void raw(json_text& out, const json_text& text) { raw(out, text.bytes ? text.bytes : "", text.length); }

void bytes_string(json_text& out, const char* text, size_t length) {
    static const char hex[] = "0123456789abcdef";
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

void string(json_text& out, const char* text) {
    if (text == nullptr) raw(out, "null");
    else bytes_string(out, text, std::strlen(text));
}

void number(json_text& out, int64_t value) {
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

void boolean(json_text& out, bool value) { raw(out, value ? "true" : "false"); }

// ",\"name\":" before every member but an object's first.
void key(json_text& out, const char* name, bool first = false) {
    if (!first) raw(out, ",");
    raw(out, "\"");
    raw(out, name);
    raw(out, "\":");
}

// ---- the names of the records' values ----

const char* kind_letter(int kind) { return kind == kind_q ? "Q" : "R"; }

const char* line_kind_name(line_kind kind) {
    switch (kind) {
    case line_kind::season_setups: return "season_setups";
    case line_kind::records: return "records";
    case line_kind::circuit_setup: return "circuit_setup";
    case line_kind::cheat: return "cheat";
    case line_kind::comment: return "comment";
    case line_kind::unknown: return "unknown";
    case line_kind::passed_over_r: return "passed_over_R";
    case line_kind::passed_over_s: return "passed_over_S";
    case line_kind::end: return "end";
    case line_kind::not_read: return "not_read";
    }
    return "unknown";
}

const char* step_name(cheat_step step) {
    switch (step) {
    case cheat_step::none: return nullptr;
    case cheat_step::no_field: return "no_field";
    case cheat_step::circuit_incomplete: return "circuit_incomplete";
    case cheat_step::kind_incomplete: return "kind_incomplete";
    case cheat_step::minutes_incomplete: return "minutes_incomplete";
    case cheat_step::seconds_incomplete: return "seconds_incomplete";
    case cheat_step::millis_incomplete: return "millis_incomplete";
    case cheat_step::circuit_range: return "circuit_range";
    case cheat_step::kind_letter: return "kind_letter";
    case cheat_step::no_holder: return "no_holder";
    case cheat_step::no_team: return "no_team";
    }
    return nullptr;
}

const char* gap_name(cheat_gap gap) {
    switch (gap) {
    case cheat_gap::none: return nullptr;
    case cheat_gap::no_number: return "no_number";
    case cheat_gap::out_of_range: return "out_of_range";
    case cheat_gap::no_colon: return "no_colon";
    case cheat_gap::no_point: return "no_point";
    }
    return nullptr;
}

const char* result_name(cheat_result result) {
    switch (result) {
    case cheat_result::malformed: return "malformed";
    case cheat_result::lowered: return "lowered";
    case cheat_result::no_time_yet: return "no_time_yet";
    case cheat_result::not_faster: return "not_faster";
    }
    return "malformed";
}

const char* how_name(const open_attempt& a) {
    switch (a.place) {
    case attempt_place::as_written: return a.without_case ? "without_case" : "as_written";
    case attempt_place::f1gp: return a.without_case ? "f1gp_without_case" : "f1gp";
    case attempt_place::program_dir: return a.without_case ? "program_dir_without_case" : "program_dir";
    }
    return "as_written";
}

// ---- the records ----

// A name field as the slot holds it: at most `limit` bytes.
void name_field(json_text& out, const char* name, int index, const cheat_decode& d, size_t limit) {
    key(out, name);
    if (d.fields <= index) {
        raw(out, "null");
        return;
    }
    size_t n = d.length[index] < limit ? d.length[index] : limit;
    bytes_string(out, d.field[index], n);
}

void cheat_record(json_text& out, const cheat_decode& d, const char* result, bool has_old, uint32_t old) {
    constexpr size_t holder_limit = sizeof(lap_record::driver) - 1;
    constexpr size_t team_limit = sizeof(lap_record::team) - 1;
    auto value = [&](const char* name, bool set, int64_t v) {
        key(out, name);
        if (set) number(out, v);
        else raw(out, "null");
    };
    key(out, "result", true);
    string(out, result);
    key(out, "step");
    string(out, step_name(d.step));
    key(out, "incomplete");
    string(out, gap_name(d.gap));
    value("circuit", d.values >= 1, d.value.circuit);
    key(out, "kind");
    if (d.values >= 2) bytes_string(out, &d.value.letter, 1);
    else raw(out, "null");
    value("minutes", d.values >= 3, d.value.minutes);
    value("seconds", d.values >= 4, d.value.seconds);
    value("millis", d.values >= 5, d.value.milliseconds);
    value("millis_digits", d.values >= 5, d.millis_digits);
    value("time_ms", d.values >= 5, d.values >= 5 ? cheat_lap_time(d.value) : 0);
    key(out, "time_text");
    if (d.time_text != nullptr) bytes_string(out, d.time_text, d.time_length);
    else raw(out, "null");
    name_field(out, "holder", 1, d, holder_limit);
    name_field(out, "team", 2, d, team_limit);
    key(out, "holder_cut");
    boolean(out, d.fields > 1 && d.length[1] > holder_limit);
    key(out, "team_cut");
    boolean(out, d.fields > 2 && d.length[2] > team_limit);
    key(out, "rest");
    string(out, d.rest);
    value("old_ms", has_old, old);
}

// One attempt, after a comma when `list` holds one already.
void attempt_record(json_text& list, const open_attempt& a) {
    raw(list, list.length != 0 ? ",{" : "{");
    key(list, "path", true);
    string(list, a.path);
    key(list, "how");
    string(list, how_name(a));
    key(list, "reason");
    string(list, a.error != 0 ? std::strerror(a.error) : nullptr);
    key(list, "opened_as");
    string(list, a.opened_as);
    raw(list, "}");
}

const char* role_name(file_role role) {
    switch (role) {
    case file_role::records: return "records";
    case file_role::season_setups: return "season_setups";
    case file_role::circuit_setup: return "circuit_setup";
    }
    return "records";
}

const char* source_name(file_source from) {
    switch (from) {
    case file_source::option_r: return "-r";
    case file_source::option_s: return "-s";
    case file_source::ini: return "ini";
    case file_source::default_records: return "default";
    }
    return "ini";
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
        string(found_as_, attempt.opened_as);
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
    raw(out, file_count_ != 0 ? ",{" : "{");
    key(out, "written", true);
    string(out, f.written);
    key(out, "role");
    string(out, role_name(f.role));
    key(out, "from");
    string(out, source_name(f.origin.from));
    key(out, "line");
    if (f.origin.from == file_source::ini) number(out, f.origin.line);
    else raw(out, "null");
    key(out, "slot_kind");
    string(out, f.slot_kind < 0 ? nullptr : kind_letter(f.slot_kind));
    key(out, "tried");
    raw(out, "[");
    raw(out, file_tries_);
    raw(out, "]");
    json_clear(file_tries_);
    key(out, "result");
    string(out, f.opened ? "read" : "not_opened");
    key(out, "reason");
    string(out, f.opened ? nullptr : std::strerror(f.error));
    key(out, "bytes");
    if (f.opened) number(out, static_cast<int64_t>(f.bytes));
    else raw(out, "null");
    key(out, "layout");
    number(out, static_cast<int64_t>(f.layout));
    key(out, "longer");
    if (f.opened) boolean(out, f.longer);
    else raw(out, "null");
    key(out, "units");
    number(out, f.units);
    key(out, "units_read");
    if (f.opened) number(out, f.units_read);
    else raw(out, "null");
    key(out, "slots");
    raw(out, "[");
    for (int i = 0; i < f.slot_count; ++i) {
        const slot_outcome& s = f.slots[i];
        raw(out, i != 0 ? ",{" : "{");
        key(out, "circuit", true);
        number(out, s.circuit_index + 1);
        key(out, "kind");
        string(out, kind_letter(s.kind));
        key(out, "change");
        string(out, s.change == slot_change::filled ? "filled" : "changed");
        raw(out, "}");
    }
    raw(out, "]}");
    ++file_count_;
}

void outcomes_json::line(const line_outcome& l) {
    int first_file = line_mark_;
    line_mark_ = file_count_;
    if (line_count_++ >= lines_kept) return;
    json_text& out = lines_;
    raw(out, line_count_ != 1 ? ",{" : "{");
    key(out, "number", true);
    number(out, l.number);
    key(out, "piece");
    number(out, l.piece);
    key(out, "kind");
    string(out, line_kind_name(l.kind));
    key(out, "text");
    bytes_string(out, l.text, l.length);
    if (l.kind == line_kind::end) {
        key(out, "end_reason");
        string(out, l.end == end_reason::zero_byte ? "zero_byte" : "empty_line");
    }
    if (file_count_ > first_file) {
        key(out, "file");
        number(out, first_file);
    }
    if (l.kind == line_kind::circuit_setup) {
        key(out, "setup");
        raw(out, "{");
        key(out, "nn", true);
        number(out, l.nn);
        key(out, "circuit");
        if (l.names_slots) number(out, l.slots.circuit_index + 1);
        else raw(out, "null");
        key(out, "kinds");
        string(out, setup_kinds(l));
        raw(out, "}");
    }
    if (l.kind == line_kind::cheat) {
        key(out, "cheat");
        raw(out, "{");
        bool has_old = l.cheat.result != cheat_result::malformed && l.cheat.result != cheat_result::no_time_yet;
        cheat_record(out, l.cheat.decode, result_name(l.cheat.result), has_old, l.cheat.old_time);
        raw(out, "}");
    }
    raw(out, "}");
}

const char* outcomes_json::finish(int status) {
    json_text& out = text_;
    json_clear(out);
    raw(out, "{");
    key(out, "status", true);
    if (status >= 0) number(out, status);
    else raw(out, "null");
    key(out, "ini");
    if (ini_searched_) {
        raw(out, "{");
        key(out, "name", true);
        string(out, "tavrin.ini");
        key(out, "found_as");
        if (ini_found_) raw(out, found_as_);
        else raw(out, "null");
        key(out, "tried");
        raw(out, "[");
        raw(out, ini_tries_);
        raw(out, "]}");
    } else {
        raw(out, "null");
    }
    key(out, "lines");
    raw(out, "[");
    raw(out, lines_);
    raw(out, "]");
    key(out, "lines_total");
    number(out, line_count_);
    key(out, "files");
    raw(out, "[");
    raw(out, files_);
    raw(out, "]}");
    return json_c_str(out);
}

void write_constants_json(json_text& out) {
    json_clear(out);
    raw(out, "{");
    key(out, "printers", true);
    raw(out, "[");
    for (const printer_def* row = printer_rows(); row->name != nullptr; ++row) {
        raw(out, row == printer_rows() ? "{" : ",{");
        key(out, "name", true);
        string(out, row->name);
        key(out, "description");
        string(out, row->description);
        raw(out, "}");
    }
    raw(out, "]");
    key(out, "sizes");
    raw(out, "{");
    key(out, "records", true);
    number(out, records_file_size);
    key(out, "season_setups");
    number(out, season_setups_size);
    key(out, "circuit_setup");
    number(out, sizeof(setup));
    raw(out, "}");
    key(out, "limits");
    raw(out, "{");
    key(out, "holder", true);
    number(out, sizeof(lap_record::driver) - 1);
    key(out, "team");
    number(out, sizeof(lap_record::team) - 1);
    key(out, "piece");
    number(out, config_piece_size);
    raw(out, "}");
    key(out, "circuits");
    raw(out, "[");
    season_table table;
    init_season_table(table);
    for (int c = 0; c < circuit_count; ++c) {
        const circuit_entry& e = table.circuits[c];
        raw(out, c != 0 ? ",{" : "{");
        key(out, "number", true);
        number(out, c + 1);
        key(out, "name");
        string(out, e.circuit);
        key(out, "country");
        string(out, e.country);
        key(out, "laps");
        number(out, e.laps);
        key(out, "length");
        number(out, e.length);
        raw(out, "}");
    }
    raw(out, "]");
    key(out, "columns");
    raw(out, "[");
    for (int i = 0; i < report_column_count; ++i) {
        const report_column& col = report_columns[i];
        raw(out, i != 0 ? ",{" : "{");
        key(out, "key", true);
        string(out, col.key);
        key(out, "label");
        string(out, col.label);
        key(out, "first");
        number(out, col.first);
        key(out, "last");
        number(out, col.last);
        key(out, "line");
        string(out, col.line == report_line::q ? "Q" : col.line == report_line::r ? "R" : "both");
        key(out, "group");
        string(out, col.group == column_group::circuit ? "circuit" : col.group == column_group::setup ? "setup" : "lap");
        // Without the setup block the lap-record block moves left; the
        // setup block itself is gone, the circuit's columns stay.
        key(out, "first_s");
        if (col.group == column_group::setup) raw(out, "null");
        else number(out, col.group == column_group::lap ? col.first - setup_block_width : col.first);
        key(out, "last_s");
        if (col.group == column_group::setup) raw(out, "null");
        else number(out, col.group == column_group::lap ? col.last - setup_block_width : col.last);
        key(out, "help");
        string(out, col.help);
        raw(out, "}");
    }
    raw(out, "]}");
}

void write_cheat_check_json(json_text& out, const char* text) {
    json_clear(out);
    cheat_decode d;
    decode_cheat_line(text, d);
    raw(out, "{");
    cheat_record(out, d, d.step == cheat_step::none ? "well_formed" : "malformed", false, 0);
    raw(out, "}");
}
