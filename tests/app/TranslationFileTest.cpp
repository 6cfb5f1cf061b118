// The translation file of each language of the table: every source text has its translation,
// finished, in that language, keeping the source's placeholders, access key and line breaks.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <vector>

#include "support/CaseName.h"
#include "support/TranslatedLanguages.h"
#include "support/UiLanguageScope.h"

namespace {

struct Message {
    QString context, source, type;
    QStringList translations;  // one, or one per plural form
    bool numerus = false;
};

// The messages of the .ts file at path; empty when it cannot be read.
std::vector<Message> ReadTs(const QString& path, QString& error) {
    std::vector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open ") + path;
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message m;
            m.context = context;
            m.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    m.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    m.type = xml.attributes().value(QLatin1String("type")).toString();
                    if (m.numerus) {
                        while (xml.readNextStartElement()) m.translations << xml.readElementText();
                    } else {
                        m.translations << xml.readElementText();
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages.push_back(m);
        }
    }
    if (xml.hasError()) error = xml.errorString();
    return messages;
}

// The placeholders of text (%1, %d, %n …), sorted.
QStringList Placeholders(const QString& text) {
    static const QRegularExpression re(QStringLiteral("%(\\d+|[dn])"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();) found << it.next().captured();
    found.sort();
    return found;
}

// How many access keys text marks ("&&" is a plain ampersand).
int AccessKeys(QString text) {
    text.remove(QStringLiteral("&&"));
    return static_cast<int>(text.count(QLatin1Char('&')));
}

QString TsPath(const UiLanguage& language) {
    return QStringLiteral(QUENLARK_SOURCE_DIR "/translations/") +
           QString::fromUtf8(language.translation.data(),
                             static_cast<qsizetype>(language.translation.size())) +
           QStringLiteral(".ts");
}

class Translation : public testing::TestWithParam<testsupport::LanguageRow> {};

TEST_P(Translation, EverySourceTextIsTranslatedWhole) {
    const UiLanguage& language = *GetParam().language;
    QString error;
    const std::vector<Message> messages = ReadTs(TsPath(language), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(messages.size(), 50u);
    // Every plural text has the forms of the language (two in English, one in Chinese), as
    // lupdate laid them out.
    qsizetype forms = 0;
    for (const Message& m : messages) {
        const std::string where = (m.context + QStringLiteral(": ") + m.source).toStdString();
        EXPECT_TRUE(m.type.isEmpty()) << where << " is marked " << m.type.toStdString();
        if (m.numerus && forms == 0) forms = m.translations.size();
        ASSERT_EQ(m.translations.size(), m.numerus ? forms : 1) << where;
        ASSERT_GT(m.translations.size(), 0) << where;
        for (const QString& t : m.translations) {
            EXPECT_FALSE(t.isEmpty()) << where;
            EXPECT_FALSE(LeftInAnotherLanguage(language, t)) << where << " -> " << t.toStdString();
            EXPECT_EQ(Placeholders(t), Placeholders(m.source)) << where;
            // A translation keeps the source's access key; it may give one to an entry whose
            // source has none, where the language's menus and labels expect one.
            const int keys = AccessKeys(t);
            EXPECT_TRUE(keys == AccessKeys(m.source) || (keys == 1 && AccessKeys(m.source) == 0))
                << where << " -> " << t.toStdString();
            EXPECT_EQ(t.count(QLatin1Char('\n')), m.source.count(QLatin1Char('\n'))) << where;
        }
    }
}

// Within one menu or dialog no two entries share an access key.
TEST_P(Translation, AccessKeysAreUniqueWithinEachContextsGroups) {
    QString error;
    const std::vector<Message> messages = ReadTs(TsPath(*GetParam().language), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    auto key = [](const QString& text) {
        const qsizetype i = QString(text)
                                .replace(QStringLiteral("&&"), QStringLiteral("__"))
                                .indexOf(QLatin1Char('&'));
        return i < 0 || i + 1 >= text.size() ? QChar() : text.at(i + 1).toLower();
    };
    auto translation = [&messages](const char* context, const char* source) {
        for (const Message& m : messages)
            if (m.context == QLatin1String(context) && m.source == QString::fromUtf8(source))
                return m.translations.value(0);
        return QString();
    };
    const std::vector<std::vector<const char*>> groups = {
        {"フォルダ選択(&I)...", "集計結果を保存(&A)...", "印刷(&P)...", "印刷プレビュー(&V)",
         "プリンタの設定(&R)...", "最近選択したフォルダ", "終了(&X)"},
        {"ツールバー(&T)", "ステータスバー(&S)", "集計結果をクリア(&N)", "最新の情報に更新(&R)",
         "すべて選択(&A)", "選択の切り替え(&I)", "統計(&G)...", "設定(&O)..."},
        {"ファイル(&F)", "表示(&V)", "ヘルプ(&H)"},
    };
    for (const auto& group : groups) {
        QSet<QChar> seen;
        for (const char* source : group) {
            const QString t = translation("CMainFrame", source);
            ASSERT_FALSE(t.isEmpty()) << source;
            EXPECT_FALSE(seen.contains(key(t))) << t.toStdString();
            seen.insert(key(t));
        }
    }
    QSet<QChar> dialog;
    for (const char* source :
         {"前回の結果は消去(&K)", "前回の結果に追加(&A)", "そのつど指定(&D)",
          "サブフォルダも集計(&B)", "サイズの単位：", "クリア(&C)", "常に手前に表示(&V)"}) {
        const QString t = translation("CSetteiDlg", source);
        ASSERT_FALSE(t.isEmpty()) << source;
        EXPECT_FALSE(dialog.contains(key(t))) << t.toStdString();
        dialog.insert(key(t));
    }
    EXPECT_FALSE(dialog.contains(QLatin1Char('o'))) << "O is the OK button's";
}

INSTANTIATE_TEST_SUITE_P(Languages, Translation,
                         testing::ValuesIn(testsupport::TranslatedLanguages()),
                         testsupport::NameFromWhat());

const UiLanguage& LanguageCoded(std::string_view code) {
    for (const UiLanguage& l : UiLanguages())
        if (l.code == code) return l;
    return RecordLanguage();
}

// What the check above calls another language's, for a language that writes Han characters
// and one that does not.
struct ForeignCase {
    const char* what;
    std::string_view language;
    const char* text;
    bool foreign;
};

class ForeignText : public testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignText, IsToldByTheCharactersTheLanguageDoesNotWrite) {
    const ForeignCase& c = GetParam();
    const UiLanguage& language = LanguageCoded(c.language);
    ASSERT_EQ(language.code, c.language);
    EXPECT_EQ(LeftInAnotherLanguage(language, QString::fromUtf8(c.text)), c.foreign);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignText,
    testing::Values(ForeignCase{"simplified Han", "zh_CN", "统计文件(&F)", false},
                    // both are in GBK, the larger set, but in no Simplified Chinese text
                    ForeignCase{"traditional form", "zh_CN", "數", true},
                    ForeignCase{"Japanese-made character", "zh_CN", "込", true},
                    ForeignCase{"kana", "zh_CN", "文件のサイズ", true},
                    ForeignCase{"corner brackets", "zh_CN", "「文件」", true},
                    ForeignCase{"latin in English", "en", "Count files", false},
                    ForeignCase{"Han in English", "en", "Count 数", true}),
    testsupport::NameFromWhat());

}  // namespace
