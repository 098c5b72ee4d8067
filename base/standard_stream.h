// Standard output and standard error written as the system takes the
// bytes, with the reason of a write that fails: the program's own layer
// under its two text_outs, so that a failed write is told the same on
// every system (base/text_out.h says what becomes of it).
#pragma once

#include <cstddef>

#include "base/text_out.h"

enum class standard_stream : int { output = 1, error = 2 };

// The sink of a text_out that writes to `stream`.
text_sink standard_sink(standard_stream stream);

// Writes all `count` bytes, as many calls as the system needs; 0 when they
// all went, else the reason as an errno value. A write that is interrupted
// is made again, and a stream that would block (non-blocking, its reader
// slow) is waited on until it takes bytes. On Windows WriteFile's error is
// told as the same reason (base/windows_write.h).
int write_standard_stream(standard_stream stream, const char* bytes, size_t count);
