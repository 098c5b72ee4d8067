// The simulation's setup files. A season setups file holds a 2-byte header,
// then 16 kind Q setups and 16 kind R setups in season order (322 bytes); a
// single-circuit setup file holds one setup (10 bytes). Bytes are copied
// unchanged. A short file copies the bytes it holds, in order: a slot that
// the end cuts keeps the rest of its old bytes, later slots stay whole.
#pragma once

#include <cstddef>

#include "season/season_table.h"

constexpr size_t season_setups_size = 322;

// Copies the `size` bytes of a season setups file into the 32 setup slots;
// bytes from season_setups_size on are not looked at.
void copy_season_setups(const unsigned char* bytes, size_t size, season_table& table);

// Copies the first 10 of the `size` bytes of a single-circuit setup file
// into `slot`.
void copy_circuit_setup(const unsigned char* bytes, size_t size, setup& slot);

// How many of the 32 setups (16 kind Q, then 16 kind R) a season setups
// file of `size` bytes reaches, a setup cut by its end included.
int season_setups_reached(size_t size);

// The setup slots that a tavrin.ini line NN= loads with a single-circuit
// setup file: 01-16 both kinds of circuit NN, 21-36 kind Q of circuit
// NN - 20, 41-56 kind R of circuit NN - 40.
struct setup_slots {
    int circuit_index;  // 0 to 15
    bool kind_q;
    bool kind_r;
};

// The slots of number NN (0 to 99); false when it names no circuit.
bool setup_slots_of(int number, setup_slots& slots);
