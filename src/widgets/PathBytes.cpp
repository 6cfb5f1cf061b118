/*
 * Both functions choose the encoding by the same compile-time test, so the two directions have to
 * change together.
 */
#include "widgets/PathBytes.h"

#include <QFile>

QByteArray PathBytes(const QString& path) {
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

QString PathFromBytes(std::string_view bytes) {
    const QByteArray b(bytes.data(), static_cast<qsizetype>(bytes.size()));
#ifdef Q_OS_WIN
    return QString::fromUtf8(b);
#else
    return QFile::decodeName(b);
#endif
}
