// Whether a text is one JSON value as the outcomes' writer spells them (no
// white space; strings of printable ASCII and \u00XX escapes), for the
// checks of cut outcomes.
#pragma once

#include <cstring>
#include <string>

// The checker is no part of what a fuzz target explores: left out of the
// fuzzer's coverage (and not inlined into a function that is in it), it
// adds no features of its own and costs each run little
// (fuzz/fuzz_config.cpp).
#if defined(__clang__)
#define JSON_CHECK_UNTRACED __attribute__((no_sanitize("coverage"), noinline))
#else
#define JSON_CHECK_UNTRACED
#endif

namespace json_check {

JSON_CHECK_UNTRACED inline bool value(const char*& p);

// Whether `p` begins with `word`: compared here, not by the C library,
// whose comparisons a fuzzer's run traces.
JSON_CHECK_UNTRACED inline bool starts_with(const char* p, const char* word) {
    while (*word != '\0') {
        if (*p++ != *word++) return false;
    }
    return true;
}

JSON_CHECK_UNTRACED inline bool digit(char c) { return c >= '0' && c <= '9'; }
JSON_CHECK_UNTRACED inline bool hex(char c) { return digit(c) || (c >= 'a' && c <= 'f'); }

JSON_CHECK_UNTRACED inline bool string(const char*& p) {
    if (*p++ != '"') return false;
    while (*p != '"') {
        if (*p == '\0' || static_cast<unsigned char>(*p) < 0x20 || static_cast<unsigned char>(*p) >= 0x80) return false;
        if (*p == '\\') {
            if (!starts_with(p, "\\u00") || !hex(p[4]) || !hex(p[5])) return false;
            p += 6;
        } else {
            ++p;
        }
    }
    ++p;
    return true;
}

JSON_CHECK_UNTRACED inline bool number(const char*& p) {
    if (*p == '-') ++p;
    if (!digit(*p)) return false;
    if (*p == '0' && digit(p[1])) return false;
    while (digit(*p)) ++p;
    return true;
}

template <typename Item>
JSON_CHECK_UNTRACED bool sequence(const char*& p, char close, Item item) {
    ++p;
    if (*p == close) {
        ++p;
        return true;
    }
    for (;;) {
        if (!item(p)) return false;
        if (*p == close) {
            ++p;
            return true;
        }
        if (*p++ != ',') return false;
    }
}

JSON_CHECK_UNTRACED inline bool value(const char*& p) {
    for (const char* word : {"true", "false", "null"}) {
        if (starts_with(p, word)) {
            while (*word++ != '\0') ++p;
            return true;
        }
    }
    if (*p == '"') return string(p);
    if (*p == '[') return sequence(p, ']', [](const char*& q) JSON_CHECK_UNTRACED { return value(q); });
    if (*p == '{') {
        return sequence(p, '}', [](const char*& q) JSON_CHECK_UNTRACED {
            return string(q) && *q++ == ':' && value(q);
        });
    }
    return number(p);
}

}  // namespace json_check

// Whether `text` is exactly one JSON value.
JSON_CHECK_UNTRACED inline bool is_json(const std::string& text) {
    const char* p = text.c_str();
    return json_check::value(p) && *p == '\0';
}
