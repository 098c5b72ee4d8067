// The simulation's setup files. A season setups file holds a 2-byte header,
// then 16 kind Q setups and 16 kind R setups in season order (322 bytes); a
// single-circuit setup file holds one setup (10 bytes). Bytes are copied
// unchanged. A short file copies the bytes it holds, in order: a slot that
// the end cuts keeps the rest of its old bytes, later slots stay whole.
#pragma once

#include <cstdio>

#include "season/season_table.h"

constexpr size_t season_setups_size = 322;

// Reads at most season_setups_size bytes from `f` into the 32 setup slots.
void read_season_setups(FILE* f, season_table& table);

// Reads at most the first 10 bytes of `f` into `slot`.
void read_circuit_setup(FILE* f, setup& slot);
