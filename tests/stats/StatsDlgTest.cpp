// The statistics window driven as the user drives it: switches clicked, the mouse over the
// histogram, the pictures and the table saved and read back. The groups come from a count of an
// in-memory tree.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "StringTable.h"
#include "document/QuenlarkDoc.h"
#include "engine/Keys.h"
#include "engine/Target.h"
#include "platform/MemoryDirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"
#include "platform/TextCodec.h"
#include "stats/StatsChart.h"
#include "stats/StatsDlg.h"
#include "stats/StatsModel.h"
#include "support/CaseName.h"
#include "support/CountedDoc.h"
#include "support/CsvReader.h"
#include "support/FakeChoosers.h"
#ifndef _WIN32
#include "support/FifoReader.h"
#endif
#include "support/OwnedWindowTest.h"
#include "support/ShotPath.h"
#include "support/TranslatedLanguages.h"
#include "support/UiLanguageScope.h"

namespace {

std::string ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// A file the program wrote, as UTF-8 text (it writes code page 932 when every character fits).
std::string ReadText(const QString& path) {
    return TextCodec::Decode(ReadBytes(path));
}

#ifdef QUENLARK_SVG
// The texts of the SVG file at path, in their order.
QStringList SvgTexts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader svg(&file);
    QStringList texts;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("text"))
            texts << svg.readElementText(QXmlStreamReader::IncludeChildElements);
    return texts;
}

// All the SVG file's texts as one line: a line of mixed scripts is written in several pieces.
QString SvgLine(const QString& path) {
    return SvgTexts(path).join(QString()).simplified();
}
#endif

}  // namespace

class StatsWindow : public OwnedWindowTest<CStatsDlg> {
  protected:
    void SetUp() override {
        src.AddFolder("/d", 0);
        src.AddFolder("/d/sub", 0);
        // txt: sizes 0, 1, 3, 4096 x3, 5000, 70000; log: 2 MB files; png: a few large ones.
        src.AddFile("/d/empty.txt", 0);
        src.AddFile("/d/one.txt", 1);
        src.AddFile("/d/three.txt", 3);
        for (int i = 0; i < 3; ++i) src.AddFile("/d/page" + std::to_string(i) + ".txt", 4096);
        src.AddFile("/d/sub/five.txt", 5000);
        src.AddFile("/d/sub/big.txt", 70000);
        for (int i = 0; i < 4; ++i)
            src.AddFile("/d/sub/run" + std::to_string(i) + ".log", 2 * 1048576 + i);
        for (int i = 0; i < 3; ++i)
            src.AddFile("/d/photo" + std::to_string(i) + ".png", 300000 + 100000 * i);
        src.AddFile("/d/Makefile", 900);
        doc = CountedDoc(profile, src, "/d");
        mainWindow.resize(800, 500);
        mainWindow.show();
        choosers.exportName = [this](const std::string&) { return nextName; };
    }

    std::vector<const CTarget*> Groups(std::initializer_list<std::string_view> keys) const {
        std::vector<const CTarget*> groups;
        for (std::string_view k : keys) groups.push_back(doc->groups.Lookup(k));
        return groups;
    }
    void Open(const std::vector<const CTarget*>& groups, int unit = 0) {
        dlg = std::make_unique<CStatsDlg>(profile, &mainWindow);
        dlg->SetChoosers(choosers);
        tester = std::make_unique<QAbstractItemModelTester>(
            dlg->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        dlg->Fill(groups, unit);
        dlg->show();
        QCoreApplication::processEvents();
    }
    void OpenAll(int unit = 0) { Open(Groups({kFolderKey, kNoExtKey, "log", "png", "txt"}), unit); }
    std::string Ini(const char* key) {
        return profile.GetProfileString(CStatsDlg::kSection, key, "missing");
    }
    QString TablePath(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    std::string nextName;
    FakeChoosers choosers;  // answers every file name with nextName
};

TEST_F(StatsWindow, Screenshot) {
    OpenAll();
    const QImage shot = dlg->grab().toImage();
    if (const QString path = ShotPath("stats.png"); !path.isEmpty()) {
        EXPECT_TRUE(shot.save(path));
    }
}

namespace {

std::vector<std::string> BarKeys(const ShareBars& share) {
    std::vector<std::string> keys;
    for (const ShareBar& b : share.bars) keys.push_back(b.rest ? "(rest)" : b.key);
    return keys;
}

}  // namespace

TEST_F(StatsWindow, ShowsTheGroupsGivenAndTheCountSwitchReordersTheBars) {
    Open(Groups({"txt", "log", "png"}));
    // By size: log 8 MB, png 1.1 MB, txt 85 KB.
    EXPECT_EQ(BarKeys(dlg->Share()), (std::vector<std::string>{"log", "png", "txt"}));
    ASSERT_EQ(dlg->Model()->rowCount(), 3);
    EXPECT_EQ(dlg->Model()->index(0, 0).data().toString(), QStringLiteral("txt"));
    EXPECT_EQ(dlg->Figures().series.size(), 3u);

    QTest::mouseClick(dlg->CountSwitch(), Qt::LeftButton);
    EXPECT_EQ(dlg->Chart()->Picture().measure, ShareMeasure::Count);
    // By files: txt 8, log 4, png 3.
    EXPECT_EQ(BarKeys(dlg->Share()), (std::vector<std::string>{"txt", "log", "png"}));
    QTest::mouseClick(dlg->LogSwitch(), Qt::LeftButton);
    EXPECT_TRUE(dlg->Chart()->Picture().logCounts);
    dlg.reset();
    EXPECT_EQ(Ini("CountF"), "1");
    EXPECT_EQ(Ini("LogF"), "1");
}

TEST_F(StatsWindow, TableShowsFiguresInTheSizeUnitAndFoldersWithoutSizes) {
    OpenAll(2);
    const auto cell = [&](int r, int c) {
        return dlg->Model()->index(r, c).data().toString().toStdString();
    };
    ASSERT_EQ(dlg->Model()->rowCount(), 5);
    EXPECT_EQ(dlg->Model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("サイズ(KB)"));
    // The folder group: its count, no size figure at all.
    EXPECT_EQ(cell(0, 0), "<フォルダ>");
    EXPECT_EQ(cell(0, 1), "2");
    for (int c = 2; c < StatsModel::kColumns; ++c) EXPECT_EQ(cell(0, c), "") << c;
    // txt, sizes 0 1 3 4096 4096 4096 5000 70000: min, 10th (rank 1), 25th (rank 2), median
    // (rank 4), 75th (rank 6), 90th (rank 8), 99th (rank 8), max.
    EXPECT_EQ(cell(4, 0), "txt");
    const std::vector<std::string> want = {"85.2KB", "0.00KB", "0.00KB", "0.00KB", "4.00KB",
                                           "4.00KB", "68.3KB", "68.3KB", "68.3KB"};
    for (int c = 2; c < StatsModel::kColumns; ++c)
        EXPECT_EQ(cell(4, c), want[static_cast<std::size_t>(c - 2)]) << c;
}

TEST_F(StatsWindow, HoveringAndClickingABarTellsItsRangeAndCount) {
    Open(Groups({"txt"}));
    const auto& hits = dlg->Chart()->Hits();
    // txt fills bins 0, 1, 2, 13 (4096 x3), 13 (5000) and 17 (70000).
    const auto bar =
        std::find_if(hits.begin(), hits.end(), [](const auto& h) { return h.bin == 13; });
    ASSERT_NE(bar, hits.end());
    // The mouse moving over the bar, with no button down, as the window system sends it.
    const QPointF at = bar->rect.center();
    QMouseEvent move(QEvent::MouseMove, at, dlg->Chart()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(dlg->Chart(), &move);
    EXPECT_EQ(dlg->BarInfo()->text(),
              QStringLiteral("txt: 4KB 以上 8KB 未満 (4,096〜8,191 B) のファイル 4 個"));
    const auto empty =
        std::find_if(hits.begin(), hits.end(), [](const auto& h) { return h.bin == 0; });
    ASSERT_NE(empty, hits.end());
    QTest::mouseClick(dlg->Chart(), Qt::LeftButton, Qt::NoModifier, empty->rect.center().toPoint());
    EXPECT_EQ(dlg->BarInfo()->text(), QStringLiteral("txt: 0B のファイル 1 個"));
}

TEST_F(StatsWindow, BarTipsInEnglishSayFileForOneAndFilesForMore) {
    UiLanguageScope english(std::map<std::string, std::string>{{"LANG", "en_US.UTF-8"}});
    ASSERT_TRUE(english.Installed());
    Open(Groups({"txt"}));
    const StatsTable& table = dlg->Figures();
    const CoreTexts& texts = CoreTexts::English();
    EXPECT_EQ(StatsPainter::BarText(table, 0, 0, texts), QStringLiteral("txt: 1 file of 0B"));
    EXPECT_EQ(StatsPainter::BarText(table, 0, 1, texts),
              QStringLiteral("txt: 1 file from 1B to under 2B (1–1 B)"));
    EXPECT_EQ(StatsPainter::BarText(table, 0, 13, texts),
              QStringLiteral("txt: 4 files from 4KB to under 8KB (4,096–8,191 B)"));
}

// The pictures' texts are read back from the SVG file, which a build without Qt's SVG writer
// cannot make.
#ifdef QUENLARK_SVG
TEST_F(StatsWindow, TheRestBarInEnglishCountsItsTypesInTheirPluralForm) {
    UiLanguageScope english(std::map<std::string, std::string>{{"LANG", "en_US.UTF-8"}});
    ASSERT_TRUE(english.Installed());
    // One type more than the bars shown one each, then two more.
    for (std::size_t extra : {std::size_t{1}, std::size_t{2}}) {
        MemoryDirSource many{PathRules::Posix()};
        many.AddFolder("/m", 0);
        for (std::size_t i = 0; i < ShareBars::kTop + extra; ++i)
            many.AddFile("/m/f." + std::string(1, static_cast<char>('a' + i)), 1000 - i);
        MemoryProfile manyProfile;
        auto counted = CountedDoc(manyProfile, many, "/m");
        std::vector<const CTarget*> groups;
        for (std::size_t i = 0; i < ShareBars::kTop + extra; ++i)
            groups.push_back(counted->groups.Lookup(std::string(1, static_cast<char>('a' + i))));
        dlg = std::make_unique<CStatsDlg>(profile, &mainWindow);
        dlg->Fill(groups, 0, CoreTexts::English());
        dlg->show();
        const QString svg = TablePath("rest.svg");
        ASSERT_FALSE(dlg->SaveSvg(svg.toStdString()).Failed());
        const QString want =
            extra == 1 ? QStringLiteral("Others (1 type)") : QStringLiteral("Others (2 types)");
        EXPECT_TRUE(SvgTexts(svg).contains(want)) << SvgLine(svg).toStdString();
        dlg.reset();
    }
}
#endif

struct ScopeCase {
    const char* what;
    std::map<std::string, std::string> env;
    std::vector<std::string_view> keys;
    const char* types;  // as the pictures say it
    const char* total;
    const char* csvLabels[3];
};

class StatsScope : public StatsWindow, public testing::WithParamInterface<ScopeCase> {};

// Five rows of three hundred look like the whole count unless the window says otherwise: the
// pictures (and so the PNG, the SVG and the print) and the table's file all tell the folders,
// how many types of how many, and the total the shares are of.
TEST_P(StatsScope, TheWindowAndEveryExportSayWhatPartOfTheCountTheyShow) {
    const ScopeCase& c = GetParam();
    UiLanguageScope language(c.env);
    const CoreTexts& texts = *language.Language().texts;
    dlg = std::make_unique<CStatsDlg>(profile, &mainWindow);
    std::vector<const CTarget*> groups;
    for (std::string_view k : c.keys) groups.push_back(doc->groups.Lookup(k));
    dlg->Fill(groups, 0, texts, StatsPainter::Scope{{"/d", "/e, f"}, 4});
    dlg->show();
#ifdef QUENLARK_SVG
    const QString svg = TablePath("scope.svg");
    ASSERT_FALSE(dlg->SaveSvg(svg.toStdString()).Failed());
    // The scope's line comes first, before the share bars' title.
    const QString all = SvgLine(svg);
    const QString line =
        all.left(all.indexOf(texts.extensionHeader == "拡張子" ? QStringLiteral("拡張子ごと")
                                                               : QStringLiteral("Total size by")));
    EXPECT_TRUE(line.contains(QStringLiteral("/d, /e, f"))) << all.toStdString();
    EXPECT_TRUE(line.contains(QString::fromUtf8(c.types))) << line.toStdString();
    EXPECT_TRUE(line.trimmed().endsWith(QString::fromUtf8(c.total))) << line.toStdString();
#endif

    const QString csv = TablePath("scope.csv");
    ASSERT_FALSE(dlg->SaveCsv(csv.toStdString()).Failed());
    const auto lines = ReadCsv(ReadText(csv));
    ASSERT_EQ(lines.size(), 1 + groups.size() + 1 + 3);
    EXPECT_EQ(lines[groups.size() + 1], std::vector<std::string>{""});
    const std::string shownTypes = std::to_string(groups.size() - (c.keys[0] == kFolderKey));
    EXPECT_EQ(lines[groups.size() + 2], (std::vector<std::string>{c.csvLabels[0], "/d", "/e, f"}));
    EXPECT_EQ(lines[groups.size() + 3],
              (std::vector<std::string>{c.csvLabels[1], shownTypes, "4"}));
    EXPECT_EQ(lines[groups.size() + 4][0], c.csvLabels[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StatsScope,
    testing::Values(
        // txt 87,292 bytes and log 8,388,614: 8,475,906 bytes, 8.08MB.
        // A Japanese session, not none: with nothing set Windows' display language decides.
        ScopeCase{"Japanese part",
                  {{"LANG", "ja_JP.UTF-8"}},
                  {"txt", "log"},
                  "4 種類中 2 種類",
                  "割合の基準: 合計 8.08MB",
                  {"フォルダ", "表示した種類と全種類", "割合の基準(B)"}},
        ScopeCase{"Japanese whole",
                  {{"LANG", "ja_JP.UTF-8"}},
                  {kFolderKey, kNoExtKey, "log", "png", "txt"},
                  "全 4 種類",
                  "割合の基準: 合計 9.22MB",
                  {"フォルダ", "表示した種類と全種類", "割合の基準(B)"}},
        ScopeCase{"English part",
                  {{"LANG", "en_US.UTF-8"}},
                  {"txt", "log"},
                  "2 of 4 types",
                  "shares of a total of 8.08MB",
                  {"Folders", "Types shown, of all types", "Total the shares are of (B)"}},
        ScopeCase{"English whole",
                  {{"LANG", "en_US.UTF-8"}},
                  {kFolderKey, kNoExtKey, "log", "png", "txt"},
                  "all 4 types",
                  "shares of a total of 9.22MB",
                  {"Folders", "Types shown, of all types", "Total the shares are of (B)"}}),
    testsupport::NameFromWhat());

TEST_F(StatsWindow, AnExtensionHoldingANewlineIsShownEscapedOnItsOwnRow) {
    src.AddFile("/d/odd.a\nb", 10);
    doc = CountedDoc(profile, src, "/d");
    Open(Groups({"a\nb", "txt"}));
    EXPECT_EQ(dlg->Model()->Text(0, 0), "a\\nb");
    EXPECT_EQ(dlg->Model()->data(dlg->Model()->index(0, 0)).toString(), QStringLiteral("a\\nb"));
#ifdef QUENLARK_SVG
    const QString svg = TablePath("odd.svg");
    ASSERT_FALSE(dlg->SaveSvg(svg.toStdString()).Failed());
    EXPECT_TRUE(SvgLine(svg).contains(QStringLiteral("a\\nb"))) << SvgLine(svg).toStdString();
#endif
    // The file keeps the name's bytes, as the counter's comma-separated output does.
    ASSERT_FALSE(dlg->SaveCsv(TablePath("odd.csv").toStdString()).Failed());
    EXPECT_NE(ReadText(TablePath("odd.csv")).find("\"a\nb\",1,10,"), std::string::npos);
}

// The keys of the table's rows as shown, top to bottom.
std::vector<std::string> ShownKeys(const StatsModel& model) {
    std::vector<std::string> keys;
    for (int r = 0; r < model.rowCount(); ++r) keys.push_back(model.Text(r, 0));
    return keys;
}

TEST_F(StatsWindow, AClickOnAHeaderSortsTheTableWithTheFolderRowFirst) {
    OpenAll();
    QHeaderView* header = dlg->Table()->horizontalHeader();
    EXPECT_EQ(ShownKeys(*dlg->Model()),
              (std::vector<std::string>{"<フォルダ>", "<なし>", "log", "png", "txt"}))
        << "the order given until a header is clicked";
    const auto click = [&](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // By count: <なし> 1, png 3, log 4, txt 8; then the other way.
    click(1);
    EXPECT_EQ(ShownKeys(*dlg->Model()),
              (std::vector<std::string>{"<フォルダ>", "<なし>", "png", "log", "txt"}));
    click(1);
    EXPECT_EQ(ShownKeys(*dlg->Model()),
              (std::vector<std::string>{"<フォルダ>", "txt", "log", "png", "<なし>"}));
    // By the maximum: README 900, txt 70,000, png 500,000, log 2 MB.
    click(StatsModel::kColumns - 1);
    EXPECT_EQ(ShownKeys(*dlg->Model()),
              (std::vector<std::string>{"<フォルダ>", "<なし>", "txt", "png", "log"}));
    // The file is written in the order shown.
    ASSERT_FALSE(dlg->SaveCsv(TablePath("sorted.csv").toStdString()).Failed());
    const auto lines = ReadCsv(ReadText(TablePath("sorted.csv")));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[2][0], "<なし>");
    EXPECT_EQ(lines[5][0], "log");
    // A refill keeps the order chosen.
    dlg->Fill(Groups({"txt", "log", kNoExtKey}), 0);
    EXPECT_EQ(ShownKeys(*dlg->Model()), (std::vector<std::string>{"<なし>", "txt", "log"}));
}

// No figure of the table cut, and its last column (Max) whole inside the window.
static void ExpectEveryFigureWholeAndTheMaxColumnInside(CStatsDlg& dlg) {
    QTableView* table = dlg.Table();
    QHeaderView* header = table->horizontalHeader();
    const QFontMetrics fm = table->fontMetrics();
    for (int c = 1; c < StatsModel::kColumns; ++c)
        for (int r = 0; r < dlg.Model()->rowCount(); ++r)
            EXPECT_LT(fm.horizontalAdvance(QString::fromStdString(dlg.Model()->Text(r, c))),
                      header->sectionSize(c))
                << r << "," << c;
    const int last = StatsModel::kColumns - 1;
    EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last),
              table->viewport()->width())
        << "the Max column is whole in the window";
}

TEST_F(StatsWindow, EveryFigureShowsWholeAndTheMaxColumnFitsTheDefaultSize) {
    OpenAll(kDefaultByteUnit);
    ExpectEveryFigureWholeAndTheMaxColumnInside(*dlg);
}

// On a screen of 800×600 a long extension name gives way to the figures: it is elided, and the
// Max column stays in the window, with no digit of any figure cut.
TEST_F(StatsWindow, OnAnEightHundredBySixHundredScreenALongNameGivesWayToTheMaxColumn) {
    MemoryDirSource named{PathRules::Posix()};
    named.AddFolder("/m", 0);
    named.AddFile("/m/a.a-rather-long-extension-name-from-a-build-tool", 12345);
    for (int i = 0; i < 20; ++i) named.AddFile("/m/f" + std::to_string(i) + ".dat", 4096 * i);
    MemoryProfile namedProfile;
    auto counted = CountedDoc(namedProfile, named, "/m");
    dlg = std::make_unique<CStatsDlg>(profile, &mainWindow);
    dlg->resize(800, 560);
    dlg->Fill({counted->groups.Lookup("a-rather-long-extension-name-from-a-build-tool"),
               counted->groups.Lookup("dat")},
              kDefaultByteUnit);
    dlg->show();
    QCoreApplication::processEvents();
    ExpectEveryFigureWholeAndTheMaxColumnInside(*dlg);
}

// The labels are read back from the SVG file, which a build without Qt's SVG writer cannot
// make.
#ifdef QUENLARK_SVG
class StatsLabels : public StatsWindow,
                    public testing::WithParamInterface<testsupport::LanguageRow> {};

// At the window's first size, in each language's own font (the CJK faces have tall lines),
// every share bar and every percentile strip names its extension, as does the legend.
TEST_P(StatsLabels, EachShareBarAndPercentileStripIsLabelledWithItsExtension) {
    UiLanguageScope language(testsupport::SessionOf(*GetParam().language));
    dlg = std::make_unique<CStatsDlg>(profile, &mainWindow);
    dlg->Fill(Groups({"txt", "log", "png"}), 0, *language.Language().texts);
    dlg->show();
    QCoreApplication::processEvents();
    const QString svg = TablePath("strips.svg");
    ASSERT_FALSE(dlg->SaveSvg(svg.toStdString()).Failed());
    // Each key: its share bar, its legend entry and its strip.
    for (const char* key : {"txt", "log", "png"})
        EXPECT_EQ(SvgTexts(svg)
                      .filter(QRegularExpression(
                          QStringLiteral("^\\s*%1\\s*$").arg(QString::fromLatin1(key))))
                      .size(),
                  3)
            << key << ": " << SvgLine(svg).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, StatsLabels, testing::ValuesIn(testsupport::EveryLanguage()),
                         testsupport::NameFromWhat());
#endif

TEST_F(StatsWindow, PicturesAndTableSavedFromTheButtonsReadBack) {
    OpenAll(0);
    nextName = TablePath("shares.png").toStdString();
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("savePng")), Qt::LeftButton);
    const QImage png(TablePath("shares.png"));
    EXPECT_EQ(png.size(), dlg->Chart()->size());

    nextName = TablePath("shares.svg").toStdString();
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("saveSvg")), Qt::LeftButton);
    QFile svgFile(TablePath("shares.svg"));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&svgFile);
    int texts = 0;
    QString root;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement) {
            if (root.isEmpty()) root = svg.name().toString();
            if (svg.name() == QLatin1String("text")) ++texts;
        }
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("svg"));
    EXPECT_GT(texts, 20);  // the labels are text, not pictures of text

    nextName = TablePath("table.csv").toStdString();
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("saveCsv")), Qt::LeftButton);
    EXPECT_EQ(choosers.exportSuffixes, (std::vector<std::string>{"png", "svg", "csv"}));
    const auto lines = ReadCsv(ReadText(TablePath("table.csv")));
    // The table, an empty line and the three lines of what it is a part of.
    ASSERT_EQ(lines.size(), 1u + static_cast<std::size_t>(dlg->Model()->rowCount()) + 1 + 3);
    for (int c = 0; c < StatsModel::kColumns; ++c)
        EXPECT_EQ(lines[0][static_cast<std::size_t>(c)], dlg->Model()->ExactHeader(c));
    for (int r = 0; r < dlg->Model()->rowCount(); ++r)
        for (int c = 0; c < StatsModel::kColumns; ++c)
            EXPECT_EQ(lines[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)],
                      dlg->Model()->ExactText(r, c))
                << r << "," << c;
}

// Each command is one action: the context menu shows the buttons' commands under the buttons'
// texts, an entry does what its button does, and Ctrl+P is the print entry's key.
TEST_F(StatsWindow, TheMenuAndTheButtonsShareOneActionPerCommand) {
    OpenAll(0);
    QList<QAction*> entries;
    QTimer::singleShot(100, [&] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // The separator goes with the menu; the entries are the window's.
            for (QAction* a : m->actions())
                if (!a->isSeparator()) entries << a;
            m->close();
        }
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(dlg.get(), &menu);
#ifdef QUENLARK_SVG
    const std::vector<const char*> buttons = {"savePng", "saveSvg", "saveCsv", "print"};
#else
    // Built without the SVG writer: neither the menu nor a shown button offers SVG.
    const std::vector<const char*> buttons = {"savePng", "saveCsv", "print"};
    EXPECT_TRUE(dlg->findChild<QPushButton*>(QStringLiteral("saveSvg"))->isHidden());
#endif
    ASSERT_EQ(static_cast<std::size_t>(entries.size()), buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto* button = dlg->findChild<QPushButton*>(QString::fromLatin1(buttons[i]));
        ASSERT_NE(button, nullptr) << buttons[i];
        const QAction* entry = entries[static_cast<qsizetype>(i)];
        EXPECT_EQ(entry->text(), button->text()) << buttons[i];
        EXPECT_TRUE(dlg->actions().contains(entry)) << buttons[i];
    }
    EXPECT_EQ(entries.back()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    nextName = TablePath("from-menu.csv").toStdString();
    entries[entries.size() - 2]->trigger();
    EXPECT_EQ(choosers.exportSuffixes, (std::vector<std::string>{"csv"}));
    EXPECT_TRUE(QFile::exists(TablePath("from-menu.csv")));
}

// Whatever unit the window shows, the file holds every size in bytes: an 8-byte minimum is 8,
// not 0.00, and each size header says the unit.
TEST_F(StatsWindow, TableIsSavedInExactBytesWhateverTheUnitShown) {
    for (int unit : {0, 1, 2, 3, 4}) {
        OpenAll(unit);
        const QString path = TablePath("exact.csv");
        ASSERT_FALSE(dlg->SaveCsv(path.toStdString()).Failed());
        const std::string bytes = ReadText(path);
        const auto lines = ReadCsv(bytes);
        ASSERT_EQ(lines.size(), 6u + 1 + 3) << unit;
        EXPECT_EQ(lines[0], (std::vector<std::string>{"拡張子", "数", "サイズ(B)", "最小(B)",
                                                      "10%(B)", "25%(B)", "中央値(B)", "75%(B)",
                                                      "90%(B)", "99%(B)", "最大(B)"}))
            << unit;
        EXPECT_EQ(lines[5], (std::vector<std::string>{"txt", "8", "87292", "0", "0", "1", "4096",
                                                      "4096", "70000", "70000", "70000"}))
            << unit;
        // The folder group has no sizes: its size cells stay empty.
        EXPECT_EQ(lines[1][2], "") << unit;
        // Numbers are not quoted; the key is.
        EXPECT_NE(bytes.find("\r\n\"txt\",8,87292,0,0,1,"), std::string::npos) << unit;
        dlg.reset();
    }
}

TEST_F(StatsWindow, TheTablesHeadersInEnglishNameTheUnitOfEverySize) {
    UiLanguageScope english(std::map<std::string, std::string>{{"LANG", "en_US.UTF-8"}});
    ASSERT_TRUE(english.Installed());
    dlg = std::make_unique<CStatsDlg>(profile, &mainWindow);
    dlg->Fill(Groups({"txt"}), 2, CoreTexts::English());
    const QString path = TablePath("english.csv");
    ASSERT_FALSE(dlg->SaveCsv(path.toStdString()).Failed());
    EXPECT_TRUE(ReadBytes(path).starts_with("\xEF\xBB\xBF\"Extension\",")) << "UTF-8 with its mark";
    EXPECT_EQ(
        ReadCsv(ReadText(path))[0],
        (std::vector<std::string>{"Extension", "Count", "Size (B)", "Min (B)", "10% (B)", "25% (B)",
                                  "Median (B)", "75% (B)", "90% (B)", "99% (B)", "Max (B)"}));
}

TEST_F(StatsWindow, AFileThatCannotBeWrittenShowsTheErrorAndLeavesNothing) {
    OpenAll();
    // A folder in the path that is a file: nothing can be made below it.
    QFile blocker(TablePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    nextName = TablePath("blocker/table.csv").toStdString();
    QString shown, why;
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            why = box->informativeText();
            box->close();
        }
    });
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("saveCsv")), Qt::LeftButton);
    EXPECT_EQ(shown, QString::fromUtf8(Str::kError));
    EXPECT_EQ(why, QStringLiteral("統計を「%1」に保存できませんでした。"
                                  "パスの途中にフォルダでなくファイルがあります。")
                       .arg(TablePath("blocker/table.csv")));
    EXPECT_FALSE(QFile::exists(TablePath("blocker/table.csv")));
}

TEST_F(StatsWindow, ClearEmptiesPicturesAndTable) {
    OpenAll();
    dlg->Clear();
    EXPECT_EQ(dlg->Model()->rowCount(), 0);
    EXPECT_TRUE(dlg->Share().bars.empty());
    EXPECT_TRUE(dlg->Figures().series.empty());
    // Empty pictures draw and save as well.
    EXPECT_FALSE(dlg->SavePng(TablePath("empty.png").toStdString()).Failed());
}

struct StoredSize {
    const char* what;
    const char* w;
    const char* h;
    int wantW, wantH;  // -1: the screen's available width or height
};

class StatsWindowSize : public StatsWindow, public ::testing::WithParamInterface<StoredSize> {};

TEST_P(StatsWindowSize, StoredSizeIsCorrectedAndWrittenBack) {
    const StoredSize& c = GetParam();
    if (*c.w) profile.WriteProfileString(CStatsDlg::kSection, "SizeW", c.w);
    if (*c.h) profile.WriteProfileString(CStatsDlg::kSection, "SizeH", c.h);
    OpenAll();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const int wantW = c.wantW < 0 ? work.width() : c.wantW;
    const int wantH = c.wantH < 0 ? work.height() : c.wantH;
    // Offscreen windows have no frame: the outer size is the window's own.
    EXPECT_EQ(dlg->frameGeometry().size(), QSize(wantW, wantH));
    dlg.reset();
    EXPECT_EQ(Ini("SizeW"), std::to_string(wantW));
    EXPECT_EQ(Ini("SizeH"), std::to_string(wantH));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StatsWindowSize,
                         ::testing::Values(StoredSize{"kept", "500", "400", 500, 400},
                                           StoredSize{"tooSmall", "10", "-5", 320, 240},
                                           StoredSize{"tooLarge", "100000", "100000", -1, -1},
                                           StoredSize{"notANumber", "wide", "tall", 320, 240}),
                         testsupport::NameFromWhat());

TEST_F(StatsWindow, FollowsTheDarkPalette) {
    OpenAll();
    QPalette dark = dlg->palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dlg->setPalette(dark);
    const QImage shot = dlg->Chart()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(0x20, 0x20, 0x20));
    // Text in the light colour is drawn on it.
    bool lightText = false;
    for (int y = 0; y < shot.height() && !lightText; ++y)
        for (int x = 0; x < shot.width() && !lightText; ++x)
            lightText = shot.pixelColor(x, y).lightness() > 0xc0;
    EXPECT_TRUE(lightText);
}

TEST_F(StatsWindow, PrintsPicturesAndTheWholeTable) {
    if (std::string(QUENLARK_PDFTOTEXT).empty()) GTEST_SKIP() << "no pdftotext";
    // Enough groups for the table to run on to a second page.
    for (int i = 0; i < 120; ++i) src.AddFile("/d/many/f." + std::to_string(1000 + i) + "x", 10);
    doc->PrepareForCount(true);
    doc->CountFolder("/d");
    std::vector<const CTarget*> groups;
    doc->groups.ForEach([&](std::string_view, const CTarget* g) { groups.push_back(g); });
    Open(groups, 1);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = TablePath("stats.pdf");
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(dlg->PrintTo(printer));
    if (const QString shot = ShotPath("stats-print.pdf"); !shot.isEmpty()) {
        QFile::remove(shot);
        QFile::copy(pdf, shot);
    }
    QProcess process;
    process.start(QStringLiteral(QUENLARK_PDFTOTEXT), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_GE(pages.size(), 2);
    EXPECT_TRUE(pages.value(0).contains(QStringLiteral("拡張子ごとの合計サイズ")));
    EXPECT_TRUE(pages.value(0).contains(QStringLiteral("ファイルサイズの分布")));
    // Every group's row is printed, the last one included, with the header on each page.
    EXPECT_TRUE(text.contains(QStringLiteral("1119x")));
    for (const QString& page : pages) EXPECT_TRUE(page.contains(QStringLiteral("中央値")));
}

// A pipe named as the output file would hold the window until something read it.
// Windows makes no pipe in a folder (its pipes live under \\.\pipe\).
#ifndef _WIN32
TEST_F(StatsWindow, PrintingToAPipeIsRefusedBeforeAnythingIsPrinted) {
    OpenAll();
    const QString fifo = TablePath("pipe.pdf");
    FifoReader reader(fifo.toStdString());
    ASSERT_TRUE(reader.Ready());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fifo);
    EXPECT_FALSE(dlg->PrintTo(printer));
    EXPECT_EQ(reader.Bytes(), 0u);
}
#endif

TEST_F(StatsWindow, FollowsTheWindowsFont) {
    OpenAll();
    const int before = dlg->Chart()->sizeHint().height();
    QFont big = dlg->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    dlg->setFont(big);
    EXPECT_EQ(dlg->Chart()->font().pointSizeF(), big.pointSizeF());
    // Twice the text needs more room for the same lines.
    EXPECT_GT(dlg->Chart()->sizeHint().height(), before * 3 / 2);
}
