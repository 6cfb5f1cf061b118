#pragma once

#include <string>
#include <string_view>

// The processors this process may run on: those of its affinity mask (the machine's when the
// mask cannot be read), fewer when a processor quota of its control group or of one above it
// grants less time (a quota of 1.5 processors counts as 2). At least 1. Read anew on every call,
// so a process moved to other processors sees the change.
int UsableProcessors();

// The whole processors a cgroup v2 cpu.max text ("QUOTA PERIOD", in microseconds) grants,
// rounded up; 0 when it sets no limit ("max ...") or is not such a text.
int ProcessorsOfQuota(std::string_view cpuMax);

// The tightest processor quota (as ProcessorsOfQuota) of the control group that selfCgroup (the
// text of /proc/self/cgroup) names for the unified hierarchy, and of each group above it up to
// the hierarchy's root mounted at root; 0 when none of them limits the time, or the text names
// no group of the unified hierarchy.
int CgroupProcessorQuota(const std::string& root, std::string_view selfCgroup);
