/*
 * Adapts write_standard_stream to the text_sink interface.
 */
#include "base/standard_stream.h"

namespace {

int write_to(void* target, const char* bytes, size_t count) {
    return write_standard_stream(*static_cast<const standard_stream*>(target), bytes, count);
}

// Static, because sinks keep pointers into it, and constant-initialized, so ready before std_out
// is set up.
standard_stream streams[] = {standard_stream::output, standard_stream::error};

}  // namespace

text_sink standard_sink(standard_stream stream) {
    return {write_to, &streams[stream == standard_stream::output ? 0 : 1]};
}
