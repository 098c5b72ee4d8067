// The JSON writer: scopes that place their own commas and brackets, null
// for a value not set, strings as bytes, and lists of records kept whole
// or not at all when their text has no more room.
#include "base/json_writer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

enum class shade : uint8_t { light, dark, count };

TEST(json_writer, scopes_place_commas_and_brackets) {
    json_text out;
    {
        json_object r(out);
        r.number("n", -9223372036854775807 - 1);
        r.count("c", UINT64_MAX);
        r.flag("f", true);
        r.number("unset", 5, false);
        r.text("none", nullptr);
        r.bytes("b", "a\"\\\x01\x7f\x80\xff", 7);
        {
            json_object inner = r.object("o");
            inner.flag("g", false, false);
        }
        {
            json_array a = r.array("a");
            a.object().number("x", 1);
            a.object();
        }
        {
            json_array items = r.array("items");
            items.count(7);
            items.text("s\"");
            items.text(nullptr);
            items.object();
        }
        r.array("empty");
        r.object("nothing");
        static const char* const shades[] = {"light", "dark"};
        r.text("shade", json_name(shades, shade::dark));
    }
    EXPECT_STREQ(json_c_str(out),
                 R"({"n":-9223372036854775808,"c":18446744073709551615,"f":true,"unset":null,"none":null,)"
                 R"("b":"a\u0022\u005c\u0001)" "\x7f" R"(\u0080\u00ff","o":{"g":null},"a":[{"x":1},{}],"items":[7,"s\u0022",null,{}],"empty":[],)"
                 R"("nothing":{},"shade":"dark"})");
}

// A list's records, kept and counted; the array they go into later, with
// items of its own before and after them.
TEST(json_writer, a_list_keeps_its_first_records_and_counts_all) {
    json_list list(2);
    for (int i = 1; i <= 4; ++i) {
        if (json_list_begin(list)) {
            json_object(list.text).number("i", i);
            json_list_end(list);
        }
    }
    EXPECT_EQ(list.kept, 2u);
    EXPECT_EQ(list.total, 4u);
    EXPECT_FALSE(json_list_whole(list));
    json_list none;
    json_text out;
    {
        json_array a(out);
        a.items(none.text);
        a.items(list.text);
        a.items(none.text);
        a.object();
    }
    EXPECT_STREQ(json_c_str(out), R"([{"i":1},{"i":2},{}])");
    json_list_clear(list);
    EXPECT_TRUE(json_list_whole(list));
    EXPECT_STREQ(json_c_str(list.text), "");
}

// A record that does not fit is taken back, with no later one kept, for
// every size the text may take: what stays is whole records only.
TEST(json_writer, a_record_that_does_not_fit_is_taken_back) {
    const std::string whole = R"({"text":"aaaa"},{"text":"bbbb"},{"text":"cccc"})";
    for (size_t most = 1; most <= whole.size() + 1; ++most) {
        json_list list;
        list.text.most = most;
        for (const char* t : {"aaaa", "bbbb", "cccc"}) {
            if (json_list_begin(list)) {
                json_object(list.text).text("text", t);
                json_list_end(list);
            }
        }
        std::string got = json_c_str(list.text);
        const char* const kept[] = {"", R"({"text":"aaaa"})", R"({"text":"aaaa"},{"text":"bbbb"})", whole.c_str()};
        ASSERT_LE(list.kept, 3u);
        EXPECT_EQ(got, kept[list.kept]) << most;
        EXPECT_EQ(list.total, 3u);
        EXPECT_EQ(list.full, list.kept < 3) << most;
        EXPECT_LT(got.size(), most);
    }
}

TEST(json_writer, a_text_in_fixed_storage_fails_rather_than_passes_it) {
    char storage[8];
    json_text out(storage, sizeof storage);
    EXPECT_STREQ(json_c_str(out), "");
    json_object(out).flag("a", true);
    EXPECT_TRUE(out.failed);
    EXPECT_STREQ(json_c_str(out), R"({"a":)");
    json_clear(out);
    json_array(out).object();
    EXPECT_FALSE(out.failed);
    EXPECT_STREQ(json_c_str(out), "[{}]");
}

}  // namespace
