#include "app/QtLocaleFormats.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

QtLocaleFormats::QtLocaleFormats(UiLanguage language) : locale_(QLocale::system()) {
    if (language == UiLanguage::Japanese && locale_.language() == QLocale::C)
        locale_ = QLocale(QLocale::Japanese, QLocale::Japan);
}

std::string QtLocaleFormats::ShortDate(const std::tm& t) const {
    const QDate date(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return locale_.toString(date, QLocale::ShortFormat).toStdString();
}

std::string QtLocaleFormats::TimeNoSeconds(const std::tm& t) const {
    QString format = locale_.timeFormat(QLocale::ShortFormat);
    // A short format that still shows seconds loses them with the separator before them.
    static const QRegularExpression seconds(QStringLiteral("[:.]?s{1,2}秒?"));
    format.remove(seconds);
    return locale_.toString(QTime(t.tm_hour, t.tm_min), format).trimmed().toStdString();
}
