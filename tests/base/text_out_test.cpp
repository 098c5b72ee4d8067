// The typed conversions against snprintf over a table of values and widths.
#include "base/text_out.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "support/capture.h"

namespace {

std::string c_format(const char* pattern, auto... values) {
    char text[256];
    int n = std::snprintf(text, sizeof text, pattern, values...);
    return std::string(text, static_cast<size_t>(n));
}

const int32_t signed_values[] = {0, 1, -1, 5, -5, 9, 10, -10, 99, 100, -128, 127, 1000, 12345,
                                 -99999, INT32_MAX, INT32_MIN, INT32_MIN + 1};
const uint32_t unsigned_values[] = {0u, 1u, 7u, 10u, 99u, 100u, 999u, 1000u, 65535u,
                                    8208000u, 2147483648u, 4294967295u};
const int widths[] = {0, 1, 2, 3, 5, 12};

TEST(text_out, signed_conversions_match_printf) {
    for (int32_t v : signed_values) {
        for (int w : widths) {
            EXPECT_EQ(capture([&](text_out& o) { put_int(o, v, w, true); }), c_format("%0*d", w, v))
                << v << " width " << w;
            EXPECT_EQ(capture([&](text_out& o) { put_int(o, v, w, false); }), c_format("%*d", w, v))
                << v << " width " << w;
        }
    }
}

TEST(text_out, unsigned_conversions_match_printf) {
    for (uint32_t v : unsigned_values) {
        for (int w : widths) {
            unsigned long lv = v;
            EXPECT_EQ(capture([&](text_out& o) { put_uint(o, v, w, true); }), c_format("%0*lu", w, lv))
                << v << " width " << w;
            EXPECT_EQ(capture([&](text_out& o) { put_uint(o, v, w, false); }), c_format("%*lu", w, lv))
                << v << " width " << w;
        }
    }
}

TEST(text_out, text_fields_match_printf) {
    const char* texts[] = {"", "A", "J. Smith", "exactly fourteen", "a name of more than twenty-four bytes"};
    const size_t sizes[] = {0, 1, 13, 14, 24, 40};
    for (const char* t : texts) {
        for (size_t w : sizes) {
            for (size_t p : sizes) {
                int wi = static_cast<int>(w), pi = static_cast<int>(p);
                EXPECT_EQ(capture([&](text_out& o) { put_field(o, t, p, w, true); }),
                          c_format("%-*.*s", wi, pi, t));
                EXPECT_EQ(capture([&](text_out& o) { put_field(o, t, p, w, false); }),
                          c_format("%*.*s", wi, pi, t));
            }
            EXPECT_EQ(capture([&](text_out& o) { put_field(o, t, no_precision, w, true); }),
                      c_format("%-*s", static_cast<int>(w), t));
            EXPECT_EQ(capture([&](text_out& o) { put_field(o, t, no_precision, w, false); }),
                      c_format("%*s", static_cast<int>(w), t));
        }
    }
}

TEST(text_out, field_without_zero_byte_stops_at_its_precision) {
    const char driver[24] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L',
                             'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X'};
    EXPECT_EQ(capture([&](text_out& o) { put_field(o, driver, 24, 24, true); }),
              "ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST(text_out, output_larger_than_the_buffer_arrives_whole_and_in_order) {
    std::string expected;
    for (int i = 0; i < 5000; ++i) expected += std::to_string(i) + "\r\n";
    std::string big(20000, 'x');
    expected += big;
    std::string got = capture([&](text_out& o) {
        for (int i = 0; i < 5000; ++i) {
            put_int(o, i, 0, false);
            put_line_end(o);
        }
        put_bytes(o, big.data(), big.size());
    });
    EXPECT_EQ(got, expected);
}

}  // namespace
