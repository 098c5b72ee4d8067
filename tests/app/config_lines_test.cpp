// The numbers of single-circuit setup lines and the slots each one loads.
#include "app/config_lines.h"

#include <gtest/gtest.h>

namespace {

// Takes both ends of each range and the numbers just outside them, then one circuit in all three
// ranges: 11, 31 and 51 give index 10 with both kinds, Q alone and R alone.
TEST(config_lines, setup_line_numbers_choose_slots) {
    struct {
        int number;
        bool loads;
        int circuit_index;
        bool kind_q, kind_r;
    } cases[] = {
        {0, false, 0, false, false},  {1, true, 0, true, true},    {16, true, 15, true, true},
        {17, false, 0, false, false}, {20, false, 0, false, false}, {21, true, 0, true, false},
        {36, true, 15, true, false},  {37, false, 0, false, false}, {40, false, 0, false, false},
        {41, true, 0, false, true},   {56, true, 15, false, true},  {57, false, 0, false, false},
        {99, false, 0, false, false}, {11, true, 10, true, true},   {31, true, 10, true, false},
        {51, true, 10, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        setup_slots slots{};
        ASSERT_EQ(setup_slots_of(c.number, slots), c.loads);
        // A refused number leaves the kind flags partly set and the index untouched, so only the
        // return value counts for it.
        if (!c.loads) continue;
        EXPECT_EQ(slots.circuit_index, c.circuit_index);
        EXPECT_EQ(slots.kind_q, c.kind_q);
        EXPECT_EQ(slots.kind_r, c.kind_r);
    }
}

}  // namespace
