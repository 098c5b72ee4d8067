// The option scanner: POSIX rules, written here so that every platform
// scans and complains alike. Words are never reordered; flags cluster
// (-RS); an argument follows in the same word (-rFILE) or is the next word;
// "--" or any word beginning with it ends the options and is consumed; a
// word not beginning with "-", a lone "-", or a "-" inside a cluster stops
// the scanning and is left for the caller.
#pragma once

#include "base/text_out.h"

constexpr int option_end = -1;     // no more options
constexpr int option_error = '?';  // a complaint was written

// One scan of a command line: the words and the option string it is
// scanned against, and where the scan stands.
struct option_scanner {
    int argc;                       // words in argv, which may also end at a null word
    char* const* argv;
    const char* letters;            // the option string, "x:" for a letter with an argument
    const char* name;               // starts every complaint
    int index = 1;                  // the word being scanned; after the end, the first word left
    int place = 0;                  // position in a cluster word; 0 before a new word
    bool done = false;              // scanning has stopped
    const char* argument = nullptr; // argument of the last letter that takes one
};

// Returns the next option letter, option_end, or option_error after writing
// "<name>: illegal option -- c" or "<name>: option requires an argument -- c"
// to err.
int next_option(option_scanner& scan, text_out& err);
