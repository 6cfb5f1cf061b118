/*
 * Checks that ResolvedScanOptions fills unset fields from the defaults and passes set ones
 * through. Rules, source and progress are compared as pointers, so the very same objects must come
 * back.
 */
#include <gtest/gtest.h>

#include "engine/ScanOptions.h"
#include "platform/MemoryDirSource.h"
#include "platform/PathRules.h"

namespace {

TEST(ScanOptions, WhatIsLeftUnsetIsTheDefaultsAndWhatIsSetIsKept) {
    const ScanOptions defaults = DefaultScanOptions();
    const ScanOptions unset = ResolvedScanOptions(ScanOptions{});
    EXPECT_EQ(unset.rules, defaults.rules);
    EXPECT_EQ(unset.source, defaults.source);
    // The thread count comes back as a concrete number, while progress has no default and stays
    // null.
    EXPECT_EQ(unset.threads, DefaultScanThreads()) << "no holder needs to ask again";
    EXPECT_EQ(unset.progress, nullptr);

    MemoryDirSource source(PathRules::Windows());
    ScanProgress progress;
    ScanOptions given;
    given.rules = &PathRules::Windows();
    given.source = &source;
    given.threads = 3;
    given.progress = &progress;
    const ScanOptions kept = ResolvedScanOptions(given);
    EXPECT_EQ(kept.rules, &PathRules::Windows());
    EXPECT_EQ(kept.source, &source);
    EXPECT_EQ(kept.threads, 3);
    EXPECT_EQ(kept.progress, &progress);

    // Fields are resolved one by one: setting the source alone still leaves the rules to the
    // default.
    ScanOptions onlySource;
    onlySource.source = &source;
    EXPECT_EQ(ResolvedScanOptions(onlySource).rules, defaults.rules);
    EXPECT_EQ(ResolvedScanOptions(onlySource).source, &source);
}

}  // namespace
