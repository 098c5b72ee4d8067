// DOS names on a file system that tells case apart. The simulation runs
// under DOS, where "RECORDS", "records" and "Records" are one name; the
// folders an emulator serves as drive C hold what DOS programs wrote, mostly
// in capitals. Windows already matches names so; elsewhere a component that
// does not exist as written is looked up here among its directory's entries.
#pragma once

#include <cstddef>
#include <cstdint>

// One directory's entries, found by their lower-cased names.
struct dir_listing {
    uint64_t device;   // which directory: its device and inode numbers
    uint64_t inode;
    char* names;       // every entry's name, each ended by a zero byte
    size_t* slots;     // open addressing by lower-cased name: 1 + the offset in
                       // names of the first entry by bytes among those that
                       // differ only in case; 0 is an empty slot
    size_t slot_mask;  // the number of slots (a power of two) minus one
};

// A directory whose listing failed, and the reason.
struct dir_failure {
    uint64_t device;
    uint64_t inode;
    int error;
};

// The listings read in one run. Each directory is read at most once, when a
// name in it first fails to exist as written; later names in it cost a
// lookup. A listing that fails is remembered with its reason, and later
// names in that directory get the reason without reading it again. A run
// whose names all exist as written allocates nothing.
struct name_cache {
    dir_listing* listings = nullptr;
    size_t count = 0;
    size_t capacity = 0;
    dir_failure* failures = nullptr;
    size_t failure_count = 0;
    size_t failure_capacity = 0;
    size_t* index = nullptr;  // open addressing by device and inode: 1 + twice
                              // the position of the listing, or 2 + twice
                              // that of the failure; 0 is an empty slot
    size_t index_mask = 0;    // the number of slots (a power of two) minus one
    // The current directory's device and inode, looked up once: the run
    // stays in it, and its names are the ones most often matched.
    bool current_known = false;
    uint64_t current_device = 0, current_inode = 0;
    // When set, an open that walks its name (a DOS name: matched without
    // case, or cut at backslashes) writes the name it opened here (cut to
    // matched_size - 1 bytes), for a run that reports how each name was
    // found, and sets case_matched when a component was matched without
    // case; other opens leave both alone.
    char* matched = nullptr;
    size_t matched_size = 0;
    bool case_matched = false;

    name_cache() = default;
    ~name_cache();
    name_cache(const name_cache&) = delete;
    name_cache& operator=(const name_cache&) = delete;
};

// Frees every listing and forgets every failure; the cache can be used
// again afterwards.
void forget_listings(name_cache& cache);

#if !defined(_WIN32)
// Finds the entry of the directory open as `dir` (a descriptor, or
// AT_FDCWD) that `component` names without regard to ASCII case; among
// entries that differ only in case the first in byte order wins, so the
// result never depends on the order of the directory. Returns 0 with `match`
// set (valid until forget_listings), ENOENT when no entry matches, or the
// system's error number when the directory cannot be read, in this call or
// an earlier one.
int find_ignoring_case(name_cache& cache, int dir, const char* component, const char*& match);
#endif
