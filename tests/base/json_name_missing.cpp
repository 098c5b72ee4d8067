// Must not compile: the table of names misses the enum's last value. The
// test that compiles it passes on the writer's message alone.
#include "base/json_writer.h"

enum class shade : unsigned char { light, dark, count };

const char* const shades[] = {"light"};

const char* dark_name() { return json_name(shades, shade::dark); }
