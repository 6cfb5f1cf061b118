#pragma once

// Makes one allocation of the test program fail as it does when memory runs out: this header
// replaces the program's operator new, so it is included in exactly one source file of a test
// program. Nothing fails until a test arms a fault, and each fault fires once.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <thread>

namespace allocation_faults {

inline std::atomic<bool> armed{false};
inline std::atomic<long> seen{0};  // allocations counted since the fault was armed
inline long failAt = -1;           // the allocation that fails, by count; -1: by size
inline std::size_t failSize = 0;   // the size whose next allocation fails
inline std::thread::id spared;     // a thread whose allocations never fail nor count
inline std::atomic<bool> fired{false};

inline void Check(std::size_t bytes) {
    if (spared != std::thread::id() && std::this_thread::get_id() == spared) return;
    if (failAt < 0) {
        if (bytes != failSize) return;
    } else if (seen.fetch_add(1, std::memory_order_relaxed) != failAt) {
        return;
    }
    if (!armed.exchange(false)) return;
    fired = true;
    throw std::bad_alloc();
}

}  // namespace allocation_faults

// The allocations a test may make fail.
struct AllocationFault {
    // Fails the allocation that follows skip others, counted on every thread but spared (none
    // when default), once.
    static void FailAfter(long skip, std::thread::id spared = {}) { Arm(skip, 0, spared); }
    // Fails the next allocation of exactly bytes on any thread but spared, once.
    static void FailSize(std::size_t bytes, std::thread::id spared = {}) { Arm(-1, bytes, spared); }
    // Counts allocations without failing any (see Seen).
    static void Count(std::thread::id spared = {}) { Arm(~0UL >> 1, 0, spared); }
    // Disarms the fault; returns whether it fired.
    static bool Off() {
        allocation_faults::armed = false;
        return allocation_faults::fired.load();
    }
    // Allocations counted since the fault was armed.
    static long Seen() { return allocation_faults::seen.load(); }

  private:
    static void Arm(long at, std::size_t bytes, std::thread::id spared) {
        allocation_faults::armed = false;
        allocation_faults::failAt = at;
        allocation_faults::failSize = bytes;
        allocation_faults::spared = spared;
        allocation_faults::seen = 0;
        allocation_faults::fired = false;
        allocation_faults::armed.store(true, std::memory_order_release);
    }
};

// Takes its memory from malloc, as the library's own operator new does; the deletes below
// give it back to free, so that every allocation and its release are one replaced pair
// (AddressSanitizer checks that they match).
void* operator new(std::size_t bytes) {
    if (allocation_faults::armed.load(std::memory_order_acquire)) allocation_faults::Check(bytes);
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) {
    return ::operator new(bytes);
}
// The library's own nothrow forms would take their memory from its operator new, not from
// malloc, and std::stable_sort gives its buffer back through the replaced delete: they are
// replaced as well, calling the new above as the library's do, so they fail with it too.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return ::operator new(bytes, std::nothrow);
}
// GCC takes free() of what a new returned for a mismatch, not seeing that this new is malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
