/*
 * Releases a name cache's heap memory, on request during a run and at its destruction.
 */
#include "base/name_case.h"

#include <cstdlib>

name_cache::~name_cache() { forget_listings(*this); }

void forget_listings(name_cache& cache) {
    for (size_t i = 0; i < cache.count; ++i) {
        std::free(cache.listings[i].names);
        std::free(cache.listings[i].slots);
    }
    std::free(cache.listings);
    std::free(cache.failures);
    std::free(cache.index);
    // Null pointers and zero counts let a second call, such as the destructor's after
    // run_program's, free nothing twice.
    cache.listings = nullptr;
    cache.failures = nullptr;
    cache.index = nullptr;
    cache.count = cache.capacity = cache.index_mask = 0;
    cache.failure_count = cache.failure_capacity = 0;
    cache.current_known = false;
}
