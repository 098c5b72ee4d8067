// The outcomes' JSON text: bytes escaped so that each code unit is a byte,
// members in their fixed order, names cut as the slots hold them.
#include "app/outcomes_json.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/json_check.h"

namespace {

TEST(outcomes_json, a_cheat_line_checked_without_a_table) {
    struct {
        const char* line;
        const char* json;
    } cases[] = {
        {"4 R 1:19.5,B. Driver,Other Team",
         R"({"result":"well_formed","step":null,"incomplete":null,"circuit":4,"kind":"R","minutes":1,)"
         R"("seconds":19,"millis":5,"millis_digits":1,"time_ms":79005,"time":"1:19.005","time_text":"1:19.5",)"
         R"("holder":"B. Driver","team":"Other Team","holder_cut":false,"team_cut":false,"rest":"","old_ms":null,"old":null})"},
        // Names cut to 24 and 14 bytes; a quote, a backslash, a control and
        // a code page byte escaped; the text after the team kept.
        {"4 Q 1:20.500,A name \"longer\" than twenty-four,Tw\x94 \\ team\x01 over,x",
         R"({"result":"well_formed","step":null,"incomplete":null,"circuit":4,"kind":"Q","minutes":1,)"
         R"("seconds":20,"millis":500,"millis_digits":3,"time_ms":80500,"time":"1:20.500","time_text":"1:20.500",)"
         R"("holder":"A name \u0022longer\u0022 than twe","team":"Tw\u0094 \u005c team\u0001 ov",)"
         R"("holder_cut":true,"team_cut":true,"rest":",x","old_ms":null,"old":null})"},
        {"4 q 1:20,000,H,T",
         R"({"result":"malformed","step":"millis_incomplete","incomplete":"no_point","circuit":4,"kind":"q",)"
         R"("minutes":1,"seconds":20,"millis":null,"millis_digits":null,"time_ms":null,"time":null,"time_text":"1:20",)"
         R"("holder":"000","team":"H","holder_cut":false,"team_cut":false,"rest":",T","old_ms":null,"old":null})"},
        {"",
         R"({"result":"malformed","step":"no_field","incomplete":null,"circuit":null,"kind":null,"minutes":null,)"
         R"("seconds":null,"millis":null,"millis_digits":null,"time_ms":null,"time":null,"time_text":null,"holder":null,)"
         R"("team":null,"holder_cut":false,"team_cut":false,"rest":null,"old_ms":null,"old":null})"},
    };
    json_text out;
    for (const auto& c : cases) {
        write_cheat_check_json(out, c.line);
        EXPECT_STREQ(json_c_str(out), c.json) << c.line;
    }
}

TEST(outcomes_json, a_run_as_told) {
    outcomes_json seen;
    seen.ini_attempt({"tavrin.ini", attempt_place::as_written, 0, true, "TAVRIN.INI"});
    seen.ini_searched(true);
    const char comment[] = "#\xff";
    line_outcome first{};
    first.number = 1;
    first.kind = line_kind::comment;
    first.text = comment;
    first.length = 2;
    seen.line(first);
    // Line 2's loads come before its record.
    seen.file_attempt({"x.set", attempt_place::as_written, ENOENT, false, nullptr});
    seen.file_attempt({"c:/f1gp/x.set", attempt_place::f1gp, 0, false, "c:/f1gp/x.set"});
    file_outcome f{};
    f.written = "x.set";
    f.role = file_role::circuit_setup;
    f.origin = {file_source::ini, 2};
    f.slot_kind = kind_r;
    f.opened = true;
    f.bytes = 10;
    f.layout = 10;
    f.units = 1;
    f.units_read = 1;
    f.slot_count = 1;
    f.slots[0] = {3, kind_r, slot_change::changed};
    seen.file(f);
    line_outcome second{};
    second.number = 2;
    second.kind = line_kind::circuit_setup;
    second.text = "44=x.set";
    second.length = 8;
    second.nn = 44;
    second.names_slots = true;
    second.slots = {3, false, true};
    seen.line(second);
    EXPECT_STREQ(seen.finish(0, run_end::report),
                 R"({"status":0,"ended":"report","ini":{"name":"tavrin.ini","found_as":"TAVRIN.INI","tried":[{"path":"tavrin.ini",)"
                 R"("how":"without_case","reason":null,"opened_as":"TAVRIN.INI"}]},"printer":null,"lines":[{"number":1,"piece":0,)"
                 R"("kind":"comment","text":"#\u00ff"},{"number":2,"piece":0,"kind":"circuit_setup","text":"44=x.set",)"
                 R"("file":0,"setup":{"nn":44,"circuit":4,"kinds":"R","loads":[0]}}],"lines_total":2,"files":[{"written":"x.set",)"
                 R"("role":"circuit_setup","from":"ini","line":2,"slot_kind":"R","tried":[{"path":"x.set",)"
                 R"("how":"as_written","reason":"No such file or directory","opened_as":null},)"
                 R"({"path":"c:/f1gp/x.set","how":"f1gp","reason":null,"opened_as":"c:/f1gp/x.set"}],)"
                 R"("result":"read","reason":null,"bytes":10,"layout":10,"longer":false,"units":1,"units_read":1,"first_unread":null,)"
                 R"("slots":[{"circuit":4,"kind":"R","change":"changed"}]}],"files_total":1,"lines_untold":false,)"
                 R"("truncated":false})");
}

TEST(outcomes_json, lines_past_the_kept_ones_are_counted) {
    outcomes_json seen;
    line_outcome l{};
    l.kind = line_kind::unknown;
    l.text = "x";
    l.length = 1;
    for (uint64_t i = 1; i <= outcomes_json::lines_kept + 5; ++i) {
        l.number = i;
        seen.line(l);
    }
    std::string text = seen.finish(1, run_end::usage);
    EXPECT_NE(text.find("\"number\":1000,"), std::string::npos);
    EXPECT_EQ(text.find("\"number\":1001,"), std::string::npos);
    EXPECT_NE(text.find("\"lines_total\":1005,"), std::string::npos);
    EXPECT_NE(text.find(R"("lines_untold":false,"truncated":true})"), std::string::npos);
    EXPECT_FALSE(seen.keeps_lines());
}

// A made-up run of `lines` lines, each after one file it loaded (from the
// second line on), every file after one attempt.
void tell_run(outcomes_json& seen, int lines) {
    seen.ini_attempt({"tavrin.ini", attempt_place::as_written, 0, false, "tavrin.ini"});
    seen.ini_searched(true);
    seen.printer_named("pcl", true);
    line_outcome l{};
    l.kind = line_kind::records;
    l.text = "R=some \"file\"";
    l.length = std::strlen(l.text);
    file_outcome f{};
    f.written = "some \"file\"";
    f.role = file_role::records;
    f.origin.from = file_source::ini;
    f.error = ENOENT;
    for (int i = 1; i <= lines; ++i) {
        if (i > 1) {
            seen.file_attempt({f.written, attempt_place::as_written, ENOENT, false, nullptr});
            f.origin.line = static_cast<uint64_t>(i);
            seen.file(f);
        }
        l.number = static_cast<uint64_t>(i);
        seen.line(l);
    }
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The first files are kept and the rest counted; a line names its file
// only while the file is kept, so that the index always finds it.
// Past the kept lines the outcomes still say where the reading ended and
// the last Cheat line it read; while every line is kept they say nothing
// more (a_run_as_told).
TEST(outcomes_json, where_the_reading_ended_past_the_kept_lines) {
    struct {
        uint64_t lines, cheat_at, end_at;  // 0: none
        const char* said;
    } cases[] = {
        {1110, 1049, 1050,
         R"("lines_total":1110,"reading_end":{"line":1050,"last_cheat":{"number":1049,"piece":0,"kind":"cheat",)"
         R"("text":"C=1049","cheat":{)"},
        // The last Cheat line among the kept ones, the end past them.
        {1110, 7, 1050, R"("lines_total":1110,"reading_end":{"line":1050,"last_cheat":{"number":7,"piece":0,)"},
        // The end among the kept lines, the lines not read after it past them.
        {1110, 0, 400, R"("lines_total":1110,"reading_end":{"line":400,"last_cheat":null},"files":[)"},
        // Read to the text's end.
        {1003, 1002, 0, R"("lines_total":1003,"reading_end":{"line":null,"last_cheat":{"number":1002,)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        outcomes_json seen;
        std::string texts[2];
        for (uint64_t i = 1; i <= c.lines; ++i) {
            line_outcome l{};
            l.number = i;
            l.kind = i == c.cheat_at ? line_kind::cheat
                     : i == c.end_at ? line_kind::end
                     : c.end_at != 0 && i > c.end_at ? line_kind::not_read
                                                     : line_kind::comment;
            texts[i & 1] = l.kind == line_kind::cheat ? "C=" + std::to_string(i) : "#";
            l.text = texts[i & 1].c_str();
            l.length = texts[i & 1].size();
            seen.line(l);
        }
        std::string text = seen.finish(0, run_end::report);
        EXPECT_TRUE(is_json(text)) << text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text.substr(text.find("\"lines_total\""), 300);
        EXPECT_EQ(occurrences(text, R"("reading_end")"), 1u);
    }
}

TEST(outcomes_json, files_past_the_kept_ones_are_counted) {
    outcomes_json seen;
    tell_run(seen, static_cast<int>(outcomes_json::files_kept) + 3);
    std::string text = seen.finish(0, run_end::report);
    EXPECT_TRUE(is_json(text));
    EXPECT_EQ(occurrences(text, R"({"written":)"), outcomes_json::files_kept);
    EXPECT_EQ(occurrences(text, R"("file":)"), outcomes_json::lines_kept - 1);
    EXPECT_NE(text.find(R"({"number":2,"piece":0,"kind":"records","text":"R=some \u0022file\u0022","file":0})"),
              std::string::npos);
    EXPECT_NE(text.find(R"("text":"R=some \u0022file\u0022","file":998})"), std::string::npos);
    EXPECT_NE(text.find(R"("lines_total":1003,"reading_end":{"line":null,"last_cheat":null},"files":[)"), std::string::npos);
    EXPECT_NE(text.find(R"("files_total":1002,"lines_untold":false,"truncated":true})"), std::string::npos);

    // A line for both kinds whose second load is past the kept files: its
    // loads name the kept one only, and no "file" is named.
    outcomes_json both;
    file_outcome f{};
    f.written = "x";
    f.role = file_role::circuit_setup;
    f.slot_kind = kind_q;
    line_outcome l{};
    l.kind = line_kind::comment;
    l.text = "";
    for (uint64_t i = 0; i < outcomes_json::files_kept - 1; ++i) both.file(f);
    both.line(l);  // after the first 999 files
    both.file(f);
    both.file(f);
    l.kind = line_kind::circuit_setup;
    l.names_slots = true;
    l.slots = {3, true, true};
    both.line(l);
    EXPECT_NE(std::string(both.finish(0, run_end::report)).find(R"("text":"","setup":{"nn":0,"circuit":4,"kinds":"both","loads":[999]}})"),
              std::string::npos);
}

// Outcomes whose texts may hold only so many bytes, as when memory cannot
// be had: valid JSON of whole records, the first ones, said to be cut;
// without the records when the whole text cannot hold them; with too
// little even for that, the status and the counts alone.
TEST(outcomes_json, outcomes_cut_for_memory_keep_whole_records) {
    struct {
        size_t record_bytes, text_bytes;
        size_t lines_least, lines_most;  // line records kept
        bool ini;                        // the search for tavrin.ini kept
    } cases[] = {
        {SIZE_MAX, SIZE_MAX, 40, 40, true}, {3000, SIZE_MAX, 10, 39, true}, {200, SIZE_MAX, 1, 3, true},
        {16, SIZE_MAX, 0, 0, true},         {SIZE_MAX, 3000, 0, 0, true},   {SIZE_MAX, 16, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record_bytes << " " << c.text_bytes);
        outcomes_json seen(c.record_bytes, c.text_bytes);
        tell_run(seen, 40);
        std::string text = seen.finish(2, run_end::no_records);
        EXPECT_TRUE(is_json(text)) << text;
        bool whole = c.lines_least == 40;
        EXPECT_EQ(text.rfind(whole ? R"("truncated":false})" : R"("truncated":true})"), text.size() - 18 + !whole);
        size_t lines = occurrences(text, R"({"number":)");
        EXPECT_GE(lines, c.lines_least);
        EXPECT_LE(lines, c.lines_most);
        for (size_t i = 1; i <= lines; ++i) {
            EXPECT_NE(text.find(R"({"number":)" + std::to_string(i) + ","), std::string::npos) << i;
        }
        EXPECT_EQ(text.find(R"("ini":{"name":"tavrin.ini")") != std::string::npos, c.ini);
        EXPECT_NE(text.find(R"("lines_total":40,)"), std::string::npos);
        EXPECT_NE(text.find(R"("files_total":39,)"), std::string::npos);
    }
    outcomes_json bare(SIZE_MAX, 16);
    tell_run(bare, 40);
    EXPECT_STREQ(bare.finish(2, run_end::no_records), R"({"status":2,"ended":"no_records","ini":null,"printer":null,"lines":[],"lines_total":40,"files":[],)"
                                 R"("files_total":39,"lines_untold":false,"truncated":true})");
}

TEST(outcomes_json, lines_not_told_are_said) {
    outcomes_json seen;
    tell_run(seen, 3);
    seen.lines_untold();
    EXPECT_NE(std::string(seen.finish(0, run_end::report)).find(R"("lines_total":3,)"), std::string::npos);
    EXPECT_NE(std::string(seen.finish(0, run_end::report)).find(R"("lines_untold":true,"truncated":true})"), std::string::npos);
}

TEST(outcomes_json, constants_from_the_tables) {
    json_text out;
    write_constants_json(out);
    std::string text = json_c_str(out);
    EXPECT_EQ(text.rfind(R"({"printers":[{"name":"pcl","description":"LaserJet/DeskJet"}],)"
                         R"("sizes":{"records":1442,"season_setups":322,"circuit_setup":10},)"
                         R"("limits":{"holder":24,"team":14,"piece":255},"circuits":[{"number":1,"name":)",
                         0),
              0u);
    // A lap column moves left by the setup block without it; a setup
    // column is gone.
    EXPECT_NE(text.find(R"({"key":"holder","label":"Holder","first":58,"last":81,"line":"both","group":"lap",)"
                        R"("first_s":27,"last_s":50,)"),
              std::string::npos);
    EXPECT_NE(text.find(R"("group":"setup","first_s":null,"last_s":null,)"), std::string::npos);
    EXPECT_NE(text.find(R"({"number":16,)"), std::string::npos);
}

// What the page is told beside the records: the lap records read before
// each Cheat line, the loads of a line, the first record a short lap
// records file leaves unread, and why the run ended.
TEST(outcomes_json, what_came_before_a_line_and_what_a_line_loaded) {
    auto file = [](outcomes_json& seen, file_role role, load_origin origin, bool opened, int units_read) {
        file_outcome f{};
        f.written = "f";
        f.role = role;
        f.origin = origin;
        f.slot_kind = -1;
        f.opened = opened;
        f.units = role == file_role::records ? 32 : 1;
        f.units_read = units_read;
        seen.file(f);
    };
    auto line = [](outcomes_json& seen, int number, line_kind kind) {
        line_outcome l{};
        l.number = number;
        l.kind = kind;
        l.text = "";
        if (kind == line_kind::circuit_setup) {
            l.names_slots = true;
            l.slots = {3, true, true};
        }
        seen.line(l);
    };
    auto before = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t at = text.find("\"records_before\":"); at != std::string::npos; at = text.find("\"records_before\":", at + 1))
            out.push_back(text.substr(at + 17, text.find_first_of(",}", at + 17) - at - 17));
        return out;
    };
    outcomes_json plain;
    plain.ini_searched(true);
    line(plain, 1, line_kind::cheat);                                              // nothing loaded yet
    file(plain, file_role::records, {file_source::default_records, 0}, true, 32);  // after tavrin.ini
    EXPECT_EQ(before(plain.finish(0, run_end::report)), (std::vector<std::string>{"null"}));

    outcomes_json seen;
    file(seen, file_role::records, {file_source::option_r, 0}, true, 32);          // file 0: -r
    seen.ini_searched(true);
    line(seen, 1, line_kind::cheat);                                               // after file 0
    file(seen, file_role::records, {file_source::ini, 2}, true, 5);                // file 1: cut in circuit 3 R
    line(seen, 2, line_kind::records);
    line(seen, 3, line_kind::cheat);                                               // after file 1
    file(seen, file_role::records, {file_source::ini, 4}, false, 0);               // file 2: not read
    line(seen, 4, line_kind::records);
    file(seen, file_role::circuit_setup, {file_source::ini, 5}, true, 1);          // files 3 and 4
    file(seen, file_role::circuit_setup, {file_source::ini, 5}, true, 1);
    line(seen, 5, line_kind::circuit_setup);
    line(seen, 6, line_kind::cheat);                                               // still after file 1
    std::string text = seen.finish(1, run_end::no_records);
    EXPECT_EQ(text.rfind(R"({"status":1,"ended":"no_records",)", 0), 0u);
    EXPECT_EQ(before(text), (std::vector<std::string>{"0", "1", "1"}));
    EXPECT_NE(text.find(R"("kinds":"both","loads":[3,4]})"), std::string::npos);
    EXPECT_NE(text.find(R"("units_read":5,"first_unread":{"circuit":3,"kind":"R"},)"), std::string::npos);
    EXPECT_NE(text.find(R"("units_read":null,"first_unread":null,)"), std::string::npos);
}

// The first record a lap records file leaves unread, by the records it
// reached: none for a whole file, for one not read and for a setups file.
TEST(outcomes_json, the_first_record_a_file_leaves_unread) {
    struct {
        file_role role;
        bool opened;
        int units, units_read;
        const char* unread;
    } cases[] = {
        {file_role::records, true, 32, 0, R"({"circuit":1,"kind":"Q"})"},
        {file_role::records, true, 32, 1, R"({"circuit":1,"kind":"R"})"},
        {file_role::records, true, 32, 5, R"({"circuit":3,"kind":"R"})"},
        {file_role::records, true, 32, 30, R"({"circuit":16,"kind":"Q"})"},
        {file_role::records, true, 32, 31, R"({"circuit":16,"kind":"R"})"},
        {file_role::records, true, 32, 32, "null"},  // the whole file
        {file_role::records, false, 32, 0, "null"},  // not read at all
        {file_role::season_setups, true, 32, 5, "null"},
        {file_role::circuit_setup, true, 1, 0, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units_read);
        outcomes_json seen;
        file_outcome f{};
        f.written = "f";
        f.role = c.role;
        f.origin = {file_source::option_r, 0};
        f.slot_kind = -1;
        f.opened = c.opened;
        f.units = c.units;
        f.units_read = c.units_read;
        seen.file(f);
        std::string text = seen.finish(0, run_end::report);
        EXPECT_NE(text.find(R"(,"first_unread":)" + std::string(c.unread) + R"(,"slots":[])"), std::string::npos) << text;
    }
}

TEST(outcomes_json, the_names_codes_and_record_order_the_page_is_given) {
    json_text out;
    write_constants_json(out);
    std::string text = json_c_str(out);
    EXPECT_NE(text.find(R"(,"printer_codes":[{"name":"pcl","start":"\u001b&l1O\u001b(s15H","between":"\u001b=",)"
                        R"("end":"\u001b(s10H\u000c\u001b&l0O"},{"name":null,"start":null,"between":null,"end":"\u000c"}],)"
                        R"("names":{"data_folder":"c:/f1gp/","records":"records","ini":"tavrin.ini",)"
                        R"("file_lines":["S=","R=","NN="],"cheat_line":"C="},"record_order":[{"circuit":1,"kind":"Q"},{"circuit":1,"kind":"R"},)"
                        R"({"circuit":2,"kind":"Q"},)"),
              std::string::npos);
    // The shape of a printer code, by which the page leaves the codes out.
    EXPECT_NE(text.find(R"(,"printer_code":{"escape":27,"group_first":33,"group_last":47,)"
                        R"("final_first":64,"final_last":90,"form_feed":12},"printer_codes":)"),
              std::string::npos);
    EXPECT_NE(text.find(R"(,{"circuit":16,"kind":"Q"},{"circuit":16,"kind":"R"}],"data_files":)"), std::string::npos);
}

// The simulation's files as the page describes and picks them, and the
// order in which a run reads them, after every member before them.
TEST(outcomes_json, the_data_files_and_the_order_of_reading_the_page_is_given) {
    json_text out;
    write_constants_json(out);
    std::string text = json_c_str(out);
    const std::string last =
        R"(,"data_files":[{"role":"records","name":"records","extension":null,"listed_as":"RECORDS","line_start":"R="},)"
        R"({"role":"season_setups","name":null,"extension":".set","listed_as":"*.SET","line_start":"S="},)"
        R"({"role":"circuit_setup","name":null,"extension":".set","listed_as":"*.SET","line_start":"NN="}],)"
        R"("setups_extension":".set","reading_order":["-r","ini","-s","default"]})";
    ASSERT_GT(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

}  // namespace
