/*
 * Turns lap and setup descriptions into the exact bytes of the data files, and into the records a
 * reader should make of them. A test fills a description, has it laid out as bytes and passes
 * those to the reader or to write_file. The expected records are computed from the description,
 * not from the bytes, so a mistake in the layout can't hide in both. The functions share no state.
 */
#include "support/data_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A text that fills its field gets no terminating zero; a shorter one is padded with zeros.
void put_text_field(std::string& out, const std::string& text, size_t size) {
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    out += field;
}

// The low byte goes first: 83456 is 0x00014600, written as 00 46 01 00.
void put_le(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
}

}  // namespace

std::string records_file_bytes(const records_file& file) {
    std::string out(2, static_cast<char>(file.filler));
    for (int c = 0; c < circuit_count; ++c) {
        for (int kind = 0; kind < 2; ++kind) {
            const file_lap& lap = file.laps[c][kind];
            put_text_field(out, lap.driver, 24);
            put_text_field(out, lap.team, 14);
            put_le(out, lap.time, 4);
            put_le(out, lap.day, 2);
        }
        out += std::string(2, static_cast<char>(file.filler));
    }
    return out;
}

records_file laps_with(uint32_t time, const std::string& holder, uint16_t day) {
    records_file f;
    for (int c = 0; c < circuit_count; ++c)
        for (int k = 0; k < 2; ++k)
            f.laps[c][k] = {holder, "Team " + holder, time + static_cast<uint32_t>(1000 * c + k), day};
    return f;
}

lap_record make_record(const char* driver, const char* team, uint32_t time, uint32_t date) {
    lap_record r{};
    // Copying one byte less than the array holds leaves the last zero from r{} as terminator.
    std::strncpy(r.driver, driver, sizeof r.driver - 1);
    std::strncpy(r.team, team, sizeof r.team - 1);
    r.time = time;
    r.date = date;
    return r;
}

lap_record as_lap_record(const file_lap& lap) {
    lap_record r{};
    // string::copy adds no terminator, so the zeros from r{} have to end the texts.
    lap.driver.copy(r.driver, 24);
    lap.team.copy(r.team, 14);
    r.time = lap.time;
    r.date = static_cast<uint32_t>(lap.day * 86400ull + 252460800ull);
    return r;
}

std::string season_setups_bytes(const season_setups_file& file) {
    std::string out(reinterpret_cast<const char*>(file.header), 2);
    // Kind is the outer loop here, whereas a records file keeps both kinds of a circuit together.
    for (int kind = 0; kind < 2; ++kind) {
        for (int c = 0; c < circuit_count; ++c) out += circuit_setup_bytes(file.setups[c][kind]);
    }
    return out;
}

std::string circuit_setup_bytes(const setup& s) {
    // This relies on the struct being ten one-byte members in file order.
    return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

setup make_setup(int pair0, int pair1, int s0, int s1, int s2, int s3, int s4, int s5, int letter,
                 int bias) {
    auto b = [](int v) { return static_cast<int8_t>(v); };
    return setup{{b(pair0), b(pair1)}, {b(s0), b(s1), b(s2), b(s3), b(s4), b(s5)}, b(letter), b(bias)};
}

setup marker(int n) { return make_setup(n, n, n, n, n, n, n, n, 0, n); }

void write_file(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string read_file(const std::string& path) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}
