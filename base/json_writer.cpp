/*
 * Builds JSON by appending to one growing text. Objects and arrays are scopes that hold a
 * reference to that text and their own first_ and open_ flags, and their writes reserve room
 * through grow, which sets `failed` once room runs out. Since that flag stays set until cleared, a
 * whole record can be written unchecked and judged once at its end, which is how json_list_end
 * decides whether to keep it or take it back.
 */
#include "base/json_writer.h"

#include <cstdlib>
#include <cstring>

namespace {

// Room for `more` bytes and the zero byte after them; false, and the text
// failed, when it cannot have it.
bool grow(json_text& out, size_t more) {
    if (out.failed) return false;
    size_t need = out.length + more + 1;
    if (need <= out.capacity) return true;
    // `need < more` catches a sum that wrapped past SIZE_MAX. Fixed storage fails here at once,
    // since it is never reallocated.
    if (!out.owned || need > out.most || need < more) {
        out.failed = true;
        return false;
    }
    size_t capacity = out.capacity ? out.capacity : 256;
    while (capacity < need) capacity = capacity > SIZE_MAX / 2 ? SIZE_MAX : capacity * 2;
    // With 256 bytes and a need of 700, doubling gives 1024; a `most` of 800 cuts that to 800,
    // still enough because need is known not to exceed `most`.
    if (capacity > out.most) capacity = out.most;
    char* bytes = static_cast<char*>(std::realloc(out.bytes, capacity));
    // A realloc that fails leaves the old block alone, so out.bytes still holds the text and is
    // still to be freed.
    if (bytes == nullptr) {
        out.failed = true;
        return false;
    }
    out.bytes = bytes;
    out.capacity = capacity;
    return true;
}

void raw(json_text& out, const char* text, size_t length) {
    if (!grow(out, length)) return;
    std::memcpy(out.bytes + out.length, text, length);
    out.length += length;
    out.bytes[out.length] = '\0';
}

void raw(json_text& out, const char* text) { raw(out, text, std::strlen(text)); }

void quoted(json_text& out, const char* text, size_t length) {
    static const char hex[] = "0123456789abcdef";
    // Reserves the worst case, six bytes for each input byte and two quotes, so the loop needs no
    // checks: ten plain letters take 12 bytes but ask for 62.
    if (!grow(out, 6 * length + 2)) return;
    char* p = out.bytes + out.length;
    *p++ = '"';
    for (size_t i = 0; i < length; ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') {
            std::memcpy(p, "\\u00", 4);
            p[4] = hex[b >> 4];
            p[5] = hex[b & 15];
            p += 6;
        } else {
            *p++ = static_cast<char>(b);
        }
    }
    *p++ = '"';
    out.length = static_cast<size_t>(p - out.bytes);
    out.bytes[out.length] = '\0';
}

void digits(json_text& out, bool negative, uint64_t magnitude) {
    // The largest 64-bit value has 20 digits, and a sign makes 21.
    char text[24];
    char* p = text + sizeof text;
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--p = '-';
    raw(out, p, static_cast<size_t>(text + sizeof text - p));
}

}  // namespace

json_text::json_text(char* storage, size_t size)
    : bytes(storage), capacity(size), most(size), owned(false) {
    if (size != 0) storage[0] = '\0';
}

json_text::~json_text() {
    if (owned) std::free(bytes);
}

void json_clear(json_text& out) {
    out.length = 0;
    out.failed = false;
    if (out.bytes != nullptr) out.bytes[0] = '\0';
}

const char* json_c_str(const json_text& out) { return out.bytes != nullptr ? out.bytes : ""; }

void json_string(json_text& out, const char* text) {
    if (text == nullptr) raw(out, "null");
    else quoted(out, text, std::strlen(text));
}

// ---- objects ----

json_object::json_object(json_text& out) : out_(out) { raw(out_, "{", 1); }

bool json_object::member(const char* name, bool set) {
    size_t n = std::strlen(name);
    // The 4 are the comma, two quotes and colon. The name is copied unescaped, so it must hold no
    // byte that quoted would escape.
    if (grow(out_, n + 4)) {
        char* p = out_.bytes + out_.length;
        if (!first_) *p++ = ',';
        *p++ = '"';
        std::memcpy(p, name, n);
        p += n;
        *p++ = '"';
        *p++ = ':';
        out_.length = static_cast<size_t>(p - out_.bytes);
        out_.bytes[out_.length] = '\0';
    }
    first_ = false;
    if (!set) raw(out_, "null", 4);
    return set;
}

void json_object::number(const char* name, int64_t value, bool set) {
    if (!member(name, set)) return;
    // Negated as unsigned, where the lowest int64_t, which has no positive counterpart, gives 2^63
    // without overflow.
    uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    digits(out_, value < 0, magnitude);
}

void json_object::count(const char* name, uint64_t value, bool set) {
    if (member(name, set)) digits(out_, false, value);
}

void json_object::flag(const char* name, bool value, bool set) {
    if (member(name, set)) raw(out_, value ? "true" : "false");
}

void json_object::text(const char* name, const char* text) {
    if (member(name, text != nullptr)) quoted(out_, text, std::strlen(text));
}

void json_object::bytes(const char* name, const char* text, size_t length, bool set) {
    if (member(name, set)) quoted(out_, text, length);
}

void json_object::json(const char* name, const json_text& value, bool set) {
    if (member(name, set)) raw(out_, json_c_str(value), value.length);
}

// The child writes to the same text, so it must be closed before this object gets its next member.
json_object json_object::object(const char* name) {
    member(name, true);
    return json_object(out_);
}

json_array json_object::array(const char* name) {
    member(name, true);
    return json_array(out_);
}

void json_object::close() {
    // An explicit close and the destructor's later one give a single bracket.
    if (!open_) return;
    open_ = false;
    raw(out_, "}", 1);
}

// ---- arrays ----

json_array::json_array(json_text& out) : out_(out) { raw(out_, "[", 1); }

json_object json_array::object() {
    if (!first_) raw(out_, ",", 1);
    first_ = false;
    return json_object(out_);
}

void json_array::count(uint64_t value) {
    if (!first_) raw(out_, ",", 1);
    first_ = false;
    digits(out_, false, value);
}

void json_array::text(const char* text) {
    if (!first_) raw(out_, ",", 1);
    first_ = false;
    json_string(out_, text);
}

void json_array::items(const json_text& items) {
    // An empty list adds no comma, so the array stays well formed around it.
    if (items.length == 0) return;
    if (!first_) raw(out_, ",", 1);
    first_ = false;
    raw(out_, json_c_str(items), items.length);
}

void json_array::close() {
    if (!open_) return;
    open_ = false;
    raw(out_, "]", 1);
}

// ---- lists of records ----

bool json_list_begin(json_list& list) {
    ++list.total;
    if (!json_list_keeps(list)) return false;
    // Set before the comma is written, so that taking the record back removes its comma too.
    list.mark = list.text.length;
    if (list.kept != 0) raw(list.text, ",", 1);
    return true;
}

void json_list_end(json_list& list) {
    if (!list.text.failed) {
        ++list.kept;
        return;
    }
    list.text.length = list.mark;
    if (list.text.bytes != nullptr) list.text.bytes[list.mark] = '\0';
    list.text.failed = false;
    // Keeps a later, shorter record from going in after the gap, so the kept records are the first
    // ones begun.
    list.full = true;
}

void json_list_clear(json_list& list) {
    json_clear(list.text);
    list.kept = 0;
    list.total = 0;
    list.full = false;
}
