/*
 * Checks the printer table by calls alone: select_printer turns a name into a row or a null
 * pointer, the codes helper captures what emit_printer_code writes for that row, and list_printers
 * must show the named row without the default.
 */
#include "report/printer_table.h"

#include <gtest/gtest.h>

#include "support/capture.h"

namespace {

// The printer's three codes, with "|" between them.
std::string codes(const printer_def& printer) {
    // The bars keep an empty code visible: "||\x0c" reads as no start code, no between code and a
    // form feed at the end.
    return capture([&](text_out& o) {
        emit_printer_code(printer, code_start, o);
        put_char(o, '|');
        emit_printer_code(printer, code_between, o);
        put_char(o, '|');
        emit_printer_code(printer, code_end, o);
    });
}

TEST(printer_table, codes_of_each_row) {
    struct {
        const char* name;
        std::string codes;
    } cases[] = {
        {nullptr, "||\x0c"},  // no -p: one form feed after the report
        {"pcl", "\x1b&l1O\x1b(s15H|\x1b=|\x1b(s10H\x0c\x1b&l0O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "no name");
        const printer_def* printer = select_printer(c.name);
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(codes(*printer), c.codes);
    }
}

// A name must match whole and in its own case: the prefix "pc" and the trailing blank in "pcl "
// both fail. Even the empty string is a name here; the null pointer is what selects the default
// row.
TEST(printer_table, names_no_row_carries_select_nothing) {
    for (const char* name : {"PCL", "DEFAULT", "", "pcl ", "pc"}) {
        EXPECT_EQ(select_printer(name), nullptr) << name;
    }
}

TEST(printer_table, listing_names_every_printer_but_the_default) {
    EXPECT_EQ(capture([](text_out& o) { list_printers(o, "      "); }),
              "      pcl (LaserJet/DeskJet)\r\n");
}

}  // namespace
