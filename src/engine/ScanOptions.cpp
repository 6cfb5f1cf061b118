#include "engine/ScanOptions.h"

#include <algorithm>
#include <thread>

#include "platform/PathRules.h"
#include "platform/PosixDirSource.h"

int DefaultScanThreads() {
    unsigned n = std::thread::hardware_concurrency();
    // The listing is kernel work that divides well over the processors. On a warm cache
    // more workers than processors cost nothing measurable (2 processors: 4, 8 and 16
    // workers take the same time), and on a cold one they hide the disk's latency; beyond
    // 16 nothing is gained.
    return static_cast<int>(std::clamp(n == 0 ? 8u : n, 8u, 16u));
}

ScanOptions DefaultScanOptions() {
    ScanOptions o;
    o.rules = &PathRules::Posix();
    o.source = &PosixDirSource::Real();
    o.threads = 0;
    return o;
}

ScanOptions ResolvedScanOptions(ScanOptions options) {
    const ScanOptions defaults = DefaultScanOptions();
    if (!options.rules) options.rules = defaults.rules;
    if (!options.source) options.source = defaults.source;
    if (options.threads <= 0) options.threads = DefaultScanThreads();
    return options;
}
