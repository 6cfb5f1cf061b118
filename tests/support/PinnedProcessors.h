#pragma once

#include <sched.h>

// Pins the calling thread (and so the processes it starts) to the first count processors of its
// affinity for the object's life, then gives the affinity it had back.
class PinnedProcessors {
  public:
    explicit PinnedProcessors(int count) {
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu = 0, n = 0; cpu < CPU_SETSIZE && n < count; ++cpu)
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &set);
                ++n;
            }
        ok_ = CPU_COUNT(&set) == count && sched_setaffinity(0, sizeof set, &set) == 0;
    }
    ~PinnedProcessors() { sched_setaffinity(0, sizeof saved_, &saved_); }
    PinnedProcessors(const PinnedProcessors&) = delete;
    PinnedProcessors& operator=(const PinnedProcessors&) = delete;

    // Whether the thread runs on count processors now (false: it has fewer).
    bool Ok() const { return ok_; }

    // The processors of the calling thread's affinity.
    static int Available() {
        cpu_set_t set;
        return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    }

  private:
    cpu_set_t saved_;
    bool ok_ = false;
};
