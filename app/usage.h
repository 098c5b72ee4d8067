// The usage text, written when the command line cannot be followed, and
// the hint for a player whose double-clicked tavrin found nothing to read.
#pragma once

#include "app/run_context.h"

// Writes the usage text to the run's sink; the run then ends with status 1.
void print_usage(run_context& run);

// Where tavrin looks and what to do, for the player who double-clicked it
// in a folder without the lap records file (such as the one it unpacked
// into): written to `err` after the messages, before the question that
// holds the window open.
void print_where_to_run(text_out& err);
