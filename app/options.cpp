#include "app/options.h"

#include <cstring>

namespace {

void complain(text_out& err, const char* name, const char* what, char letter) {
    const char letter_text[2] = {letter, '\0'};
    put_message(err, name, what, letter_text);
}

bool has_word(const option_scanner& scan, int index) {
    return index < scan.argc && scan.argv[index] != nullptr;
}

}  // namespace

int next_option(option_scanner& scan, text_out& err) {
    if (scan.done) return option_end;
    scan.argument = nullptr;
    if (scan.place == 0) {
        if (!has_word(scan, scan.index)) {
            scan.done = true;
            return option_end;
        }
        const char* word = scan.argv[scan.index];
        if (word[0] != '-' || word[1] == '\0') {
            scan.done = true;
            return option_end;
        }
        if (word[1] == '-') {
            ++scan.index;
            scan.done = true;
            return option_end;
        }
        scan.place = 1;
    }

    const char* word = scan.argv[scan.index];
    char letter = word[scan.place];
    if (letter == '-') {
        // A "-" inside a cluster stops the scanning; its word stays unscanned.
        scan.place = 0;
        scan.done = true;
        return option_end;
    }
    ++scan.place;
    bool at_word_end = word[scan.place] == '\0';
    // The letter's place in the option string, followed by ":" when it takes an argument.
    const char* entry = letter == ':' ? nullptr : std::strchr(scan.letters, letter);

    if (entry == nullptr) {
        if (at_word_end) {
            ++scan.index;
            scan.place = 0;
        }
        complain(err, scan.name, ": illegal option -- ", letter);
        return option_error;
    }
    if (entry[1] != ':') {
        if (at_word_end) {
            ++scan.index;
            scan.place = 0;
        }
        return static_cast<unsigned char>(letter);
    }

    // A letter with an argument takes the rest of its word, else the next
    // word, even one that begins with "-".
    if (!at_word_end) {
        scan.argument = word + scan.place;
        ++scan.index;
    } else if (has_word(scan, scan.index + 1)) {
        scan.argument = scan.argv[scan.index + 1];
        scan.index += 2;
    } else {
        ++scan.index;
        scan.place = 0;
        complain(err, scan.name, ": option requires an argument -- ", letter);
        return option_error;
    }
    scan.place = 0;
    return static_cast<unsigned char>(letter);
}
