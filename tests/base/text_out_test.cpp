// The typed conversions against snprintf over a table of values and widths.
#include "base/text_out.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <string>

#include "support/capture.h"

namespace {

std::string c_format(const char* pattern, auto... values) {
    int n = std::snprintf(nullptr, 0, pattern, values...);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, values...);
    text.pop_back();
    return text;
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

// What a watch of a text_out was told, and how much of it had reached the
// stream by then.
struct told_watch : write_watch {
    FILE* stream;
    std::string bytes;
    std::string reached;  // the stream's length at each call
};

TEST(text_out, watch_is_told_every_write_before_it_goes_out) {
    told_watch watch;
    watch.before_write = [](write_watch& self, const char* bytes, size_t count) {
        auto& w = static_cast<told_watch&>(self);
        w.reached += std::to_string(std::ftell(w.stream)) + " ";
        w.bytes.append(bytes, count);
    };
    std::string big(10000, 'x');
    std::string got = capture([&](text_out& o) {
        watch.stream = static_cast<FILE*>(o.sink.target);
        o.watch = &watch;
        put_text(o, "01 Phoenix\r\n");
        flush_out(o);
        flush_out(o);  // nothing waits: nothing told
        put_bytes(o, big.data(), big.size());  // past the buffer: written at once
        o.watch = nullptr;
    });
    EXPECT_EQ(got, "01 Phoenix\r\n" + big);
    EXPECT_EQ(watch.bytes, "01 Phoenix\r\n" + big);
    EXPECT_EQ(watch.reached, "0 12 ");
}

// A text_out over a memory stream with guard bytes right behind its
// buffer, so that a write past the buffer shows even where it would not
// crash.
struct guarded_out {
    char* data = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&data, &size);
    text_out out{file_sink(stream), 0};
    unsigned char guard[64];

    guarded_out() {
        if (stream == nullptr) std::abort();
        std::memset(guard, 0xa5, sizeof guard);
    }
    ~guarded_out() {
        std::fclose(stream);
        std::free(data);
    }
    bool guard_intact() const {
        for (unsigned char g : guard)
            if (g != 0xa5) return false;
        return true;
    }
};
static_assert(offsetof(guarded_out, guard) == offsetof(guarded_out, out) + sizeof(text_out),
              "the guard lies right behind the buffer");

// Every kind of value, written when the buffer has 0, 1 or 2 bytes of room
// left, arrives byte for byte as printf forms it, and nothing is written
// past the buffer.
TEST(text_out, every_kind_of_value_at_the_end_of_the_buffer) {
    struct {
        const char* name;
        std::function<void(text_out&)> write;
        std::string expected;
    } cases[] = {
        {"char", [](text_out& o) { put_char(o, 'c'); }, "c"},
        {"bytes", [](text_out& o) { put_bytes(o, "ab", 2); }, "ab"},
        {"text", [](text_out& o) { put_text(o, "three"); }, "three"},
        {"line end", [](text_out& o) { put_line_end(o); }, "\r\n"},
        {"message", [](text_out& o) { put_message(o, "a", "b", "c"); }, "abc\r\n"},
        {"%02d from the table", [](text_out& o) { put_int(o, 42, 2, true); }, c_format("%02d", 42)},
        {"%02d of one digit", [](text_out& o) { put_int(o, 7, 2, true); }, c_format("%02d", 7)},
        {"%02d negative", [](text_out& o) { put_int(o, -5, 2, true); }, c_format("%02d", -5)},
        {"%08d", [](text_out& o) { put_int(o, -12345, 8, true); }, c_format("%08d", -12345)},
        {"%8d", [](text_out& o) { put_int(o, -12345, 8, false); }, c_format("%8d", -12345)},
        {"%d of INT32_MIN", [](text_out& o) { put_int(o, INT32_MIN, 0, false); }, c_format("%d", INT32_MIN)},
        {"%012lu", [](text_out& o) { put_uint(o, 4294967295u, 12, true); }, c_format("%012lu", 4294967295ul)},
        {"%3lu", [](text_out& o) { put_uint(o, 7, 3, false); }, c_format("%3lu", 7ul)},
        // Fills wider than the whole buffer.
        {"%09000d", [](text_out& o) { put_int(o, -42, 9000, true); }, c_format("%09000d", -42)},
        {"%9000d", [](text_out& o) { put_int(o, -42, 9000, false); }, c_format("%9000d", -42)},
        {"%09000lu", [](text_out& o) { put_uint(o, 5, 9000, true); }, c_format("%09000lu", 5ul)},
        {"%-24.24s", [](text_out& o) { put_field(o, "J. Smith", 24, 24, true); }, c_format("%-24.24s", "J. Smith")},
        {"%14.3s", [](text_out& o) { put_field(o, "Team Alpha", 3, 14, false); }, c_format("%14.3s", "Team Alpha")},
        {"%-9000s", [](text_out& o) { put_field(o, "wide", no_precision, 9000, true); }, c_format("%-9000s", "wide")},
    };
    for (const auto& c : cases) {
        for (size_t room : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", room " + std::to_string(room));
            auto sink = std::make_unique<guarded_out>();
            std::string before(sizeof sink->out.buffer - room, 'x');
            put_bytes(sink->out, before.data(), before.size());
            c.write(sink->out);
            EXPECT_LE(sink->out.length, sizeof sink->out.buffer);
            put_char(sink->out, '!');
            flush_out(sink->out);
            EXPECT_TRUE(sink->guard_intact());
            EXPECT_EQ(std::string(sink->data, sink->size), before + c.expected + "!");
        }
    }
}

}  // namespace

namespace {

// A sink that takes `room` bytes, as a disk with that much room left, and
// fails every write after with ENOSPC; it counts the writes it is given.
struct short_sink {
    size_t room;
    std::string taken;
    int writes = 0;

    static int write(void* target, const char* bytes, size_t count) {
        short_sink& s = *static_cast<short_sink*>(target);
        ++s.writes;
        size_t n = count < s.room - s.taken.size() ? count : s.room - s.taken.size();
        s.taken.append(bytes, n);
        return n == count ? 0 : ENOSPC;
    }
};

}  // namespace

// The output cut where the sink failed: what it took stays, nothing more is
// sent to it once a write failed, and the reason is kept. The last flush
// counts as any other: a text that fits the buffer is sent by it alone.
TEST(text_out, a_write_that_fails_ends_the_output_and_keeps_its_reason) {
    std::string whole;
    for (int i = 0; i < 3000; ++i) whole += std::to_string(i) + "\r\n";
    const std::string big(20000, 'b');
    whole += big + "end";
    const size_t small = 100;  // written and flushed while it fits the buffer
    const size_t rooms[] = {0, 1, small - 1, small, 8191, 8192, 8193, whole.size() - 1, whole.size()};
    for (size_t room : rooms) {
        SCOPED_TRACE(room);
        for (bool just_small : {true, false}) {
            std::string expected = just_small ? whole.substr(0, small) : whole;
            auto s = std::make_unique<short_sink>(short_sink{room, {}});
            auto out = std::make_unique<text_out>(text_out{{short_sink::write, s.get()}, 0});
            if (just_small) {
                put_bytes(*out, whole.data(), small);
            } else {
                for (int i = 0; i < 3000; ++i) {
                    put_int(*out, i, 0, false);
                    put_line_end(*out);
                }
                put_bytes(*out, big.data(), big.size());
                put_text(*out, "end");
            }
            EXPECT_LE(s->writes, just_small ? 0 : 5);
            flush_out(*out);
            bool fits = room >= expected.size();
            EXPECT_EQ(s->taken, expected.substr(0, room));
            EXPECT_EQ(out->error, fits ? 0 : ENOSPC);
            if (just_small) {
                EXPECT_EQ(s->writes, 1);
            }
            // Nothing more reaches the sink after a failure.
            if (!fits) {
                int writes = s->writes;
                s->room = SIZE_MAX;
                put_message(*out, "more", " text");
                flush_out(*out);
                EXPECT_EQ(s->writes, writes);
                EXPECT_EQ(s->taken, expected.substr(0, room));
                EXPECT_EQ(out->error, ENOSPC);
            }
        }
    }
}
