#include "base/standard_stream.h"

namespace {

// One writer for each stream, so that a sink needs no target.
int write_output(void*, const char* bytes, size_t count) {
    return write_standard_stream(standard_stream::output, bytes, count);
}

int write_error(void*, const char* bytes, size_t count) {
    return write_standard_stream(standard_stream::error, bytes, count);
}

}  // namespace

text_sink standard_sink(standard_stream stream) {
    return {stream == standard_stream::output ? write_output : write_error, nullptr};
}
