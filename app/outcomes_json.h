// The outcomes of a run, the program's constants and one Cheat line's
// decoding as JSON text (base/json_writer.h), for the web page and the
// tests: members in a fixed order, as the writers below spell them;
// doc/choices.md ("Outcomes") says what each record holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/outcomes.h"
#include "base/json_writer.h"

// An observer that writes what it is told as the outcomes JSON. Its memory
// is bounded whatever the run: it keeps the first line and file records
// (lines_kept, files_kept), counts the rest, and when memory cannot be had
// keeps what it has whole; the outcomes then say they were cut.
class outcomes_json final : public outcome_observer {
public:
    // Each list of records holds at most `record_bytes`, and the whole text
    // `text_bytes`, past which they are cut as when memory cannot be had
    // (for the tests; the page's bound is its memory).
    explicit outcomes_json(size_t record_bytes = SIZE_MAX, size_t text_bytes = SIZE_MAX);
    void ini_attempt(const open_attempt& attempt) override;
    void ini_searched(bool found) override;
    void file_attempt(const open_attempt& attempt) override;
    void file(const file_outcome& file) override;
    void line(const line_outcome& line) override;
    void printer_named(const char* name, bool found) override;
    bool keeps_lines() override;
    void lines_untold() override;
    // The season of the run could not be written whole and is left out.
    void season_left_out() { cut_ = true; }

    // The whole text, with the run's exit status (negative: none) and why
    // it ended.
    const char* finish(int status, run_end end);

    static constexpr uint64_t lines_kept = 1000;  // lines written; all are counted
    static constexpr uint64_t files_kept = 1000;  // files written; all are counted

private:
    // The whole text; without the line and file records, or without the
    // search for tavrin.ini and the printer named, as null.
    void write(json_text& out, int status, run_end end, bool records, bool search);

    json_list ini_tries_, file_tries_, files_, lines_;
    json_text found_as_, printer_, text_;
    json_text last_cheat_;     // the record of the last Cheat line read, or empty
    bool ini_searched_ = false;
    bool ini_found_ = false;
    bool untold_ = false;     // lines after those counted were not read
    bool cut_ = false;        // a record lost part of its members, or the season was left out
    uint64_t line_mark_ = 0;  // files before those of the next line
    int64_t last_records_ = -1;  // the last lap records file read, or -1
    uint64_t end_line_ = 0;   // the line that ended the reading, when ended_
    bool ended_ = false;
    char last_resort_[256];   // the outcomes without records, when no memory is left
};

// {"printers":...,"sizes":...,"limits":...,"circuits":...,"columns":...,
//  "printer_codes":...,"names":...,"record_order":...,"data_files":...,
//  "setups_extension":...,"reading_order":...}
void write_constants_json(json_text& out);

// The "cheat" record of one line's text after "C=", judged without a
// table: "well_formed" or "malformed" with its step.
void write_cheat_check_json(json_text& out, const char* text);
