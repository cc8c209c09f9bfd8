#pragma once

// Counts the heap allocations of the program that includes it, so a test can
// tell (or a benchmark report) what a warm frame allocates: nothing is the
// goal. It replaces the global operator new: include it in one source file
// of the program only, and compare the count before and after.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> allocations{0};

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the free in these with the malloc it cannot see behind operator new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
