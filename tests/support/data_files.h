// Builds the bytes of the simulation's files from readable descriptions:
// lap records files, season setups files and single-circuit setup files.
// Used by the tests and by the example season's generator.
#pragma once

#include <cstdint>
#include <string>

#include "season/season_table.h"

// One record of a lap records file as the simulation writes it.
struct file_lap {
    std::string driver;  // up to 24 bytes are written; longer text is cut
    std::string team;    // up to 14 bytes are written
    uint32_t time = 0;   // milliseconds
    uint16_t day = 0;    // days since 1978-01-01
};

// A lap records file: 16 circuits, each with kind Q and kind R.
struct records_file {
    file_lap laps[circuit_count][2];
    uint8_t filler = 0;  // value of the skipped bytes, which must not matter
};

std::string records_file_bytes(const records_file& file);

// A file with a lap in every slot: `holder` of "Team <holder>", the time
// `time` + 1000 * circuit index + kind, on day `day`.
records_file laps_with(uint32_t time, const std::string& holder, uint16_t day = 6000);

// A lap record as the season table holds it.
lap_record make_record(const char* driver, const char* team, uint32_t time, uint32_t date);

// The lap record that the report should show for a record of the file:
// texts cut to 24 and 14 bytes, the day number as seconds since 1970.
lap_record as_lap_record(const file_lap& lap);

// A season setups file: 2 header bytes, then 16 kind Q and 16 kind R setups.
struct season_setups_file {
    setup setups[circuit_count][2] = {};
    uint8_t header[2] = {0, 0};
};

std::string season_setups_bytes(const season_setups_file& file);

// A single-circuit setup file: the setup's ten bytes.
std::string circuit_setup_bytes(const setup& s);

// A setup whose bytes say which file it came from: n in every byte but the
// letter, which is 0.
setup marker(int n);

// A setup of the ten values given, in the file's order of its bytes. Ten
// parameters on purpose: a table of cases writes a setup as one row of
// its bytes, and a struct for them would be the setup itself.
setup make_setup(int pair0, int pair1, int s0, int s1, int s2, int s3, int s4, int s5, int letter,
                 int bias);

// Writes bytes to a file, creating or replacing it.
void write_file(const std::string& path, const std::string& bytes);

// The bytes of a file; none when it cannot be read.
std::string read_file(const std::string& path);
