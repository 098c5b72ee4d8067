// Whether a text is one JSON value as the outcomes' writer spells them (no
// white space; strings of printable ASCII and \u00XX escapes), for the
// checks of cut outcomes.
#pragma once

#include <cstring>
#include <string>

namespace json_check {

inline bool value(const char*& p);

inline bool digit(char c) { return c >= '0' && c <= '9'; }
inline bool hex(char c) { return digit(c) || (c >= 'a' && c <= 'f'); }

inline bool string(const char*& p) {
    if (*p++ != '"') return false;
    while (*p != '"') {
        if (*p == '\0' || static_cast<unsigned char>(*p) < 0x20 || static_cast<unsigned char>(*p) >= 0x80) return false;
        if (*p == '\\') {
            if (std::strncmp(p, "\\u00", 4) != 0 || !hex(p[4]) || !hex(p[5])) return false;
            p += 6;
        } else {
            ++p;
        }
    }
    ++p;
    return true;
}

inline bool number(const char*& p) {
    if (*p == '-') ++p;
    if (!digit(*p)) return false;
    if (*p == '0' && digit(p[1])) return false;
    while (digit(*p)) ++p;
    return true;
}

template <typename Item>
bool sequence(const char*& p, char close, Item item) {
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

inline bool value(const char*& p) {
    for (const char* word : {"true", "false", "null"}) {
        if (std::strncmp(p, word, std::strlen(word)) == 0) {
            p += std::strlen(word);
            return true;
        }
    }
    if (*p == '"') return string(p);
    if (*p == '[') return sequence(p, ']', [](const char*& q) { return value(q); });
    if (*p == '{') {
        return sequence(p, '}', [](const char*& q) { return string(q) && *q++ == ':' && value(q); });
    }
    return number(p);
}

}  // namespace json_check

// Whether `text` is exactly one JSON value.
inline bool is_json(const std::string& text) {
    const char* p = text.c_str();
    return json_check::value(p) && *p == '\0';
}
