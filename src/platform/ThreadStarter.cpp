#include "platform/ThreadStarter.h"

#include <atomic>
#include <new>
#include <system_error>

namespace {

// Starts still allowed before every start is refused; negative: no limit.
std::atomic<int> allowed{-1};

bool MayStart() {
    int n = allowed.load();
    while (n >= 0) {
        if (n == 0) return false;
        if (allowed.compare_exchange_weak(n, n - 1)) return true;
    }
    return true;
}

}  // namespace

bool ThreadStarter::Start(std::vector<std::thread>& pool, std::function<void()> task) {
    if (!MayStart()) return false;
    try {
        // Room first, so that once the thread runs nothing can throw and leave it joinable.
        pool.reserve(pool.size() + 1);
        pool.emplace_back(std::move(task));
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        // No memory for the thread's stack or its state: refused like any other thread.
        return false;
    }
    return true;
}

void ThreadStarter::RefuseAfter(int n) {
    allowed.store(n < 0 ? -1 : n);
}
