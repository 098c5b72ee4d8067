#include "report/printer_table.h"

#include <cstring>

namespace {

// PCL: ESC &l1O landscape, ESC (s15H 15 characters per inch at the start;
// ESC = half-line feed between circuits; ESC (s10H, form feed, ESC &l0O
// portrait at the end.
constexpr printer_def printer_table[] = {
    {"DEFAULT", nullptr, nullptr, nullptr, "\x0c"},
    {"pcl", "LaserJet/DeskJet", "\x1b=", "\x1b&l1O\x1b(s15H", "\x1b(s10H\x0c\x1b&l0O"},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

int selected_printer = 0;

}  // namespace

int select_printer(const char* name) {
    selected_printer = 0;
    if (name == nullptr) return 0;
    // Row 0 is never compared, so "DEFAULT" cannot be named.
    for (int row = 1; printer_table[row].name != nullptr; ++row) {
        if (std::strcmp(printer_table[row].name, name) == 0) {
            selected_printer = row;
            return 0;
        }
    }
    return 1;
}

void list_printers(text_out& out, const char* indent) {
    for (int row = 1; printer_table[row].name != nullptr; ++row) {
        put_text(out, indent);
        put_text(out, printer_table[row].name);
        put_bytes(out, " (", 2);
        put_text(out, printer_table[row].description);
        put_char(out, ')');
        put_line_end(out);
    }
}

void emit_printer_code(printer_code_kind kind, text_out& out) {
    const printer_def& row = printer_table[selected_printer];
    const char* code = nullptr;
    switch (kind) {
    case code_start: code = row.start_code; break;
    case code_end: code = row.end_code; break;
    case code_between: code = row.between_code; break;
    }
    if (code != nullptr) put_text(out, code);
}
