#pragma once

#include "app/MainFrame.h"
#include "document/QuenlarkDoc.h"
#include "engine/ScanOptions.h"
#include "platform/DirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"

// A main window shown over a document whose counts list source (not owned) with the POSIX
// rules and threads scan threads; its settings live in memory and its live count is progress.
struct MemoryWindow {
    MemoryWindow(DirSource& source, int threads)
        : doc(profile, 1920, Options(source, threads, progress)),
          frame(doc, profile, [this] { return progress.entries.load(); }) {
        frame.show();
    }

    static ScanOptions Options(DirSource& source, int threads, ScanProgress& progress) {
        ScanOptions scan;
        scan.rules = &PathRules::Posix();
        scan.source = &source;
        scan.threads = threads;
        scan.progress = &progress;
        return scan;
    }

    MemoryProfile profile;
    ScanProgress progress;
    CQuenlarkDoc doc;
    CMainFrame frame;
};
