// The lines of "tavrin.ini", applied in file order until its end or its
// first empty line: S= season setups, R= lap records, C= Cheat lines, NN=
// single-circuit setups, # comments; any other line is passed over.
#pragma once

#include "app/config_file.h"
#include "report/print_flags.h"
#include "season/season_table.h"

// The setup slots that an NN= line loads: 01-16 both kinds of circuit NN,
// 21-36 kind Q of circuit NN - 20, 41-56 kind R of circuit NN - 40.
struct setup_slots {
    int circuit_index;  // 0 to 15
    bool kind_q;
    bool kind_r;
};

// The slots of number NN (0 to 99); false when it names no circuit.
bool setup_slots_of(int number, setup_slots& slots);

// Applies the lines of the file (none when no file is open). Sets
// records_loaded for each records line that loads. A read that fails ends
// the reading there as the end of the file does (a line begun before it is
// still applied), after which it is told as "<name>: <reason>".
void read_config_file(const config_file& config, season_table& table, const print_flags& flags,
                      bool& records_loaded, const char* program_path, name_cache& names);
