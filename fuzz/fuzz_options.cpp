// The option scanner over any argument vector: the input's bytes, split at
// zero bytes, are the words after the program path.
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"tavrin"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (size != 0) words.push_back(word);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    memory_sink complaints;
    text_out& err = complaints.out;

    option_scanner scan{argc, argv.data(), "IRSp:r:s:", "tavrin"};
    int c, count = 0;
    while ((c = next_option(scan, err)) != option_end) {
        FUZZ_CHECK(scan.index >= 1 && scan.index <= argc);
        if (c == option_error) break;
        FUZZ_CHECK(c == 'I' || c == 'R' || c == 'S' || c == 'p' || c == 'r' || c == 's');
        bool takes_argument = c == 'p' || c == 'r' || c == 's';
        FUZZ_CHECK(takes_argument == (scan.argument != nullptr));
        if (takes_argument) {
            // The argument is the tail of one of the words.
            bool inside = false;
            for (int i = 1; i < argc; ++i) {
                const char* w = argv[i];
                if (scan.argument >= w && scan.argument <= w + words[i].size()) inside = true;
            }
            FUZZ_CHECK(inside);
        }
        FUZZ_CHECK(++count <= static_cast<int>(size) + 1);
    }
    // No complaint, or exactly one line of one of the two kinds.
    std::string said = complaints.text();
    if (c == option_error) {
        FUZZ_CHECK(said.rfind("tavrin: illegal option -- ", 0) == 0 ||
                   said.rfind("tavrin: option requires an argument -- ", 0) == 0);
        FUZZ_CHECK(said.size() >= 2 && said.compare(said.size() - 2, 2, "\r\n") == 0);
    } else {
        FUZZ_CHECK(said.empty());
        FUZZ_CHECK(scan.index >= 1 && scan.index <= argc);
    }
    return 0;
}
