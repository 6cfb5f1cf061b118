#include "engine/ScanOptions.h"

#include <algorithm>

#include "platform/DirSource.h"
#include "platform/PathRules.h"
#include "platform/UsableProcessors.h"

int DefaultScanThreads() {
    // One worker per processor the process may use (its affinity and its control group's
    // quota, not the machine's: a container granted two processors of a large host sees the
    // host's count everywhere else). The listing is kernel work that divides well over the
    // processors. On a warm cache more workers than processors cost nothing measurable
    // (2 processors: 4, 8 and 16 workers take the same time), and on a cold one they hide the
    // disk's latency, hence at least 8; beyond 16 nothing is gained.
    return std::clamp(UsableProcessors(), 8, 16);
}

ScanOptions DefaultScanOptions() {
    ScanOptions o;
    o.rules = &PathRules::Native();
    o.source = &DirSource::Real();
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
