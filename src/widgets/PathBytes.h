#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

// The bytes the floors below the window hold a path in, from the text the window shows, and
// back: the file system's own bytes on POSIX (QFile's encoding), UTF-8 on Windows, where the
// walk converts the system's wide names to UTF-8 (QFile's encoding there is the ANSI code page,
// which cannot spell every name).
QByteArray PathBytes(const QString& path);
QString PathFromBytes(std::string_view bytes);
