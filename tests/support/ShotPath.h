#pragma once

#include <QDir>
#include <QString>
#include <cstdlib>

// Where a picture named name goes when QUENLARK_SHOTS names a folder (the README's are made this
// way), the folder made first; empty when it names none, so the picture is only checked.
inline QString ShotPath(const char* name) {
    const char* dir = std::getenv("QUENLARK_SHOTS");
    if (!dir || !*dir) return {};
    QDir().mkpath(QString::fromLocal8Bit(dir));
    return QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name));
}
