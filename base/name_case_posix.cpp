// DOS names, the POSIX half: the listings of directories, read at most
// once a run, and the match without case. Windows needs none.
#include "base/name_case.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// FNV-1a of the lower-cased bytes.
size_t hash_without_case(const char* name, size_t length) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < length; ++i) {
        h ^= static_cast<unsigned char>(lower(name[i]));
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

// Whether `entry` is `name` of `length` bytes but for case. A shorter entry
// stops at its zero byte, which no byte of the name equals.
bool same_without_case(const char* entry, const char* name, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (lower(entry[i]) != lower(name[i])) return false;
    }
    return entry[length] == '\0';
}

// The slot that holds `name`'s entry, or the empty slot where it would go.
size_t* slot_of(const dir_listing& listing, const char* name, size_t length) {
    for (size_t i = hash_without_case(name, length) & listing.slot_mask;; i = (i + 1) & listing.slot_mask) {
        size_t* slot = &listing.slots[i];
        if (*slot == 0 || same_without_case(listing.names + *slot - 1, name, length)) return slot;
    }
}

// The names of a directory's entries as they are read, each ended by a
// zero byte.
struct name_block {
    char* names = nullptr;
    size_t used = 0;  // bytes of names
    size_t room = 0;  // bytes allocated
    size_t count = 0;
};

// Adds `name` and its zero byte to the block; false when memory runs out.
bool add_name(name_block& block, const char* name) {
    size_t size = std::strlen(name) + 1;
    if (block.used + size > block.room) {
        size_t grown = block.room < 4096 ? 4096 : 2 * block.room;
        while (grown < block.used + size) grown *= 2;
        char* more = static_cast<char*>(std::realloc(block.names, grown));
        if (more == nullptr) return false;
        block.names = more;
        block.room = grown;
    }
    std::memcpy(block.names + block.used, name, size);
    block.used += size;
    ++block.count;
    return true;
}

// Reads the names of the entries of `dir` into `block`. Returns 0 or an
// error number; the block holds what was read either way.
int read_names(int dir, name_block& block) {
    int fd = openat(dir, ".", O_RDONLY | O_DIRECTORY);
    if (fd < 0) return errno;
    DIR* d = fdopendir(fd);
    if (d == nullptr) {
        int error = errno;
        close(fd);
        return error;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(d);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        if (!add_name(block, entry->d_name)) {
            error = ENOMEM;
            break;
        }
    }
    closedir(d);
    return error;
}

// Makes `listing` of the names read, which it takes: each name's slot by
// its lower-cased name, at most half the slots filled. Returns 0, or
// ENOMEM with the names freed.
int index_names(name_block& block, dir_listing& listing) {
    size_t slot_count = 16;
    while (slot_count < 2 * block.count) slot_count *= 2;
    auto* slots = static_cast<size_t*>(std::calloc(slot_count, sizeof(size_t)));
    if (slots == nullptr) {
        std::free(block.names);
        return ENOMEM;
    }
    listing.names = block.names;
    listing.slots = slots;
    listing.slot_mask = slot_count - 1;
    for (size_t at = 0; at < block.used;) {
        const char* name = block.names + at;
        size_t length = std::strlen(name);
        size_t* slot = slot_of(listing, name, length);
        if (*slot == 0 || std::strcmp(name, block.names + *slot - 1) < 0) *slot = at + 1;
        at += length + 1;
    }
    return 0;
}

// Reads the entries of `dir` into `listing`. Returns 0 or an error number.
int read_listing(int dir, dir_listing& listing) {
    name_block block;
    int error = read_names(dir, block);
    if (error != 0) {
        std::free(block.names);
        return error;
    }
    return index_names(block, listing);
}

size_t hash_of_directory(uint64_t device, uint64_t inode) {
    uint64_t h = (device * 0x9E3779B97F4A7C15ull) ^ inode;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 32));
}

// Whether the index slot value `slot` is the directory `device`/`inode`.
bool slot_names(const name_cache& cache, size_t slot, uint64_t device, uint64_t inode) {
    size_t at = (slot - 1) / 2;
    if ((slot - 1) % 2 != 0) return cache.failures[at].device == device && cache.failures[at].inode == inode;
    return cache.listings[at].device == device && cache.listings[at].inode == inode;
}

// The index slot of the directory `device`/`inode`, or the empty slot
// where it would go. The index keeps a run of names in many directories
// linear, where a search of the listings one by one grows with their
// number (measured by hand, doc/choices.md; the benchmark's "large folder"
// rows hold one folder).
size_t* index_slot(const name_cache& cache, uint64_t device, uint64_t inode) {
    for (size_t i = hash_of_directory(device, inode) & cache.index_mask;; i = (i + 1) & cache.index_mask) {
        size_t* slot = &cache.index[i];
        if (*slot == 0 || slot_names(cache, *slot, device, inode)) return slot;
    }
}

// Room in `array`, which holds `count` elements, for one more.
template <typename T>
bool room_for_one(T*& array, size_t count, size_t& capacity) {
    if (count < capacity) return true;
    size_t grown = capacity == 0 ? 4 : 2 * capacity;
    auto* more = static_cast<T*>(std::realloc(array, grown * sizeof(T)));
    if (more == nullptr) return false;
    array = more;
    capacity = grown;
    return true;
}

// Room for one more directory, listed or failed, whichever it turns out to
// be, and an index at most half full after it. Made before the directory
// is read, so that whatever the reading gives is kept.
bool make_room(name_cache& cache) {
    if (!room_for_one(cache.listings, cache.count, cache.capacity)) return false;
    if (!room_for_one(cache.failures, cache.failure_count, cache.failure_capacity)) return false;
    size_t known = cache.count + cache.failure_count;
    size_t slots = cache.index_mask + 1;
    if (cache.index != nullptr && 2 * (known + 1) <= slots) return true;
    size_t wanted = cache.index == nullptr ? 8 : 2 * slots;
    auto* index = static_cast<size_t*>(std::calloc(wanted, sizeof(size_t)));
    if (index == nullptr) return false;
    std::free(cache.index);
    cache.index = index;
    cache.index_mask = wanted - 1;
    for (size_t i = 0; i < cache.count; ++i) {
        *index_slot(cache, cache.listings[i].device, cache.listings[i].inode) = 1 + 2 * i;
    }
    for (size_t i = 0; i < cache.failure_count; ++i) {
        *index_slot(cache, cache.failures[i].device, cache.failures[i].inode) = 2 + 2 * i;
    }
    return true;
}

// The listing of `dir`, read now unless the run has read it, or failed to,
// before.
int listing_of(name_cache& cache, int dir, const dir_listing*& found) {
    uint64_t device = cache.current_device, inode = cache.current_inode;
    if (dir != AT_FDCWD || !cache.current_known) {
        struct stat st;
        if (fstatat(dir, ".", &st, 0) != 0) return errno;
        device = static_cast<uint64_t>(st.st_dev);
        inode = static_cast<uint64_t>(st.st_ino);
        if (dir == AT_FDCWD) {
            cache.current_known = true;
            cache.current_device = device;
            cache.current_inode = inode;
        }
    }
    if (cache.index != nullptr) {
        size_t slot = *index_slot(cache, device, inode);
        if (slot != 0) {
            size_t at = (slot - 1) / 2;
            if ((slot - 1) % 2 != 0) return cache.failures[at].error;
            found = &cache.listings[at];
            return 0;
        }
    }
    if (!make_room(cache)) return ENOMEM;
    dir_listing& listing = cache.listings[cache.count];
    listing.device = device;
    listing.inode = inode;
    int error = read_listing(dir, listing);
    if (error != 0) {
        cache.failures[cache.failure_count] = {device, inode, error};
        *index_slot(cache, device, inode) = 2 + 2 * cache.failure_count;
        ++cache.failure_count;
        return error;
    }
    *index_slot(cache, device, inode) = 1 + 2 * cache.count;
    ++cache.count;
    found = &listing;
    return 0;
}

}  // namespace

int find_ignoring_case(name_cache& cache, int dir, const char* component, const char*& match) {
    const dir_listing* listing = nullptr;
    int error = listing_of(cache, dir, listing);
    if (error != 0) return error;
    size_t slot = *slot_of(*listing, component, std::strlen(component));
    if (slot == 0) return ENOENT;
    match = listing->names + slot - 1;
    return 0;
}
