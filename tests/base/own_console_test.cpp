// The decisions on the program's own console window, made against a fake
// console that records every call.
#include "base/own_console.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/capture.h"

namespace {

// The fake console: what it reports, and what was asked of it, in order.
struct fake_console {
    unsigned processes = 1;
    bool streams[3] = {true, true, true};
    bool screen_known = true;
    console_screen screen = {120, 9001, 0, 0, 119, 29, 240, 63};
    std::vector<unsigned> keys;  // pressed after the wait begins
    std::vector<std::string> calls;
};

fake_console* fake = nullptr;

const console_calls fake_calls = {
    [] { return fake->processes; },
    [](int stream) { return fake->streams[stream]; },
    [](console_screen& screen) {
        if (fake->screen_known) screen = fake->screen;
        return fake->screen_known;
    },
    [](int columns, int rows) {
        fake->calls.push_back("buffer " + std::to_string(columns) + "x" + std::to_string(rows));
        return true;
    },
    [](int left, int top, int right, int bottom) {
        fake->calls.push_back("window " + std::to_string(left) + "," + std::to_string(top) + "-" +
                              std::to_string(right) + "," + std::to_string(bottom));
        return true;
    },
    [](unsigned page) {
        fake->calls.push_back("code page " + std::to_string(page));
        return true;
    },
    [] { fake->calls.push_back("discard"); },
    [](unsigned& key) {
        if (fake->keys.empty()) {
            fake->calls.push_back("no key");
            return false;
        }
        key = fake->keys.front();
        fake->keys.erase(fake->keys.begin());
        fake->calls.push_back("key " + std::to_string(key));
        return true;
    },
};

class own_console_test : public ::testing::Test {
protected:
    void SetUp() override { fake = &console; }
    void TearDown() override { fake = nullptr; }
    fake_console console;
};

TEST_F(own_console_test, own_only_when_alone_with_every_stream_on_it) {
    struct row {
        unsigned processes;
        bool in, out, err;
        bool own;
    } rows[] = {
        {1, true, true, true, true},     // double-clicked
        {2, true, true, true, false},    // from a command prompt
        {3, true, true, true, false},    // from a batch file in a prompt
        {0, false, false, false, false}, // no console (detached, a service)
        {1, false, true, true, false},   // input from a file or a pipe
        {1, true, false, true, false},   // the report to a file
        {1, true, true, false, false},   // messages to a file
        {1, false, false, false, false},
    };
    for (const row& r : rows) {
        console.processes = r.processes;
        console.streams[0] = r.in;
        console.streams[1] = r.out;
        console.streams[2] = r.err;
        EXPECT_EQ(console_is_own(fake_calls), r.own)
            << r.processes << " processes, streams " << r.in << r.out << r.err;
    }
}

TEST_F(own_console_test, screen_widens_to_the_columns_the_display_holds) {
    struct row {
        console_screen before;
        console_screen after;
    } rows[] = {
        // Windows' default: 120 columns, the buffer 9001 rows.
        {{120, 9001, 0, 0, 119, 29, 240, 63}, {125, 9001, 0, 0, 124, 29, 240, 63}},
        // The window scrolled down the buffer keeps its rows.
        {{120, 9001, 0, 500, 119, 529, 240, 63}, {125, 9001, 0, 500, 124, 529, 240, 63}},
        // Older systems: 80 columns, 300 rows.
        {{80, 300, 0, 0, 79, 24, 160, 50}, {125, 300, 0, 0, 124, 24, 160, 50}},
        // A display of 100 columns: the buffer still 125, the window 100.
        {{80, 300, 0, 0, 79, 24, 100, 50}, {125, 300, 0, 0, 99, 24, 100, 50}},
        // Already wide enough: nothing changes, nothing narrows.
        {{200, 300, 0, 0, 149, 24, 240, 63}, {200, 300, 0, 0, 149, 24, 240, 63}},
        {{125, 300, 0, 0, 124, 24, 240, 63}, {125, 300, 0, 0, 124, 24, 240, 63}},
        // A wide buffer shown through a narrow window scrolled right.
        {{130, 300, 20, 0, 99, 24, 240, 63}, {130, 300, 5, 0, 129, 24, 240, 63}},
        // The largest window unknown: the full width is tried.
        {{120, 9001, 0, 0, 119, 29, 0, 0}, {125, 9001, 0, 0, 124, 29, 0, 0}},
    };
    for (const row& r : rows) {
        console_screen got = widened_screen(r.before, 125);
        const console_screen& want = r.after;
        EXPECT_EQ(got.buffer_columns, want.buffer_columns) << r.before.buffer_columns;
        EXPECT_EQ(got.buffer_rows, want.buffer_rows) << r.before.buffer_columns;
        EXPECT_EQ(got.window_left, want.window_left) << r.before.buffer_columns;
        EXPECT_EQ(got.window_top, want.window_top) << r.before.buffer_columns;
        EXPECT_EQ(got.window_right, want.window_right) << r.before.buffer_columns;
        EXPECT_EQ(got.window_bottom, want.window_bottom) << r.before.buffer_columns;
    }
}

TEST_F(own_console_test, own_console_is_widened_in_order_and_set_to_the_dos_code_page) {
    own_console taken = take_own_console(&fake_calls);
    EXPECT_EQ(taken.calls, &fake_calls);
    EXPECT_EQ(console.calls,
              (std::vector<std::string>{"buffer 125x9001", "window 0,0-124,29", "code page 437"}));
}

TEST_F(own_console_test, wide_or_unreadable_screen_only_gets_the_code_page) {
    console.screen = {132, 300, 0, 0, 131, 24, 240, 63};
    take_own_console(&fake_calls);
    console.screen_known = false;
    take_own_console(&fake_calls);
    EXPECT_EQ(console.calls, (std::vector<std::string>{"code page 437", "code page 437"}));
}

TEST_F(own_console_test, shared_console_or_none_is_left_alone) {
    console.processes = 2;
    own_console shared = take_own_console(&fake_calls);
    console.processes = 1;
    console.streams[0] = false;
    own_console piped = take_own_console(&fake_calls);
    own_console none = take_own_console(nullptr);
    // A null console is never asked at the end (close_own_console).
    for (const own_console* c : {&shared, &piped, &none}) EXPECT_EQ(c->calls, nullptr);
    EXPECT_TRUE(console.calls.empty());
}

// close_own_console asks only where the system has console windows; what
// it asks is tested here in ask_for_a_key, and under Wine as a whole.
TEST_F(own_console_test, asks_then_waits_past_modifier_keys) {
    // Alt-Tab away and back (Alt, Tab's release is no press), Shift, then Enter.
    console.keys = {0x12, 0xA4, 0x10, 0x14, 0x0D, 0x41};
    std::string said = capture([&](text_out& err) { ask_for_a_key(fake_calls, err); });
    EXPECT_EQ(said, "\r\nPress any key to close this window.\r\n");
    EXPECT_EQ(console.calls,
              (std::vector<std::string>{"discard", "key 18", "key 164", "key 16", "key 20", "key 13"}));
}

TEST_F(own_console_test, wait_ends_when_the_console_gives_no_key) {
    console.keys = {0x10};
    capture([&](text_out& err) { ask_for_a_key(fake_calls, err); });
    EXPECT_EQ(console.calls, (std::vector<std::string>{"discard", "key 16", "no key"}));
}

TEST(own_console, keys_that_only_modify) {
    for (unsigned key : {0x10u, 0x11u, 0x12u, 0x14u, 0x5Bu, 0x5Cu, 0x90u, 0x91u, 0xA0u, 0xA5u})
        EXPECT_TRUE(key_only_modifies(key)) << key;
    for (unsigned key : {0x0Du, 0x1Bu, 0x20u, 0x41u, 0x5Au, 0x09u, 0x70u, 0x13u, 0xA6u})
        EXPECT_FALSE(key_only_modifies(key)) << key;
}

}  // namespace
