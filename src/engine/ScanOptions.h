#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class DirSource;
class PathRules;

// A folder a count could not open or list, and so counted as empty: its full path and the
// system's reason (an errno value).
struct UnreadFolder {
    std::string path;
    int error = 0;
};

// Live counters a count adds to while it runs; readers poll them from other threads. Only the
// engine adds to them, it never resets them: the caller zeroes them before a count.
struct ScanProgress {
    // Entries found so far (files and folders recorded or listed).
    std::atomic<std::uint64_t> entries{0};
    // Folders listed so far.
    std::atomic<std::uint64_t> folders{0};
    // Folders that could not be opened for lack of descriptors, after every retry.
    std::atomic<std::uint64_t> unopened{0};
    // Folders that could not be read for any other reason, each walk's once each in path
    // order. Not live: a walk adds them as it ends, on the thread that ran it, so read them
    // once the count is over; the caller empties the list before a count.
    std::vector<UnreadFolder> unread;
};

// Where and how a count looks: the path rules, the listing source (neither owned), the
// number of scan threads (0: DefaultScanThreads(), put in by ResolvedScanOptions) and the live
// counters.
struct ScanOptions {
    const PathRules* rules = nullptr;
    DirSource* source = nullptr;
    int threads = 0;
    ScanProgress* progress = nullptr;  // not owned; null = no live counts
};

// The rules of the system built for over its real file system with the default thread count,
// no live counts.
ScanOptions DefaultScanOptions();

// options with the rules and the source it leaves unset taken from DefaultScanOptions(), and
// threads 0 made DefaultScanThreads(); every holder of options resolves them with this once, so
// no later use needs a fallback.
ScanOptions ResolvedScanOptions(ScanOptions options);

// The number of scan threads used when ScanOptions::threads is 0: one per processor this process
// may use, from 8 to 16.
int DefaultScanThreads();
