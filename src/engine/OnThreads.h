#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ThreadStarter.h"

// Runs f(0) .. f(n - 1), each on a thread of its own where the system grants one, f(0) on the
// calling thread, and returns when all are done. The parts no thread could be started for run
// on the calling thread after f(0), so f's parts must not wait for one another. What a part
// throws (memory running out, above all) is caught on its thread and, once every part has
// ended, the first of it is thrown again here; the parts not yet begun are then skipped.
template <class F>
void OnThreads(std::size_t n, F&& f) {
    std::mutex mutex;
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    auto part = [&](std::size_t i) {
        if (failed.load(std::memory_order_relaxed)) return;
        try {
            f(i);
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!failure) failure = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> pool;
    std::size_t started = 1;
    try {
        while (started < n && ThreadStarter::Start(pool, [&part, started] { part(started); }))
            ++started;
    } catch (...) {
        // Not even the room to start a thread: the calling thread does the rest.
    }
    part(0);
    for (std::size_t t = started; t < n; ++t) part(t);
    for (auto& th : pool) th.join();
    if (failure) std::rethrow_exception(failure);
}

// Cuts items 0 .. n - 1, of weights weight(i) adding up to total, into parts stretches of
// about equal weight, in order. Returns the parts + 1 bounds: stretch t is [cut[t], cut[t+1]).
template <class W>
std::vector<std::size_t> EvenCuts(std::size_t n, std::size_t parts, std::size_t total, W&& weight) {
    std::vector<std::size_t> cut(parts + 1, n);
    cut[0] = 0;
    for (std::size_t i = 0, t = 1, seen = 0; i < n && t < parts; ++i) {
        seen += weight(i);
        while (t < parts && seen * parts >= total * t) cut[t++] = i + 1;
    }
    return cut;
}
