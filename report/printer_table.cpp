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
