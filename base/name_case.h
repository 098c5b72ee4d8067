// DOS names on a file system that tells case apart. The simulation runs
// under DOS, where "RECORDS", "records" and "Records" are one name; the
// folders an emulator serves as drive C hold what DOS programs wrote, mostly
// in capitals. Windows already matches names so; elsewhere a name that does
// not exist as written is matched here, component by component.
#pragma once

#include <cstddef>

#if !defined(_WIN32)
// Writes into `out` the name of an existing entry that `name` names without
// regard to ASCII case. Each component is taken as written when an entry of
// that name exists; else it is matched against its directory's entries, and
// among entries that differ only in case the first in byte order wins, so
// the result never depends on the order of the directory. Empty, "." and
// ".." components stay as they are. Returns false when a component matches
// nothing, a directory cannot be read, or the name would not fit `size`.
bool match_name_ignoring_case(const char* name, char* out, size_t size);
#endif
