// The usage text, written when the command line cannot be followed.
#pragma once

// Writes the usage text to standard error and ends the run with status 1.
[[noreturn]] void print_usage(const char* program_path);
