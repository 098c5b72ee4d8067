// JSON text written as it is built: a text that grows, the scopes of an
// object or an array that place their own commas and closing brackets,
// and lists of records kept for an array written later. Strings are
// bytes: each byte below 0x20, from 0x80 on, '"' and '\' is written as
// \u00XX, every other as itself, so a reader's code units are the bytes.
// No white space.
#pragma once

#include <cstddef>
#include <cstdint>

// A growing text, ended by a zero byte once anything is in it. When it
// would pass `most` bytes, or its memory cannot grow, it has failed:
// nothing more is written to it, and what it holds stays as it was.
struct json_text {
    char* bytes = nullptr;
    size_t length = 0;
    size_t capacity = 0;
    size_t most = SIZE_MAX;  // the bytes it may hold, its zero byte too
    bool failed = false;
    bool owned = true;  // its bytes came from the heap (else: fixed storage)

    json_text() = default;
    // A text in fixed storage of `size` bytes, which it never leaves.
    json_text(char* storage, size_t size);
    ~json_text();
    json_text(const json_text&) = delete;
    json_text& operator=(const json_text&) = delete;
};

// Empties the text; it may be written again.
void json_clear(json_text& out);
// The text so far ("" when empty).
const char* json_c_str(const json_text& out);

class json_array;

// An object: '{' when made, its members each after a comma but the first,
// '}' when closed (at the latest when it goes). A member that is not set
// is written as null.
class json_object {
public:
    explicit json_object(json_text& out);
    ~json_object() { close(); }
    json_object(const json_object&) = delete;
    json_object& operator=(const json_object&) = delete;

    void number(const char* name, int64_t value, bool set = true);
    void count(const char* name, uint64_t value, bool set = true);
    void flag(const char* name, bool value, bool set = true);
    // A string up to its zero byte; null for a null text.
    void text(const char* name, const char* text);
    void bytes(const char* name, const char* text, size_t length, bool set = true);
    void null(const char* name) { member(name, false); }
    // A value already written as JSON.
    void json(const char* name, const json_text& value, bool set = true);
    // An object or an array as the member's value, open until closed.
    json_object object(const char* name);
    json_array array(const char* name);
    void close();

private:
    friend class json_array;
    // The member's comma and name; false when not set, with null written.
    bool member(const char* name, bool set);

    json_text& out_;
    bool first_ = true;
    bool open_ = true;
};

// An array: '[' when made, its items each after a comma but the first,
// ']' when closed (at the latest when it goes).
class json_array {
public:
    explicit json_array(json_text& out);
    ~json_array() { close(); }
    json_array(const json_array&) = delete;
    json_array& operator=(const json_array&) = delete;

    json_object object();
    // A number or a string (null for a null text) as the next item.
    void count(uint64_t value);
    void text(const char* text);
    // Items already written as JSON, comma-separated, as a list holds them.
    void items(const json_text& items);
    void close();

private:
    json_text& out_;
    bool first_ = true;
    bool open_ = true;
};

// Records written one at a time, in a text of their own, for an array
// written later (json_array::items): the first `most` of them, each whole
// or not at all. A record that does not fit in its text's memory is taken
// back, and no later record is kept. Every record begun is counted.
struct json_list {
    json_text text;
    uint64_t most = UINT64_MAX;  // records kept at most
    uint64_t kept = 0;
    uint64_t total = 0;  // records begun, kept or not
    bool full = false;   // no later record is kept
    size_t mark = 0;     // where the record being written begins

    json_list() = default;
    explicit json_list(uint64_t kept_at_most) : most(kept_at_most) {}
};

// Begins the next record, after its comma: true when it is kept and is to
// be written to `list.text` as one value, then ended by json_list_end.
bool json_list_begin(json_list& list);
void json_list_end(json_list& list);
// Empties the list, as a new one.
void json_list_clear(json_list& list);
// Whether a record begun now would be kept.
inline bool json_list_keeps(const json_list& list) { return !list.full && list.kept < list.most; }
// Whether every record begun was kept.
inline bool json_list_whole(const json_list& list) { return list.kept == list.total; }

// A string on its own, up to its zero byte; null for a null text.
void json_string(json_text& out, const char* text);

// The name of an enum's value in a table with one name for each, in its
// order; the enum's last enumerator, `count`, is the number of values, so
// that a table that misses one does not compile.
template <typename E, size_t N>
constexpr const char* json_name(const char* const (&names)[N], E value) {
    static_assert(N == static_cast<size_t>(E::count), "one name for each value");
    return names[static_cast<size_t>(value)];
}
