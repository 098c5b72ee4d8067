#include "app/outcomes_json.h"

#include <cstring>

#include "app/data_file.h"
#include "app/ini_lines.h"
#include "app/ini_pieces.h"
#include "app/ini_search.h"
#include "app/loaders.h"
#include "app/run.h"
#include "report/printer_table.h"
#include "report/report.h"
#include "report/report_columns.h"
#include "season/records_file.h"

namespace {

// ---- the names of the records' values, in their enums' order ----

const char* const line_kinds[] = {"season_setups", "records", "circuit_setup", "cheat", "comment", "unknown",
                                  "passed_over_R", "passed_over_S", "end", "not_read"};
// A null entry stands for the enum's `none` and comes out as a JSON null, here and in the tables
// below.
const char* const end_reasons[] = {nullptr, "empty_line", "zero_byte"};
const char* const steps[] = {nullptr, "no_field", "circuit_incomplete", "kind_incomplete",
                             "minutes_incomplete", "seconds_incomplete", "millis_incomplete",
                             "circuit_range", "kind_letter", "no_holder", "no_team"};
const char* const gaps[] = {nullptr, "no_number", "out_of_range", "no_colon", "no_point"};
const char* const results[] = {"malformed", "lowered", "no_time_yet", "not_faster"};
const char* const places[] = {"as_written", "f1gp", "program_dir"};
// Indexed by the same attempt_place as `places`, so a new place needs a name at the same position
// in both tables.
const char* const places_without_case[] = {"without_case", "f1gp_without_case", "program_dir_without_case"};
const char* const roles[] = {"records", "season_setups", "circuit_setup"};
const char* const sources[] = {"-r", "-s", "ini", "default"};
const char* const changes[] = {"filled", "changed"};
const char* const report_lines[] = {"Q", "R", "both"};
const char* const groups[] = {"circuit", "setup", "lap"};
const char* const ends[] = {nullptr, "report", "usage", "unknown_printer", "no_records", "write_error"};

// Q or R for kind_q or kind_r; null for none (-1).
const char* kind_letter(int kind) {
    static const char* const letters[] = {"Q", "R"};
    static_assert(sizeof letters / sizeof *letters == kind_r + 1, "a letter for each kind");
    return kind < 0 ? nullptr : letters[kind];
}

// How the simulation's DOS folder lists its lap records file (its name in
// capitals) or its setups files ("*" and their ending in capitals), in
// `text`; returns the length.
size_t dos_listing(bool records, char* text) {
    const char* name = records ? default_records_name : setups_extension;
    size_t length = 0;
    if (!records) text[length++] = '*';
    for (const char* c = name; *c != '\0'; ++c) text[length++] = *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
    return length;
}

// The line of tavrin.ini that names a file of `role`.
file_line line_naming(file_role role) {
    switch (role) {
    case file_role::records: return file_line::records;
    case file_role::season_setups: return file_line::season_setups;
    default: return file_line::circuit_setup;
    }
}

// ---- the records ----

// Holder or team as the slot would hold it: at most `limit` bytes.
void name_member(json_object& out, const char* name, const cheat_decode& d, int index, size_t limit) {
    // Fields are counted in order, so with d.fields at 2 the holder (index 1) is written and the
    // team (index 2) is null.
    bool set = d.fields > index;
    size_t length = set && d.length[index] < limit ? d.length[index] : limit;
    out.bytes(name, set ? d.field[index] : nullptr, length, set);
}

// A lap time as the report writes it, or null when not set.
void lap_time_member(json_object& out, const char* name, uint32_t time, bool set) {
    // Filled only when the time is set; otherwise it stays unwritten and is passed on with length
    // 0 and marked as not set.
    char text[lap_time_text_size];
    out.bytes(name, text, set ? format_lap_time(time, text) : 0, set);
}

// The members of a Cheat line's record.
void cheat_members(json_object& out, const cheat_decode& d, const char* result, bool has_old, uint32_t old) {
    // Each limit leaves one byte of the lap record's array for the ending zero byte.
    constexpr size_t holder_limit = sizeof(lap_record::driver) - 1;
    constexpr size_t team_limit = sizeof(lap_record::team) - 1;
    // The values are decoded in the order circuit, kind letter, minutes, seconds, milliseconds,
    // and d.values counts how many were reached. With 3, the circuit, kind and minutes are
    // written, while seconds, millis and both forms of the time are null. A lap time is computed
    // only from all five.
    bool whole = d.values == 5;
    out.text("result", result);
    out.text("step", json_name(steps, d.step));
    out.text("incomplete", json_name(gaps, d.gap));
    out.number("circuit", d.value.circuit, d.values >= 1);
    out.bytes("kind", &d.value.letter, 1, d.values >= 2);
    out.number("minutes", d.value.minutes, d.values >= 3);
    out.number("seconds", d.value.seconds, d.values >= 4);
    out.number("millis", d.value.milliseconds, whole);
    out.number("millis_digits", d.millis_digits, whole);
    out.number("time_ms", whole ? cheat_lap_time(d.value) : 0, whole);
    lap_time_member(out, "time", whole ? cheat_lap_time(d.value) : 0, whole);
    out.bytes("time_text", d.time_text, d.time_length, d.time_text != nullptr);
    name_member(out, "holder", d, 1, holder_limit);
    name_member(out, "team", d, 2, team_limit);
    // The names above are already cut, so these flags are what shows it: a holder one byte over
    // the limit loses that byte there and sets holder_cut here.
    out.flag("holder_cut", d.fields > 1 && d.length[1] > holder_limit);
    out.flag("team_cut", d.fields > 2 && d.length[2] > team_limit);
    out.text("rest", d.rest);
    out.number("old_ms", old, has_old);
    lap_time_member(out, "old", old, has_old);
}

// Adds one attempt to a list, or nothing when the list takes no more records.
void attempt_record(json_list& list, const open_attempt& a) {
    if (!json_list_begin(list)) return;
    {
        // The inner block ends the object's life, which writes its closing brace, before
        // json_list_end() completes the record. The other list records are scoped this way for the
        // same reason.
        json_object r(list.text);
        r.text("path", a.path);
        r.text("how", json_name(a.without_case ? places_without_case : places, a.place));
        r.text("reason", a.error != 0 ? std::strerror(a.error) : nullptr);
        r.text("opened_as", a.opened_as);
    }
    json_list_end(list);
}

// Expects a line that names slots to have at least one of the two kinds set: whatever is not Q or
// both is answered as R.
const char* setup_kinds(const line_outcome& line) {
    if (!line.names_slots) return "none";
    if (line.slots.kind_q && line.slots.kind_r) return "both";
    return line.slots.kind_q ? "Q" : "R";
}

// A printer row's name and codes, each null when the row has none.
void codes_record(json_array& codes, const printer_def& row) {
    json_object r = codes.object();
    r.text("name", row.name);
    r.text("start", row.start_code);
    r.text("between", row.between_code);
    r.text("end", row.end_code);
}

// The report's columns, each with where it stands without the setups.
void write_columns(json_array& columns) {
    // Both layouts are given for each column, so a reader of the JSON need not know the width of
    // the setup block.
    for (int i = 0; i < report_column_count; ++i) {
        const report_column& col = report_columns[i];
        json_object column = columns.object();
        column.text("key", col.key);
        column.text("label", col.label);
        column.number("first", col.first);
        column.number("last", col.last);
        column.text("line", json_name(report_lines, col.line));
        column.text("group", json_name(groups, col.group));
        // Without the setup block the lap-record block moves left; the
        // setup block itself is gone, the circuit's columns stay.
        bool shown = col.group != column_group::setup;
        // Only the lap group moves, by the whole block's width; a circuit column has shift 0, so
        // its first_s equals its first.
        int shift = col.group == column_group::lap ? setup_block_width : 0;
        column.number("first_s", col.first - shift, shown);
        column.number("last_s", col.last - shift, shown);
        column.text("help", col.help);
    }
}

}  // namespace

outcomes_json::outcomes_json(size_t record_bytes, size_t text_bytes) : files_(files_kept), lines_(lines_kept) {
    json_text* const records[] = {&ini_tries_.text, &file_tries_.text, &files_.text, &lines_.text, &found_as_, &printer_,
                                  &last_cheat_};
    for (json_text* t : records) t->most = record_bytes;
    text_.most = text_bytes;
}

// The name that opened is also kept apart from the list of tries, as a finished JSON string, so it
// survives even when the list could not take the attempt.
void outcomes_json::ini_attempt(const open_attempt& attempt) {
    attempt_record(ini_tries_, attempt);
    if (attempt.error == 0) {
        json_clear(found_as_);
        json_string(found_as_, attempt.opened_as);
        if (found_as_.failed) {
            json_clear(found_as_);  // null, and the outcomes cut
            cut_ = true;
        }
    }
}

void outcomes_json::ini_searched(bool found) {
    ini_searched_ = true;
    ini_found_ = found;
    // Files loaded before the search, those of -r, belong to no line. After one such file the mark
    // is 1, so the first line's own file is number 1, not 0.
    line_mark_ = files_.total;
}

void outcomes_json::file_attempt(const open_attempt& attempt) { attempt_record(file_tries_, attempt); }

void outcomes_json::file(const file_outcome& f) {
    // Taken before this file is counted, so the first file gets 0. The number is used below even
    // when the record itself is not kept.
    uint64_t index = files_.total;
    if (json_list_begin(files_)) {
        {
            json_object r(files_.text);
            r.text("written", f.written);
            r.text("role", json_name(roles, f.role));
            r.text("from", json_name(sources, f.origin.from));
            r.count("line", f.origin.line, f.origin.from == file_source::ini);
            r.text("slot_kind", kind_letter(f.slot_kind));
            r.array("tried").items(file_tries_.text);
            // The file's record is kept, but its list of attempts is incomplete, which the whole
            // outcomes have to admit.
            if (!json_list_whole(file_tries_)) cut_ = true;
            r.text("result", f.opened ? "read" : "not_opened");
            r.text("reason", f.opened ? nullptr : std::strerror(f.error));
            r.count("bytes", f.bytes, f.opened);
            r.count("layout", f.layout);
            r.flag("longer", f.longer, f.opened);
            r.number("units", f.units);
            r.number("units_read", f.units_read, f.opened);
            // A lap records file cut short: its first record not read.
            if (f.role == file_role::records && f.opened && f.units_read < f.units) {
                json_object unread = r.object("first_unread");
                // Records are numbered from 0, so the count of those read is also the number of
                // the first one missing: after 3 whole records it is record 3. An opened file with
                // none read gives record 0.
                unread.number("circuit", record_circuit_index(f.units_read) + 1);
                unread.text("kind", kind_letter(record_kind(f.units_read)));
            } else {
                r.null("first_unread");
            }
            json_array slots = r.array("slots");
            for (int i = 0; i < f.slot_count; ++i) {
                const slot_outcome& s = f.slots[i];
                json_object slot = slots.object();
                slot.number("circuit", s.circuit_index + 1);
                slot.text("kind", kind_letter(s.kind));
                slot.text("change", json_name(changes, s.change));
            }
        }
        json_list_end(files_);
    }
    // Done even when the file's record was not kept; otherwise its attempts would show up under
    // the next file.
    json_list_clear(file_tries_);
    if (f.role == file_role::records && f.opened) last_records_ = static_cast<int64_t>(index);
}

namespace {

// One line's record, `first_file` the index of the first file it loaded;
// files: the file records as kept; last_records: the last lap records
// file read.
void write_line(json_text& out, const line_outcome& l, uint64_t first_file, const json_list& files,
                int64_t last_records) {
    json_object r(out);
    r.count("number", l.number);
    r.count("piece", l.piece);
    r.text("kind", json_name(line_kinds, l.kind));
    r.bytes("text", l.text, l.length);
    if (l.kind == line_kind::end) r.text("end_reason", json_name(end_reasons, l.end));
    // Only when every file it loaded is kept, so that the index
    // always finds them.
    if (files.total > first_file && json_list_whole(files)) r.count("file", first_file);
    if (l.kind == line_kind::circuit_setup) {
        json_object setup = r.object("setup");
        setup.number("nn", l.nn);
        setup.number("circuit", l.slots.circuit_index + 1, l.names_slots);
        setup.text("kinds", setup_kinds(l));
        // Those of its loads that are kept, so that each index finds its file.
        json_array loads = setup.array("loads");
        for (uint64_t i = first_file; i < files.total && i < files.kept; ++i) loads.count(i);
    }
    if (l.kind == line_kind::cheat) {
        json_object cheat = r.object("cheat");
        cheat_result result = l.cheat.result;
        cheat_members(cheat, l.cheat.decode, json_name(results, result),
                      result == cheat_result::lowered || result == cheat_result::not_faster, l.cheat.old_time);
        cheat.close();
        // The lap records file read last before the line, by an option
        // or a line above it.
        r.number("records_before", last_records, last_records >= 0);
    }
}

}  // namespace

void outcomes_json::line(const line_outcome& l) {
    uint64_t first_file = line_mark_;
    line_mark_ = files_.total;
    if (l.kind == line_kind::end) {
        end_line_ = l.number;
        ended_ = true;
    }
    // The last Cheat line read, kept on its own: past the kept lines it
    // is the one record of a Cheat line left.
    if (l.kind == line_kind::cheat) {
        json_clear(last_cheat_);
        write_line(last_cheat_, l, first_file, files_, last_records_);
        if (last_cheat_.failed) {
            json_clear(last_cheat_);  // null, and the outcomes cut
            cut_ = true;
        }
    }
    if (!json_list_begin(lines_)) return;
    write_line(lines_.text, l, first_file, files_, last_records_);
    json_list_end(lines_);
}

void outcomes_json::printer_named(const char* name, bool found) {
    // An empty text here means that no printer was named, or that its record was lost; write()
    // gives null for both, and cut_ tells of the loss.
    json_clear(printer_);
    {
        json_object r(printer_);
        r.text("name", name);
        r.flag("found", found);
    }
    if (printer_.failed) {
        json_clear(printer_);
        cut_ = true;
    }
}

bool outcomes_json::keeps_lines() { return json_list_keeps(lines_); }

void outcomes_json::lines_untold() { untold_ = true; }

void outcomes_json::write(json_text& out, int status, run_end end, bool records, bool search) {
    json_clear(out);
    json_object r(out);
    r.number("status", status, status >= 0);
    r.text("ended", json_name(ends, end));
    if (ini_searched_ && search) {
        json_object ini = r.object("ini");
        ini.text("name", config_name);
        ini.json("found_as", found_as_, ini_found_ && found_as_.length != 0);
        ini.array("tried").items(ini_tries_.text);
    } else {
        r.null("ini");
    }
    r.json("printer", printer_, printer_.length != 0 && search);
    {
        json_array lines = r.array("lines");
        if (records) lines.items(lines_.text);
    }
    r.count("lines_total", lines_.total);
    // Past the kept lines, where the reading ended (the line that ended
    // it, or null: at the text's end) and the last Cheat line it read, so
    // that what the lines do not tell is still known. Absent while every
    // line is kept, so that the outcomes are then as they were.
    if (records && !json_list_whole(lines_)) {
        json_object reading = r.object("reading_end");
        reading.count("line", end_line_, ended_);
        reading.json("last_cheat", last_cheat_, last_cheat_.length != 0);
    }
    {
        json_array files = r.array("files");
        if (records) files.items(files_.text);
    }
    r.count("files_total", files_.total);
    r.flag("lines_untold", untold_);
    r.flag("truncated", !records || !search || untold_ || cut_ || !json_list_whole(ini_tries_) ||
                            !json_list_whole(lines_) || !json_list_whole(files_));
}

// The returned text lies in this object, so it lasts no longer than the object and may be
// overwritten by another call.
const char* outcomes_json::finish(int status, run_end end) {
    write(text_, status, end, true, true);
    // Without the records, when memory cannot be had for the whole; when
    // not even for that, the status and counts alone in storage of its own.
    if (text_.failed) write(text_, status, end, false, true);
    if (!text_.failed) return json_c_str(text_);
    // What is left has fixed names and a few numbers, so its length is bounded whatever the run; a
    // member added to write() outside the two conditions has to fit in this array as well.
    json_text last(last_resort_, sizeof last_resort_);
    write(last, status, end, false, false);
    return last_resort_;
}

void write_constants_json(json_text& out) {
    json_clear(out);
    json_object r(out);
    {
        json_array printers = r.array("printers");
        for (const printer_def* row = printer_rows(); row->name != nullptr; ++row) {
            json_object p = printers.object();
            p.text("name", row->name);
            p.text("description", row->description);
        }
    }
    {
        json_object sizes = r.object("sizes");
        sizes.count("records", records_file_size);
        sizes.count("season_setups", season_setups_size);
        sizes.count("circuit_setup", sizeof(setup));
    }
    {
        json_object limits = r.object("limits");
        limits.count("holder", sizeof(lap_record::driver) - 1);
        limits.count("team", sizeof(lap_record::team) - 1);
        limits.count("piece", config_piece_size);
    }
    {
        json_array circuits = r.array("circuits");
        season_table table;
        init_season_table(table);
        for (int c = 0; c < circuit_count; ++c) {
            const circuit_entry& e = table.circuits[c];
            json_object circuit = circuits.object();
            circuit.number("number", c + 1);
            circuit.text("name", e.circuit);
            circuit.text("country", e.country);
            circuit.number("laps", e.laps);
            circuit.number("length", e.length);
        }
    }
    {
        json_array columns = r.array("columns");
        write_columns(columns);
    }
    // The bytes of a printer code's shape, as the page leaves codes out.
    {
        json_object code = r.object("printer_code");
        const printer_code_shape& c = printer_code_bytes;
        code.number("escape", c.escape);
        code.number("group_first", c.group_first);
        code.number("group_last", c.group_last);
        code.number("final_first", c.final_first);
        code.number("final_last", c.final_last);
        code.number("form_feed", c.form_feed);
    }
    // Each printer row's codes, then the default row's (its name null).
    {
        json_array codes = r.array("printer_codes");
        for (const printer_def* row = printer_rows(); row->name != nullptr; ++row) codes_record(codes, *row);
        codes_record(codes, *select_printer(nullptr));
    }
    {
        json_object names = r.object("names");
        names.text("data_folder", data_folder);
        names.text("records", default_records_name);
        names.text("ini", config_name);
        {
            json_array starts = names.array("file_lines");
            for (const char* start : file_line_starts) starts.text(start);
        }
        names.text("cheat_line", cheat_line_start);
    }
    {
        json_array order = r.array("record_order");
        for (int i = 0; i < record_count; ++i) {
            json_object record = order.object();
            record.number("circuit", record_circuit_index(i) + 1);
            record.text("kind", kind_letter(record_kind(i)));
        }
    }
    // The simulation's files, by their role in the outcomes: the default
    // name (the lap records file's), how their names end (the setups'),
    // how its DOS folder lists them ("RECORDS", "*.SET"), and how a line of
    // tavrin.ini that names one starts (file_line_starts, the reading's).
    {
        json_array files = r.array("data_files");
        for (file_role role : {file_role::records, file_role::season_setups, file_role::circuit_setup}) {
            bool records = role == file_role::records;
            json_object file = files.object();
            file.text("role", json_name(roles, role));
            file.text("name", records ? default_records_name : nullptr);
            file.text("extension", records ? nullptr : setups_extension);
            char listed[sizeof default_records_name + sizeof setups_extension];
            file.bytes("listed_as", listed, dos_listing(records, listed));
            file.text("line_start", file_line_starts[static_cast<size_t>(line_naming(role))]);
        }
    }
    r.text("setups_extension", setups_extension);
    json_array order = r.array("reading_order");
    for (file_source from : reading_order) order.text(json_name(sources, from));
}

void write_cheat_check_json(json_text& out, const char* text) {
    json_clear(out);
    cheat_decode d{};
    decode_cheat_line(text, d);
    json_object r(out);
    // No table is consulted, so there is no old time and both its members are null.
    cheat_members(r, d, d.step == cheat_step::none ? "well_formed" : "malformed", false, 0);
}
