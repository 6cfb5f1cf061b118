#pragma once

#include <memory>
#include <string>

#include "document/QuenlarkDoc.h"
#include "engine/ScanOptions.h"
#include "platform/DirSource.h"
#include "platform/PathRules.h"
#include "platform/Profile.h"

// A document over profile that has counted folder of source (the earlier results cleared,
// subfolders searched) under the POSIX rules with one thread, as the windows' tests see it on a
// screen 1920 pixels wide. Neither profile nor source is owned; both must outlive it.
inline std::unique_ptr<CQuenlarkDoc> CountedDoc(Profile& profile, DirSource& source,
                                                const std::string& folder) {
    auto doc =
        std::make_unique<CQuenlarkDoc>(profile, 1920, ScanOptions{&PathRules::Posix(), &source, 1});
    doc->PrepareForCount(true);
    doc->CountFolder(folder);
    return doc;
}
