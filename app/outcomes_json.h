// The outcomes of a run, the program's constants and one Cheat line's
// decoding as JSON text (base/json_writer.h), for the web page and the
// tests: members in a fixed order, as the writers below spell them;
// doc/choices.md ("Outcomes") says what each record holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/outcomes.h"
#include "base/json_writer.h"

// An observer that writes what it is told as the outcomes JSON.
class outcomes_json final : public outcome_observer {
public:
    outcomes_json();
    void ini_attempt(const open_attempt& attempt) override;
    void ini_searched(bool found) override;
    void file_attempt(const open_attempt& attempt) override;
    void file(const file_outcome& file) override;
    void line(const line_outcome& line) override;
    void printer_named(const char* name, bool found) override;

    // The whole text, with the run's exit status (negative: none) and why
    // it ended.
    const char* finish(int status, run_end end);

    static constexpr int lines_kept = 1000;  // lines written; all are counted

private:
    json_list ini_tries_, file_tries_, files_, lines_;
    json_text found_as_, printer_, text_;
    bool ini_searched_ = false;
    bool ini_found_ = false;
    uint64_t line_mark_ = 0;  // files before those of the next line
    int64_t last_records_ = -1;  // the last lap records file read, or -1
};

// {"printers":...,"sizes":...,"limits":...,"circuits":...,"columns":...,
//  "printer_codes":...,"names":...,"record_order":...}
void write_constants_json(json_text& out);

// The "cheat" record of one line's text after "C=", judged without a
// table: "well_formed" or "malformed" with its step.
void write_cheat_check_json(json_text& out, const char* text);
