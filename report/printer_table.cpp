#include "report/printer_table.h"

#include <cstring>

namespace {

// Used when no printer is named; it cannot be named itself.
constexpr printer_def default_printer = {nullptr, nullptr, nullptr, nullptr, "\x0c"};

// The printers -p names. PCL: ESC &l1O landscape, ESC (s15H 15 characters
// per inch at the start; ESC = half-line feed between circuits; ESC (s10H,
// form feed, ESC &l0O portrait at the end.
constexpr printer_def printer_table[] = {
    {"pcl", "LaserJet/DeskJet", "\x1b=", "\x1b&l1O\x1b(s15H", "\x1b(s10H\x0c\x1b&l0O"},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// The length of the code at text[0] by printer_code_bytes, 0 when it is
// not one or runs past the text's end.
constexpr size_t code_length(const char* text) {
    const printer_code_shape& c = printer_code_bytes;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    if (byte(0) == c.form_feed) return 1;
    if (byte(0) != c.escape || byte(1) == 0) return 0;
    if (byte(1) < c.group_first || byte(1) > c.group_last) return 2;
    size_t i = 2;
    while (byte(i) != 0 && (byte(i) < c.final_first || byte(i) > c.final_last)) ++i;
    return byte(i) == 0 ? 0 : i + 1;
}

// Whether `text` (null: none) is whole codes, one after another.
constexpr bool whole_codes(const char* text) {
    if (text == nullptr) return true;
    for (size_t at = 0; text[at] != 0;) {
        size_t n = code_length(text + at);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

constexpr bool whole_codes(const printer_def& row) {
    return whole_codes(row.start_code) && whole_codes(row.between_code) && whole_codes(row.end_code);
}

constexpr bool every_row_whole() {
    for (const printer_def& row : printer_table) {
        if (!whole_codes(row)) return false;
    }
    return whole_codes(default_printer);
}
static_assert(every_row_whole(), "a printer code that is not whole codes of printer_code_bytes' shape");

}  // namespace

const printer_def* select_printer(const char* name) {
    if (name == nullptr) return &default_printer;
    for (const printer_def* row = printer_table; row->name != nullptr; ++row) {
        if (std::strcmp(row->name, name) == 0) return row;
    }
    return nullptr;
}

const printer_def* printer_rows() { return printer_table; }

void list_printers(text_out& out, const char* indent) {
    for (const printer_def* row = printer_table; row->name != nullptr; ++row) {
        put_text(out, indent);
        put_text(out, row->name);
        put_bytes(out, " (", 2);
        put_text(out, row->description);
        put_char(out, ')');
        put_line_end(out);
    }
}

void emit_printer_code(const printer_def& printer, printer_code_kind kind, text_out& out) {
    const char* code = nullptr;
    switch (kind) {
    case code_start: code = printer.start_code; break;
    case code_end: code = printer.end_code; break;
    case code_between: code = printer.between_code; break;
    }
    if (code != nullptr) put_text(out, code);
}
