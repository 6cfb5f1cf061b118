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
