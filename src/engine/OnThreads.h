#pragma once

#include <cstddef>
#include <thread>
#include <vector>

// Runs f(0) .. f(n - 1) at once, f(0) on the calling thread, and returns when all are done.
template <class F>
void OnThreads(std::size_t n, F&& f) {
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < n; ++t) pool.emplace_back([&f, t] { f(t); });
    f(std::size_t{0});
    for (auto& th : pool) th.join();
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
