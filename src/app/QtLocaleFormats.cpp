#include "app/QtLocaleFormats.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include "widgets/Utf8Text.h"

QtLocaleFormats::QtLocaleFormats(const UiLanguage& language) : language_(language) {}

// Read at every call, so the dates follow a change of the regional settings while the program
// runs.
QLocale QtLocaleFormats::Locale() const {
    const QLocale system = QLocale::system();
    if (!language_.cDates.empty() && system.language() == QLocale::C)
        return QLocale(FromUtf8(language_.cDates));
    return system;
}

std::string QtLocaleFormats::ShortDate(const std::tm& t) const {
    const QDate date(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return Locale().toString(date, QLocale::ShortFormat).toStdString();
}

std::string QtLocaleFormats::TimeNoSeconds(const std::tm& t) const {
    const QLocale locale = Locale();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // A short format that still shows seconds loses them with the separator before them.
    static const QRegularExpression seconds(QStringLiteral("[:.]?s{1,2}秒?"));
    format.remove(seconds);
    return locale.toString(QTime(t.tm_hour, t.tm_min), format).trimmed().toStdString();
}
