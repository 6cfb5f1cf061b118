// What the windows ask of the desktop when no test stands in: the dialogs the program shows and
// the URL a file is opened by.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include "support/CaseName.h"
#include "support/GuiWait.h"
#include "support/QStringPrint.h"
#include "widgets/DesktopChoosers.h"

namespace {

struct ExportCase {
    const char* what;
    const char* suffix;
    const char* filter;
};

class DesktopExport : public testing::TestWithParam<ExportCase> {};

// Each kind of exported file is asked for under its own filter and gets its suffix by default.
TEST_P(DesktopExport, AsksForTheNameUnderTheTypesFilter) {
    const ExportCase& c = GetParam();
    QWidget owner;
    owner.show();
    QStringList filters;
    QString suffix;
    ModalAnswer answer;
    answer.Arm([&](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) {
            filters = d->nameFilters();
            suffix = d->defaultSuffix();
        }
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(DesktopChoosers::Instance().ChooseExportName(&owner, c.suffix), "");
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(answer.title, QStringLiteral("名前を付けて保存"));
    EXPECT_EQ(filters, QStringList{QString::fromUtf8(c.filter)});
    EXPECT_EQ(suffix, QString::fromUtf8(c.suffix));
}

INSTANTIATE_TEST_SUITE_P(Types, DesktopExport,
                         testing::Values(ExportCase{"csv", "csv", "CSV ファイル (*.csv)"},
                                         ExportCase{"png", "png", "PNG 画像 (*.png)"},
                                         ExportCase{"svg", "svg", "SVG 画像 (*.svg)"},
                                         ExportCase{"a type without a name", "tsv", "*.tsv"}),
                         testsupport::NameFromWhat());

TEST(DesktopChoosers, PathsThatAreNotTextOpenWithTheirBytes) {
    const QUrl plain = DesktopChoosers::UrlOfPath("/d/写真 1.jpg");
    EXPECT_EQ(plain.toLocalFile(), QString::fromUtf8("/d/写真 1.jpg"));
    const QUrl raw = DesktopChoosers::UrlOfPath("/d/bad\xff name");
    EXPECT_TRUE(raw.isValid());
    EXPECT_TRUE(raw.isLocalFile());
    EXPECT_EQ(QByteArray::fromPercentEncoding(raw.path(QUrl::FullyEncoded).toLatin1()),
              QByteArray("/d/bad\xff name"));
}

}  // namespace
