// The option scanner, case by case: what it returns, where it stops and
// what it complains of.
#include "app/options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/capture.h"

namespace {

struct scan_outcome {
    std::string events;  // "R p(pcl) ?" ...
    int stop;            // scan.index when it ended: the first word left
    std::string complaints;
};

// Runs the scanner over the words as a program would and writes down what it returns. The words
// are taken by value because argv needs writable pointers; the vector must not grow once they are
// taken.
scan_outcome scan_words(std::vector<std::string> words) {
    std::vector<char*> argv;
    std::string program = "/usr/games/tavrin";
    argv.push_back(program.data());
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Leaves out the closing null pointer: two words after the program name give argc 3.
    int argc = static_cast<int>(argv.size()) - 1;

    scan_outcome result;
    // A colon after a letter marks an option that takes an argument, so p, r and s do and I, R and
    // S do not.
    option_scanner scan{argc, argv.data(), "IRSp:r:s:", "tavrin"};
    result.complaints = capture([&](text_out& err) {
        int c;
        while ((c = next_option(scan, err)) != option_end) {
            if (!result.events.empty()) result.events += ' ';
            result.events += static_cast<char>(c);
            // A null argument means an option without one, so it adds no parentheses to the
            // events.
            if (scan.argument != nullptr) {
                result.events += '(';
                result.events.append(scan.argument);
                result.events += ')';
            }
            if (c == option_error) break;  // the program stops at the first complaint
        }
    });
    result.stop = scan.index;
    return result;
}

struct scan_case {
    std::vector<std::string> words;
    std::string events;
    int stop;
    std::string complaints;
};

// The index moves on only when a word is used up: "-x" stops at 2, but "-xR" stops at 1 with R
// still unread. A word starting with "--" ends the scan and is passed over (2), while a lone "-"
// or a plain word is left in place (1). An argument is the rest of its word or else the whole next
// word, even one like "-S".
TEST(options, scanning_rules) {
    const char* illegal = "tavrin: illegal option -- ";
    const char* needs = "tavrin: option requires an argument -- ";
    const scan_case cases[] = {
        {{}, "", 1, ""},
        {{"-I", "-R", "-S"}, "I R S", 4, ""},
        {{"-RS"}, "R S", 2, ""},
        {{"-IRS", "-R"}, "I R S R", 3, ""},
        {{"-rFILE"}, "r(FILE)", 2, ""},
        {{"-r", "FILE"}, "r(FILE)", 3, ""},
        {{"-Rrrecs", "-S"}, "R r(recs) S", 3, ""},
        {{"-r", "-S"}, "r(-S)", 3, ""},
        {{"-p", "pcl", "-p", "x"}, "p(pcl) p(x)", 5, ""},
        {{"-s", "season.set"}, "s(season.set)", 3, ""},
        {{"--"}, "", 2, ""},
        {{"--", "-R"}, "", 2, ""},
        {{"--verbose", "-R"}, "", 2, ""},
        {{"-R", "--", "x"}, "R", 3, ""},
        {{"-"}, "", 1, ""},
        {{"-R", "-", "-S"}, "R", 2, ""},
        {{"-R-"}, "R", 1, ""},
        {{"-R-S"}, "R", 1, ""},
        {{"word", "-R"}, "", 1, ""},
        {{""}, "", 1, ""},
        {{"-R", "word", "-r", "x"}, "R", 2, ""},
        {{"-x"}, "?", 2, std::string(illegal) + "x\r\n"},
        {{"-Rx", "-S"}, "R ?", 2, std::string(illegal) + "x\r\n"},
        {{"-xR"}, "?", 1, std::string(illegal) + "x\r\n"},
        {{"-:"}, "?", 2, std::string(illegal) + ":\r\n"},
        {{"-?"}, "?", 2, std::string(illegal) + "?\r\n"},
        {{"-i"}, "?", 2, std::string(illegal) + "i\r\n"},
        {{"-\xe9"}, "?", 2, std::string(illegal) + "\xe9\r\n"},
        {{"-r"}, "?", 2, std::string(needs) + "r\r\n"},
        {{"-R", "-p"}, "R ?", 3, std::string(needs) + "p\r\n"},
        {{"-Ss"}, "S ?", 2, std::string(needs) + "s\r\n"},
    };
    for (const auto& c : cases) {
        std::string words;
        // Brackets make an empty word visible and show where each word ends when a case fails.
        for (const auto& w : c.words) words += "[" + w + "]";
        scan_outcome got = scan_words(c.words);
        EXPECT_EQ(got.events, c.events) << words;
        EXPECT_EQ(got.stop, c.stop) << words;
        EXPECT_EQ(got.complaints, c.complaints) << words;
    }
}

// Without even a program name, argc 0 lies below index 1, where the words start, and the scan must
// still end quietly.
TEST(options, an_empty_argument_vector_has_no_options) {
    char* argv[] = {nullptr};
    option_scanner scan{0, argv, "IRSp:r:s:", "tavrin"};
    std::string complaints = capture([&](text_out& err) {
        EXPECT_EQ(next_option(scan, err), option_end);
    });
    EXPECT_EQ(complaints, "");
}

// The lone "-" ends the scan at index 2. Calling again must neither step over it nor reach the
// "-S" behind it.
TEST(options, scanning_stays_ended) {
    std::string a = "prog", b = "-R", c = "-", d = "-S";
    char* argv[] = {a.data(), b.data(), c.data(), d.data(), nullptr};
    option_scanner scan{4, argv, "IRSp:r:s:", "tavrin"};
    capture([&](text_out& err) {
        EXPECT_EQ(next_option(scan, err), 'R');
        EXPECT_EQ(next_option(scan, err), option_end);
        EXPECT_EQ(next_option(scan, err), option_end);
    });
    EXPECT_EQ(scan.index, 2);
}

}  // namespace
