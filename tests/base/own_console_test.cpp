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
    bool refuses = false;  // the size stays, as Windows Terminal keeps its own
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
        if (fake->refuses) return false;
        fake->screen.buffer_columns = columns;
        fake->screen.buffer_rows = rows;
        return true;
    },
    [](int left, int top, int right, int bottom) {
        fake->calls.push_back("window " + std::to_string(left) + "," + std::to_string(top) + "-" +
                              std::to_string(right) + "," + std::to_string(bottom));
        if (fake->refuses) return false;
        fake->screen.window_left = left;
        fake->screen.window_top = top;
        fake->screen.window_right = right;
        fake->screen.window_bottom = bottom;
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

TEST_F(own_console_test, own_console_is_grown_in_order_and_set_to_the_dos_code_page) {
    memory_sink out, err;
    own_console taken;
    take_own_console(taken, &fake_calls, out.out, err.out);
    EXPECT_EQ(taken.calls, &fake_calls);
    EXPECT_EQ(console.calls,
              (std::vector<std::string>{"buffer 125x9001", "window 0,0-124,35", "code page 437"}));
}

TEST_F(own_console_test, wide_or_unreadable_screen_only_gets_the_code_page) {
    memory_sink out, err;
    console.screen = {132, 300, 0, 0, 131, 39, 240, 63};
    own_console wide;
    take_own_console(wide, &fake_calls, out.out, err.out);
    console.screen_known = false;
    own_console unreadable;
    take_own_console(unreadable, &fake_calls, out.out, err.out);
    EXPECT_EQ(console.calls, (std::vector<std::string>{"code page 437", "code page 437"}));
}

TEST_F(own_console_test, shared_console_or_none_is_left_alone) {
    memory_sink out, err;
    console.processes = 2;
    own_console shared;
    take_own_console(shared, &fake_calls, out.out, err.out);
    console.processes = 1;
    console.streams[0] = false;
    own_console piped;
    take_own_console(piped, &fake_calls, out.out, err.out);
    own_console none;
    take_own_console(none, nullptr, out.out, err.out);
    // A null console is never asked at the end (close_own_console).
    for (const own_console* c : {&shared, &piped, &none}) EXPECT_EQ(c->calls, nullptr);
    EXPECT_TRUE(console.calls.empty());
    EXPECT_EQ(out.out.watch, nullptr);
    EXPECT_EQ(err.out.watch, nullptr);
}

// The screen's eight sizes in one string, for tables.
std::string sizes(const console_screen& s) {
    return std::to_string(s.buffer_columns) + "x" + std::to_string(s.buffer_rows) + " " +
           std::to_string(s.window_left) + "," + std::to_string(s.window_top) + "-" +
           std::to_string(s.window_right) + "," + std::to_string(s.window_bottom);
}

TEST_F(own_console_test, screen_heightens_to_the_rows_the_display_holds) {
    struct row {
        console_screen before;
        const char* after;
    } rows[] = {
        // Windows' default, 30 rows: 36, from the top.
        {{120, 9001, 0, 0, 119, 29, 240, 63}, "120x9001 0,0-119,35"},
        // Wine's, 25 rows of a 150-row buffer, scrolled down: the top kept.
        {{125, 150, 0, 10, 124, 34, 240, 63}, "125x150 0,10-124,45"},
        // Near the buffer's end, the window grows upwards.
        {{125, 150, 0, 130, 124, 149, 240, 63}, "125x150 0,114-124,149"},
        // A buffer as short as its window grows with it.
        {{80, 25, 0, 0, 79, 24, 160, 50}, "80x36 0,0-79,35"},
        // A display of 30 rows: the buffer 36, the window 30.
        {{80, 25, 0, 0, 79, 24, 160, 30}, "80x36 0,0-79,29"},
        // Tall enough already: nothing changes, nothing shrinks.
        {{120, 9001, 0, 0, 119, 49, 240, 63}, "120x9001 0,0-119,49"},
        // The largest window unknown: the full height is tried.
        {{120, 9001, 0, 0, 119, 29, 0, 0}, "120x9001 0,0-119,35"},
    };
    for (const row& r : rows) EXPECT_EQ(sizes(heightened_screen(r.before, 36)), r.after) << sizes(r.before);
}

TEST_F(own_console_test, wait_shows_the_run_from_its_first_line) {
    struct row {
        console_screen before;  // the cursor after the question
        int first_row;
        const char* after;
    } rows[] = {
        // The whole run in view: nothing moves.
        {{125, 9001, 0, 0, 124, 35, 240, 63, 35}, 0, "125x9001 0,0-124,35"},
        // Scrolled down as the text was written: brought back up.
        {{125, 150, 0, 10, 124, 35, 240, 63, 35}, 0, "125x150 0,0-124,35"},
        // Warnings before the report: taller than 36 rows.
        {{125, 9001, 0, 5, 124, 40, 240, 63, 40}, 0, "125x9001 0,0-124,40"},
        // A display of 30 rows: the first line in view, the question below.
        {{125, 9001, 0, 6, 124, 35, 240, 30, 35}, 0, "125x9001 0,0-124,29"},
        // The run began further down, in view: nothing moves.
        {{125, 9001, 0, 10, 124, 45, 240, 63, 45}, 10, "125x9001 0,10-124,45"},
    };
    for (const row& r : rows)
        EXPECT_EQ(sizes(screen_for_the_wait(r.before, r.first_row)), r.after) << sizes(r.before);
}

TEST(own_console, columns_for_a_line) {
    struct row {
        int longest, largest, columns;
    } rows[] = {
        {124, 240, 125},  // the report's lines
        {125, 240, 126},  // a lap of ten minutes or more
        {130, 0, 131},    // the display unknown: tried
        {300, 240, 240},  // a long message wraps at the display's width
        {300, 100, 125},  // a small display: as wide as the report
        {40, 240, 41},    // short lines want less than the console has
    };
    for (const row& r : rows) EXPECT_EQ(columns_for_line(r.longest, r.largest), r.columns) << r.longest;
}

// A line of `length` bytes and its line end.
std::string line_of(size_t length) { return std::string(length, 'x') + "\r\n"; }

TEST_F(own_console_test, console_widens_before_a_longer_line_goes_out) {
    memory_sink out, err;
    own_console taken;
    take_own_console(taken, &fake_calls, out.out, err.out);
    console.calls.clear();
    // The report's 124-character lines fit the 125 columns.
    for (int i = 0; i < 32; ++i) put_text(out.out, line_of(124).c_str());
    flush_out(out.out);
    EXPECT_TRUE(console.calls.empty());
    // A lap of ten minutes: 125 characters, written in two pieces.
    put_text(out.out, std::string(100, 'x').c_str());
    flush_out(out.out);
    put_text(out.out, line_of(25).c_str());
    flush_out(out.out);
    // Messages are watched too: a short one changes nothing, a long one widens.
    put_message(err.out, "tavrin: ", "warning");
    put_message(err.out, std::string(121, 'x').c_str(), "tavrin.ini");
    EXPECT_EQ(console.calls, (std::vector<std::string>{"buffer 126x9001", "window 0,0-125,35",
                                                       "buffer 132x9001", "window 0,0-131,35"}));
    std::string report;
    for (int i = 0; i < 32; ++i) report += line_of(124);
    EXPECT_EQ(out.text(), report + std::string(100, 'x') + line_of(25));
}

TEST_F(own_console_test, console_that_refuses_to_grow_gets_the_same_text_and_wait) {
    // Wine's console: 25 rows of a 150-row buffer.
    console.screen = {80, 150, 0, 0, 79, 24, 240, 63};
    console.refuses = true;
    console.keys = {0x41};
    memory_sink out;
    own_console taken;
    std::string said = capture([&](text_out& err) {
        take_own_console(taken, &fake_calls, out.out, err);
        put_text(out.out, line_of(125).c_str());
        flush_out(out.out);
        console.screen.cursor_row = 3;
        ask_for_a_key(taken, err);
    });
    EXPECT_EQ(said, "\r\nPress any key to close this window.\r\n");
    EXPECT_EQ(out.text(), line_of(125));
    // Each size is asked once; the code page and the wait go on.
    EXPECT_EQ(console.calls, (std::vector<std::string>{"buffer 125x150", "window 0,0-124,35", "code page 437",
                                                       "buffer 126x150", "window 0,0-125,24", "discard",
                                                       "key 65"}));
}

TEST_F(own_console_test, wait_begins_with_the_first_line_in_view) {
    // The run began at row 2 of a 30-row window (two lines of a shortcut's
    // own); the display holds 40 rows; the text scrolled the window down.
    console.screen = {120, 9001, 0, 0, 119, 29, 240, 40, 2};
    console.keys = {0x0D};
    memory_sink out;
    own_console taken;
    capture([&](text_out& err) {
        take_own_console(taken, &fake_calls, out.out, err);
        console.screen.window_top = 4;
        console.screen.window_bottom = 39;
        console.screen.cursor_row = 39;
        ask_for_a_key(taken, err);
    });
    EXPECT_EQ(taken.first_row, 2);
    EXPECT_EQ(sizes(console.screen), "125x9001 0,2-124,39");
    EXPECT_EQ(out.out.watch, nullptr);
}

// close_own_console asks only where the system has console windows; what
// it asks is tested here in ask_for_a_key, and under Wine as a whole.
TEST_F(own_console_test, asks_then_waits_past_modifier_keys) {
    // Alt-Tab away and back (Alt, Tab's release is no press), Shift, then Enter.
    console.keys = {0x12, 0xA4, 0x10, 0x14, 0x0D, 0x41};
    own_console taken;
    taken.calls = &fake_calls;
    std::string said = capture([&](text_out& err) { ask_for_a_key(taken, err); });
    EXPECT_EQ(said, "\r\nPress any key to close this window.\r\n");
    EXPECT_EQ(console.calls,
              (std::vector<std::string>{"discard", "key 18", "key 164", "key 16", "key 20", "key 13"}));
}

TEST_F(own_console_test, wait_ends_when_the_console_gives_no_key) {
    console.keys = {0x10};
    own_console taken;
    taken.calls = &fake_calls;
    capture([&](text_out& err) { ask_for_a_key(taken, err); });
    EXPECT_EQ(console.calls, (std::vector<std::string>{"discard", "key 16", "no key"}));
}

TEST(own_console, keys_that_only_modify) {
    for (unsigned key : {0x10u, 0x11u, 0x12u, 0x14u, 0x5Bu, 0x5Cu, 0x90u, 0x91u, 0xA0u, 0xA5u})
        EXPECT_TRUE(key_only_modifies(key)) << key;
    for (unsigned key : {0x0Du, 0x1Bu, 0x20u, 0x41u, 0x5Au, 0x09u, 0x70u, 0x13u, 0xA6u})
        EXPECT_FALSE(key_only_modifies(key)) << key;
}

}  // namespace
