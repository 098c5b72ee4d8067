// The lines of "tavrin.ini", applied in file order until its end or its
// first empty line: S= season setups, R= lap records, C= Cheat lines, NN=
// single-circuit setups, # comments; any other line is passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "app/ini_search.h"
#include "app/run_context.h"

// The lines that name a file, in the order of file_line_starts.
enum class file_line : uint8_t { season_setups, records, circuit_setup, count };

// How the lines that name a file start ("N" stands for a digit): a season
// setups file, a lap records file, a single-circuit setup file. The reading
// tells the lines apart by this table, and the page is told it
// (tavrin_constants), so the two cannot differ.
inline constexpr const char* file_line_starts[] = {"S=", "R=", "NN="};
static_assert(std::size(file_line_starts) == static_cast<size_t>(file_line::count), "a start for each line");
// How a Cheat line starts.
inline constexpr const char* cheat_line_start = "C=";

// Applies the lines of the file (none when no file is open) to the run's
// table. Sets the run's records_loaded for each records line that loads.
// A read that fails ends the reading there as the end of the file does (a
// line begun before it is still applied), after which it is told as
// "<name>: <reason>".
void read_config_file(run_context& run, const config_file& config);
