#pragma once

#include <QString>
#include <string_view>

// The text of UTF-8 bytes as the window shows it, without a copy of the bytes on the way (the
// engine's texts are views and strings of UTF-8; bytes that are not UTF-8 show as replacement
// characters).
inline QString FromUtf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
