#pragma once
// Every operator new of the test program counted, for tests that check that
// something allocates nothing. Include it in one source file of a program:
// it replaces the global operator new and delete.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// The sanitizers bring their own allocator, which this counting would mix
// with; there the tests that count are skipped.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QM_COUNT_ALLOCATIONS 0
#else
#define QM_COUNT_ALLOCATIONS 1
#endif

namespace qm::test {
inline std::atomic<uint64_t> allocations { 0 };
} // namespace qm::test

#if QM_COUNT_ALLOCATIONS
void* operator new(std::size_t size)
{
    qm::test::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif
