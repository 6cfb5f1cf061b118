#pragma once

#include <functional>
#include <thread>
#include <vector>

// Starts the threads of the engine's pools. The system may refuse a thread (a limit on tasks
// per user or per container, or no memory for its stack); a pool then goes on with the threads it
// has, so a refusal is a result here, never an exception.
class ThreadStarter {
  public:
    // Starts a thread running task and appends it to pool. Returns false, with pool unchanged
    // and task not run, when the system refuses the thread.
    static bool Start(std::vector<std::thread>& pool, std::function<void()> task);

    // For tests: lets the next n starts through and refuses every later one, as a process at
    // its limit on tasks sees; a negative n lifts the limit again (the default).
    static void RefuseAfter(int n);
};
