#include "report/printer_table.h"

#include <gtest/gtest.h>

#include "support/capture.h"

namespace {

std::string codes() {
    return capture([](text_out& o) {
        emit_printer_code(code_start, o);
        o.buffer[o.length++] = '|';
        emit_printer_code(code_between, o);
        o.buffer[o.length++] = '|';
        emit_printer_code(code_end, o);
    });
}

TEST(printer_table, default_row_writes_one_form_feed_after_the_report) {
    EXPECT_EQ(select_printer(nullptr), 0);
    EXPECT_EQ(codes(), "||\x0c");
}

TEST(printer_table, pcl_row_writes_its_three_codes) {
    EXPECT_EQ(select_printer("pcl"), 0);
    EXPECT_EQ(codes(), "\x1b&l1O\x1b(s15H|\x1b=|\x1b(s10H\x0c\x1b&l0O");
    select_printer(nullptr);
}

TEST(printer_table, names_no_row_carries_fall_back_to_the_default) {
    for (const char* name : {"PCL", "DEFAULT", "", "pcl ", "pc"}) {
        ASSERT_EQ(select_printer("pcl"), 0);
        EXPECT_EQ(select_printer(name), 1) << name;
        EXPECT_EQ(codes(), "||\x0c") << name;
    }
}

TEST(printer_table, listing_names_every_printer_but_the_default) {
    EXPECT_EQ(capture([](text_out& o) { list_printers(o, "      "); }),
              "      pcl (LaserJet/DeskJet)\r\n");
}

}  // namespace
