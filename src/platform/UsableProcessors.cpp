#include "platform/UsableProcessors.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>

#include <bit>
#endif

namespace {

std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The processors of the process's affinity mask, or 0 when it cannot be told.
int AffinityProcessors() {
#if defined(__linux__)
    // A mask of the fixed size covers 1024 processors; larger machines need a bigger one.
    for (int size = CPU_SETSIZE; size <= (1 << 16); size *= 2) {
        cpu_set_t* set = CPU_ALLOC(static_cast<std::size_t>(size));
        if (!set) return 0;
        const std::size_t bytes = CPU_ALLOC_SIZE(static_cast<std::size_t>(size));
        const int got = sched_getaffinity(0, bytes, set);
        const int n = got == 0 ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (got == 0) return n;
        if (errno != EINVAL) return 0;
    }
#elif defined(_WIN32)
    // The mask covers the process's processor group; a process spread over several groups has
    // none to tell, and the machine's count stands.
    DWORD_PTR process = 0, system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0)
        return std::popcount(static_cast<std::uint64_t>(process));
#endif
    return 0;
}

}  // namespace

int ProcessorsOfQuota(std::string_view cpuMax) {
    const std::size_t blank = cpuMax.find(' ');
    if (blank == std::string_view::npos) return 0;
    auto number = [](std::string_view text, std::uint64_t& out) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    };
    std::uint64_t quota = 0, period = 0;
    if (!number(cpuMax.substr(0, blank), quota) || !number(cpuMax.substr(blank + 1), period) ||
        quota == 0 || period == 0)
        return 0;
    const std::uint64_t whole = quota / period + (quota % period != 0);
    return static_cast<int>(std::min<std::uint64_t>(whole, 1 << 20));
}

int CgroupProcessorQuota(const std::string& root, std::string_view selfCgroup) {
    // The unified hierarchy's line is "0::PATH"; the lines of the older hierarchies name a
    // controller between the colons.
    std::string_view group;
    bool found = false;
    while (!selfCgroup.empty()) {
        const std::size_t end = selfCgroup.find('\n');
        std::string_view line = selfCgroup.substr(0, end);
        selfCgroup.remove_prefix(end == std::string_view::npos ? selfCgroup.size() : end + 1);
        if (line.substr(0, 3) == "0::") {
            group = line.substr(3);
            found = true;
            break;
        }
    }
    if (!found || group.empty() || group.front() != '/') return 0;
    // A group's quota holds for every group below it, so the tightest on the way up counts.
    int tightest = 0;
    std::string path(group);
    for (;;) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        const int q =
            ProcessorsOfQuota(ReadSmallFile(root + (path == "/" ? "" : path) + "/cpu.max"));
        if (q > 0) tightest = tightest == 0 ? q : std::min(tightest, q);
        if (path == "/") break;
        path.erase(path.rfind('/'));
        if (path.empty()) path = "/";
    }
    return tightest;
}

int UsableProcessors() {
    int n = AffinityProcessors();
    if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
    if (n <= 0) n = 1;
#if defined(__linux__)
    const int quota = CgroupProcessorQuota("/sys/fs/cgroup", ReadSmallFile("/proc/self/cgroup"));
    if (quota > 0) n = std::min(n, quota);
#endif
    return n;
}
