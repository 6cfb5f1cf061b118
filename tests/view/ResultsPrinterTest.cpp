/*
 * Checks how a results list is laid out on paper and how the print, preview and setup commands
 * behave. Layout tests paint one page of a FakeSource through a recording paint device and compare
 * text positions in 600 dpi units. The PDF tests print to a temporary file and mostly read it back
 * as text with pdftotext. Dialogs and message boxes block their caller, so a timer that will
 * answer them has to be running before the call that opens them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include "support/FifoReader.h"
#endif
#include "view/PrintSource.h"
#include "view/ResultsPrinter.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A results list as printing sees it: three columns, rows of texts, an order that can be made
// unreadable and a row that can throw.
class FakeSource : public PrintSource {
  public:
    // Maps screen position to logical column: {1, 0, 2} shows column 1 first. Widths, headers and
    // row texts are indexed by the logical column, so dragging a column changes only this array.
    std::array<int, 3> order{0, 1, 2};
    bool orderReadable = true;
    std::array<int, 3> widths{100, 60, 120};
    std::array<std::string, 3> headers{"拡張子", "数", "サイズ(KB)"};
    std::vector<std::array<std::string, 3>> rows;
    // Rows count from 0, so -1 matches none and nothing throws.
    int throwingRow = -1;

    bool GetColumnOrder(int out[3]) const override {
        // The order is filled in even when the result is false, so a caller that ignored the
        // result would still draw a page and the tests would notice.
        for (int i = 0; i < 3; ++i) out[i] = order[i];
        return orderReadable;
    }
    int RowCount() const override { return static_cast<int>(rows.size()); }
    std::string RowText(int row, int column) const override {
        if (row == throwingRow) throw std::runtime_error("row went away");
        // at() throws on a bad row or column, so a wrong index shows up as a failed page rather
        // than a stray read.
        return rows.at(row).at(column);
    }
    int ColumnWidth(int logical) const override { return widths.at(logical); }
    std::string HeaderText(int logical) const override { return headers.at(logical); }
};

// Rows "ext001".. with counts and sizes that tell the rows apart.
void FillRows(FakeSource& source, int count) {
    for (int i = 1; i <= count; ++i) {
        char ext[16], number[16], size[24];
        std::snprintf(ext, sizeof ext, "ext%03d", i);
        std::snprintf(number, sizeof number, "%d", i * 7);
        // Writes i * 1001 with a thousands separator: row 1 gives "1,001" and row 99 gives
        // "99,099". The count is i * 7, so row 99 has 693.
        std::snprintf(size, sizeof size, "%d,%03d", i, i);
        source.rows.push_back({ext, number, size});
    }
}

// One text as the painter put it on the device: its runs joined (a text mixing scripts arrives
// in several items), with the baseline start, width and whether a clip was active.
struct DrawnText {
    QString text;
    QPointF baseline;
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    // QFont reports -1 here when its size was set in points, so a positive value also shows that
    // the font was sized in device pixels.
    int pixelSize = 0;
    QFont font;
    bool clipped = false;

    qreal left() const { return baseline.x(); }
    qreal right() const { return baseline.x() + width; }
    // Device y grows downward, so the top of the text is the baseline minus the ascent.
    qreal top() const { return baseline.y() - ascent; }
};

// A paint engine that keeps text and drops everything else. State changes can be ignored because
// the font comes with each text item and clipping is read from the painter at that moment.
class RecordingEngine : public QPaintEngine {
  public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const bool clipped = painter()->hasClipping();
        if (!texts.empty()) {
            DrawnText& last = texts.back();
            // A piece continues the previous text when it sits on the same baseline and starts
            // where that one ended. "サイズ(KB)" may arrive as "サイズ" and "(KB)" and is joined again,
            // so that Find can match the whole string. Neighbouring cells stay apart as long as
            // there is more than half a unit between them. Ascent, descent and font remain those
            // of the first piece.
            if (qAbs(last.baseline.y() - p.y()) < 0.01 && qAbs(last.right() - p.x()) < 0.5) {
                last.text += item.text();
                last.width += item.width();
                last.clipped = last.clipped || clipped;
                return;
            }
        }
        // Fills DrawnText by position, so the order of its fields must match this list.
        texts.push_back({item.text(), p, item.width(), item.ascent(), item.descent(),
                         item.font().pixelSize(), item.font(), clipped});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
};

// A page of a 600 dpi printer, drawn into a recorder instead of paper.
class RecordingDevice : public QPaintDevice {
  public:
    RecordingDevice(int width, int height) : width_(width), height_(height) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<DrawnText>& texts() const { return engine_.texts; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return width_;
            case PdmHeight:
                return height_;
            case PdmWidthMM:
                // Pixels to millimetres at 600 dpi, that is width / 600 * 25.4 in whole numbers:
                // 4800 gives 203. It has to agree with the 600 returned for the dpi metrics below.
                return width_ * 254 / 6000;
            case PdmHeightMM:
                return height_ * 254 / 6000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 600;
            case PdmNumColors:
                return 2;
            case PdmDepth:
                return 1;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // The same ratio of 1 as above, in Qt's scaled integer form. With both at 1,
                // painter units and device pixels are the same, which the expected positions rely
                // on.
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    int width_;
    int height_;
    // Mutable because paintEngine() is const in QPaintDevice yet hands out a pointer that can be
    // changed. Texts pile up for the life of the device, so Record makes a new device for each
    // page.
    mutable RecordingEngine engine_;
};

// Paints page of source on a recorder whose printable area is width x height.
std::vector<DrawnText> Record(const FakeSource& source, int page, int height, bool* ok,
                              int width = 4800) {
    RecordingDevice device(width, height);
    QPainter painter(&device);
    *ok = ResultsPrinter::PaintPage(painter, QRect(0, 0, width, height), page, source);
    painter.end();
    // Returned as a copy, since the device and its engine end with this function.
    return device.texts();
}

// Returns the first exact match, or nullptr when there is none. Equal texts hide each other: with
// two cells "1" only the one drawn first is found. The pointer leads into the caller's vector, so
// it must not be used after that vector is gone.
const DrawnText* Find(const std::vector<DrawnText>& texts, const QString& text) {
    for (const DrawnText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

// A PDF printer whose printable area is exactly width x height device pixels at 600 dpi.
void MakePdfPrinter(QPrinter& printer, const QString& file, int width = 4800, int height = 6400) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(600);
    // A point is 1/72 inch, so 4800 x 6400 pixels at 600 dpi become 576 x 768 points. ExactMatch
    // keeps Qt from replacing the size with a standard paper close to it, which would change the
    // rows per page.
    const QPageSize size(QSizeF(width * 72.0 / 600, height * 72.0 / 600), QPageSize::Point,
                         QStringLiteral("Test"), QPageSize::ExactMatch);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // Coordinates then cover the printable area, and with zero margins that is the whole page.
    printer.setFullPage(false);
}

// The pages of a PDF as `pdftotext -layout` reads them; empty when the tool is missing.
std::vector<std::string> PdfPages(const QString& file) {
    QProcess process;
    process.start(QStringLiteral(QUENLARK_PDFTOTEXT),
                  {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // Records a failure when the tool can't be run, so every test that calls this first goes
    // through SKIP_WITHOUT_PDFTOTEXT.
    EXPECT_TRUE(process.waitForFinished(30000));
    const std::string text = process.readAllStandardOutput().toStdString();
    std::vector<std::string> pages;
    std::size_t start = 0;
    // pdftotext ends each page with a form feed. A page without text still gives an entry, so the
    // size of the result is the number of pages.
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    // Text after the last form feed counts as a page only if it holds more than spaces and
    // newlines; otherwise the end of the output would add a page.
    if (start < text.size() && text.find_first_not_of(" \n", start) != std::string::npos)
        pages.push_back(text.substr(start));
    return pages;
}

std::vector<std::string> NonEmptyLines(const std::string& page) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With <= a last line without a newline is handled like the others. When the page ends in a
    // newline, one more empty line is looked at and dropped, and start then passes the size and
    // ends the loop.
    while (start <= page.size()) {
        std::size_t end = page.find('\n', start);
        if (end == std::string::npos) end = page.size();
        const std::string line = page.substr(start, end - start);
        if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A macro rather than a function because GTEST_SKIP returns from the function it stands in, which
// has to be the test itself. The do/while makes it a single statement.
#define SKIP_WITHOUT_PDFTOTEXT()                                                     \
    do {                                                                             \
        if (std::string(QUENLARK_PDFTOTEXT).empty()) GTEST_SKIP() << "no pdftotext"; \
    } while (false)

// Where the pictures of printed pages go for a person to look at; none unless asked.
QString ShotsDir() {
    const char* dir = std::getenv("QUENLARK_SHOTS_DIR");
    // An empty variable counts as unset. Callers test the result with isEmpty() before they save
    // anything.
    if (!dir || !*dir) return {};
    QDir().mkpath(QString::fromLocal8Bit(dir));
    return QString::fromLocal8Bit(dir);
}

// Runs handle on the first modal window that appears while the caller's modal loop runs.
void WhenModal(std::function<void(QWidget*)> handle) {
    // On the heap because this function returns before the window opens; the modal loop that
    // starts later is what fires the timer. Call it before the blocking call, once for each window
    // expected.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, handle] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before handle runs, since a handler may call processEvents and would
            // otherwise be entered again for the same window. deleteLater is needed because the
            // timer is still in the middle of its own signal.
            timer->stop();
            timer->deleteLater();
            handle(modal);
        }
    });
    timer->start();
}

// Answers every message box shown while alive, keeping caption and text.
class MessageBoxCatcher {
  public:
    // Has to exist before the call that may show a box, or that call would wait for a click that
    // never comes. The timer's slot holds this object's address, so the catcher must stay where it
    // was made.
    MessageBoxCatcher() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Other modal windows give a null cast and are left open, so a print dialog still
            // needs its own WhenModal.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                                 box->icon() == QMessageBox::Critical});
                // Ends the box's modal loop, which lets the printing code go on; the texts must be
                // read before this.
                box->accept();
            }
        });
        timer_.start();
    }
    struct Shown {
        std::string caption;
        std::string text;
        bool critical;
    };
    std::vector<Shown> shown;

  private:
    QTimer timer_;
};

struct PageCase {
    // Pages count from 1; height is the printable height in device units and rows the length of
    // the list.
    int page;
    int height;
    int rows;
    bool exists;
};

TEST(ResultsPrinterPageRule, RowsPerPageTruncatesTowardZero) {
    // The values follow (height - 96) / 64 in integer division: 6431 gives 6335 / 64 = 98 and 6432
    // gives 99. Height 95 gives -1 / 64 = 0, where rounding down would give -1, and height 0 gives
    // -96 / 64 = -1.
    const std::vector<std::pair<int, int>> cases = {
        {6400, 98}, {6431, 98}, {6432, 99}, {160, 1}, {159, 0}, {96, 0}, {95, 0}, {0, -1},
    };
    for (const auto& [height, rows] : cases)
        EXPECT_EQ(ResultsPrinter::RowsPerPage(height), rows) << "height " << height;
}

TEST(ResultsPrinterPageRule, PagesExistWhileTheyStartBeforeTheLastRow) {
    // Page p starts after (p - 1) * rows per page: page 3 of 197 rows starts after 196, so it
    // exists. Pages up to 1 exist whatever the height. At height 0 the rows per page are -1, and
    // the product for page 2, -1, would pass a plain comparison with 5, so a capacity of zero or
    // less has to be ruled out separately.
    const std::vector<PageCase> cases = {
        {1, 6400, 0, true},   {2, 6400, 0, false},   // an empty list still prints page 1
        {1, 6400, 98, true},  {2, 6400, 98, false},  // 98 rows fill page 1 exactly
        {2, 6400, 99, true},  {3, 6400, 99, false},  // row 99 alone on page 2
        {3, 6400, 197, true}, {0, 6400, 0, true},   {-1, 6400, 5, true}, {1, 159, 5, true},
        {2, 159, 5, false},  // no row fits: page 1 only
        {2, 50, 5, false},    {2, 0, 5, false},     {2, 160, 2, true},   {3, 160, 2, false},
    };
    for (const PageCase& c : cases)
        EXPECT_EQ(ResultsPrinter::PageExists(c.page, c.height, c.rows), c.exists)
            << "page " << c.page << ", height " << c.height << ", rows " << c.rows;
}

TEST(ResultsPrinterLayout, ColumnsFollowTheScreenOrderWithTheirOwnAlignment) {
    FakeSource source;
    // A screen pixel becomes 4 units and each column begins with a gap of 32. Widths 60, 100 and
    // 120 therefore span 0..240, 240..640 and 640..1120, with text starting 32 further in.
    source.order = {1, 0, 2};  // the count column dragged to the front
    source.rows = {{"txt", "12", "3,456"}, {"<フォルダ>", "4", ""}};
    bool ok = false;
    const std::vector<DrawnText> texts = Record(source, 1, 6400, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(texts.size(), 8u) << "3 headers, 3 + 2 cells (the folder's size is empty)";

    // Count at position 0: 32..240, right-aligned; extension 272..640, left; size 672..1120.
    const DrawnText* count = Find(texts, "数");
    const DrawnText* ext = Find(texts, "拡張子");
    const DrawnText* size = Find(texts, "サイズ(KB)");
    ASSERT_TRUE(count && ext && size);
    // Right edges depend on measured text widths and get half a unit of tolerance. Left edges are
    // plain sums, so 0.01 is enough.
    EXPECT_NEAR(count->right(), 240, 0.5);
    EXPECT_NEAR(ext->left(), 272, 0.01);
    EXPECT_NEAR(size->right(), 1120, 0.5);
    for (const DrawnText* header : {count, ext, size}) EXPECT_NEAR(header->top(), 0, 0.5);

    const DrawnText* twelve = Find(texts, "12");
    const DrawnText* txt = Find(texts, "txt");
    const DrawnText* bytes = Find(texts, "3,456");
    const DrawnText* folder = Find(texts, "<フォルダ>");
    const DrawnText* four = Find(texts, "4");
    ASSERT_TRUE(twelve && txt && bytes && folder && four);
    EXPECT_NEAR(twelve->right(), 240, 0.5);
    EXPECT_NEAR(txt->left(), 272, 0.01);
    EXPECT_NEAR(bytes->right(), 1120, 0.5);
    // Header and rows are 64 units apart: the header's top is at 0, the first row's at 64 and the
    // second's at 128.
    EXPECT_NEAR(txt->top(), 64, 0.5);
    EXPECT_NEAR(bytes->top(), 64, 0.5);
    EXPECT_NEAR(folder->left(), 272, 0.01);
    EXPECT_NEAR(four->right(), 240, 0.5);
    EXPECT_NEAR(folder->top(), 128, 0.5);
}

TEST(ResultsPrinterLayout, AHundredPixelColumnTakes400UnitsWithTextInTheLast368) {
    FakeSource source;
    source.widths = {100, 100, 100};
    source.rows = {{"a", "1", "1"}};
    bool ok = false;
    const std::vector<DrawnText> texts = Record(source, 1, 6400, &ok);
    ASSERT_TRUE(ok);
    // Column 0 spans 32..400, column 1 432..800, column 2 832..1200.
    EXPECT_NEAR(Find(texts, "a")->left(), 32, 0.01);
    EXPECT_NEAR(Find(texts, "拡張子")->left(), 32, 0.01);
    EXPECT_NEAR(Find(texts, "数")->right(), 800, 0.5);
    EXPECT_NEAR(Find(texts, "サイズ(KB)")->right(), 1200, 0.5);
    const DrawnText* one = nullptr;
    // The count and size cells both read "1" and Find would return the first drawn. The count
    // column ends at 800, so a right edge beyond 1000 picks the size cell.
    for (const DrawnText& t : texts)
        if (t.text == "1" && t.right() > 1000) one = &t;
    ASSERT_NE(one, nullptr);
    EXPECT_NEAR(one->right(), 1200, 0.5);
}

TEST(ResultsPrinterLayout, LongTextsRunOnUnclipped) {
    FakeSource source;
    // 20 pixels are 80 units, less the gap of 32. The text areas are 32..80, 112..160 and
    // 192..240.
    source.widths = {20, 20, 20};  // 48 units of room each
    source.rows = {{"averyveryverylongextension", "1,234,567,890", "987,654,321"}};
    bool ok = false;
    const std::vector<DrawnText> texts = Record(source, 1, 6400, &ok);
    ASSERT_TRUE(ok);
    const DrawnText* ext = Find(texts, "averyveryverylongextension");
    const DrawnText* count = Find(texts, "1,234,567,890");
    ASSERT_TRUE(ext && count);
    EXPECT_NEAR(ext->left(), 32, 0.01);
    // More than three times the column's room, so the text was neither shortened nor squeezed to
    // fit.
    EXPECT_GT(ext->width, 48 * 3);
    EXPECT_NEAR(count->right(), 160, 0.5);
    EXPECT_LT(count->left(), 112) << "right-aligned text grows to the left, past its column";
    for (const DrawnText& t : texts) EXPECT_FALSE(t.clipped) << t.text.toStdString();
}

TEST(ResultsPrinterLayout, TextFitsTheLineHeightInTheWindowFace) {
    FakeSource source;
    FillRows(source, 3);
    bool ok = false;
    const std::vector<DrawnText> texts = Record(source, 1, 6400, &ok);
    ASSERT_TRUE(ok);
    for (const DrawnText& t : texts) {
        EXPECT_EQ(t.pixelSize, ResultsPrinter::kTextPixelSize);
        EXPECT_LE(t.ascent + t.descent, ResultsPrinter::kLineHeight) << t.text.toStdString();
    }
    const DrawnText* header = Find(texts, "拡張子");
    ASSERT_NE(header, nullptr);
    const QFontMetrics metrics(header->font);
    for (QChar c : header->text)
        EXPECT_TRUE(metrics.inFont(c)) << "no glyph for U+" << std::hex << int(c.unicode());
    // QFontInfo tells which font was really chosen, while QFont::family() would only repeat the
    // one asked for.
    EXPECT_THAT(QFontInfo(header->font).family().toStdString(), HasSubstr("IPA"));
}

TEST(ResultsPrinterLayout, LaterPagesHoldTheirOwnRowsUnderTheirOwnHeader) {
    FakeSource source;
    source.order = {2, 1, 0};
    FillRows(source, 5);
    // 224 units hold (224 - 96) / 64 = 2 rows, so five rows fill pages of 2, 2 and 1.
    const int height = 96 + 2 * 64;  // two rows a page
    bool ok = false;
    const std::vector<DrawnText> page3 = Record(source, 3, height, &ok);
    ASSERT_TRUE(ok);
    // Three headers and the three cells of row 5. Page 2 below has two rows and so 3 + 6 = 9
    // texts.
    ASSERT_EQ(page3.size(), 6u);
    ASSERT_NE(Find(page3, "拡張子"), nullptr);
    EXPECT_NEAR(Find(page3, "拡張子")->top(), 0, 0.5);
    const DrawnText* row5 = Find(page3, "ext005");
    ASSERT_NE(row5, nullptr);
    EXPECT_NEAR(row5->top(), 64, 0.5);
    // Size takes 120 * 4 = 480 units and count 60 * 4 = 240, so the extension column starts at 720
    // and its text at 752.
    EXPECT_NEAR(row5->left(), 480 + 240 + 32, 0.01) << "size, count, then extension";

    const std::vector<DrawnText> page2 = Record(source, 2, height, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(page2.size(), 9u);
    EXPECT_NEAR(Find(page2, "ext003")->top(), 64, 0.5);
    EXPECT_NEAR(Find(page2, "ext004")->top(), 128, 0.5);
    EXPECT_EQ(Find(page2, "ext002"), nullptr);
    EXPECT_EQ(Find(page2, "ext005"), nullptr);
}

TEST(ResultsPrinterLayout, APageThatHoldsNoRowShowsTheHeaderOnly) {
    FakeSource source;
    FillRows(source, 3);
    bool ok = false;
    // (150 - 96) / 64 is 0 rows. The page still counts as drawn, unlike one that fails.
    const std::vector<DrawnText> texts = Record(source, 1, 150, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(texts.size(), 3u);
}

TEST(ResultsPrinterLayout, UnusableColumnOrderOrRowsFailThePage) {
    struct Case {
        std::array<int, 3> order;
        bool readable;
        int throwingRow;
    };
    // In turn: an order that can't be read, a column named twice, a column past the end, a
    // negative column, and a good order whose second row throws. The exception has to end inside
    // PaintPage and come out as false.
    const std::vector<Case> cases = {
        {{0, 1, 2}, false, -1}, {{0, 0, 2}, true, -1}, {{0, 1, 3}, true, -1},
        {{-1, 1, 2}, true, -1}, {{0, 1, 2}, true, 1},
    };
    for (const Case& c : cases) {
        FakeSource source;
        FillRows(source, 3);
        source.order = c.order;
        source.orderReadable = c.readable;
        source.throwingRow = c.throwingRow;
        bool ok = true;
        const std::vector<DrawnText> texts = Record(source, 1, 6400, &ok);
        EXPECT_FALSE(ok) << c.order[0] << c.order[1] << c.order[2] << " row " << c.throwingRow;
        // With a throwing row the order is good, so texts drawn before that row are allowed and
        // only the result is checked.
        if (c.throwingRow < 0) {
            EXPECT_TRUE(texts.empty()) << "nothing drawn without an order";
        }
    }
}

class ResultsPrinterPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Only a path: the file does not exist until something prints, which lets tests use its
        // absence as proof that nothing was printed. The folder and its contents go away with the
        // fixture.
        pdf_ = dir_.filePath(QStringLiteral("results.pdf"));
    }
    QTemporaryDir dir_;
    QString pdf_;
};

TEST_F(ResultsPrinterPdf, NinetyNineRowsGiveTwoPagesTheSecondWithRow99Alone) {
    SKIP_WITHOUT_PDFTOTEXT();
    FakeSource source;
    source.widths = {120, 80, 150};
    FillRows(source, 99);
    source.rows[4] = {"<フォルダ>", "35", ""};
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, pdf_);
    // Confirms that the printer took the custom page size; every row count below rests on 6400
    // units holding 98 rows.
    ASSERT_EQ(printer.height(), 6400);
    MessageBoxCatcher boxes;
    EXPECT_EQ(ResultsPrinter::PrintAll(printer, source, nullptr), 2);
    EXPECT_TRUE(boxes.shown.empty());

    const std::vector<std::string> pages = PdfPages(pdf_);
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string& page : pages) {
        EXPECT_THAT(page, HasSubstr("拡張子"));
        EXPECT_THAT(page, HasSubstr("サイズ(KB)"));
    }
    const std::vector<std::string> first = NonEmptyLines(pages[0]);
    // The header and 98 rows.
    ASSERT_EQ(first.size(), 99u) << pages[0];
    EXPECT_THAT(first[0], HasSubstr("数"));
    EXPECT_THAT(first[1], HasSubstr("ext001"));
    EXPECT_THAT(first[1], HasSubstr("1,001"));
    EXPECT_THAT(first[5], HasSubstr("<フォルダ>"));
    EXPECT_THAT(first[98], HasSubstr("ext098"));
    EXPECT_THAT(pages[0], Not(HasSubstr("ext099")));

    const std::vector<std::string> second = NonEmptyLines(pages[1]);
    ASSERT_EQ(second.size(), 2u) << pages[1];
    EXPECT_THAT(second[0], HasSubstr("拡張子"));
    EXPECT_THAT(second[1], HasSubstr("ext099"));
    EXPECT_THAT(second[1], HasSubstr("693"));
    EXPECT_THAT(second[1], HasSubstr("99,099"));

    if (const QString shots = ShotsDir(); !shots.isEmpty())
        QFile::copy(pdf_, shots + QStringLiteral("/results-99.pdf"));
}

// A pipe named as the output file would hold the window until something read it: it is
// refused, and said so, before anything is printed. (Windows makes no pipe in a folder.)
#ifndef _WIN32
TEST_F(ResultsPrinterPdf, AnOutputFileThatIsAPipeIsRefusedBeforePrinting) {
    FakeSource source;
    source.widths = {120, 80, 150};
    FillRows(source, 3);
    // The reader stands at the other end of the pipe, so its byte count shows whether the printer
    // wrote anything. PrintAll must return 0 pages and show one message that names the path.
    const QString fifo = dir_.filePath(QStringLiteral("pipe.pdf"));
    FifoReader reader(fifo.toStdString());
    ASSERT_TRUE(reader.Ready());
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, fifo);
    MessageBoxCatcher boxes;
    EXPECT_EQ(ResultsPrinter::PrintAll(printer, source, nullptr), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, HasSubstr(fifo.toStdString()));
    EXPECT_EQ(reader.Bytes(), 0u);
}
#endif

TEST_F(ResultsPrinterPdf, AnEmptyListPrintsOnePageWithTheHeaderOnly) {
    SKIP_WITHOUT_PDFTOTEXT();
    FakeSource source;
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, pdf_);
    // PrintAll returns the number of pages, and page 1 exists even for an empty list.
    EXPECT_EQ(ResultsPrinter::PrintAll(printer, source, nullptr), 1);
    const std::vector<std::string> pages = PdfPages(pdf_);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> lines = NonEmptyLines(pages[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("拡張子"));
    EXPECT_THAT(lines[0], HasSubstr("数"));
}

TEST_F(ResultsPrinterPdf, APageRangePrintsOnlyItsPages) {
    SKIP_WITHOUT_PDFTOTEXT();
    FakeSource source;
    FillRows(source, 250);  // three pages
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, pdf_);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    // The result counts the pages printed, not those in the list. At 98 rows a page, page 2 holds
    // rows 99 to 196.
    EXPECT_EQ(ResultsPrinter::PrintAll(printer, source, nullptr), 1);
    const std::vector<std::string> pages = PdfPages(pdf_);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], HasSubstr("ext099"));
    EXPECT_THAT(pages[0], HasSubstr("ext196"));
    EXPECT_THAT(pages[0], Not(HasSubstr("ext098")));
    EXPECT_THAT(pages[0], Not(HasSubstr("ext197")));
}

TEST_F(ResultsPrinterPdf, APrintableHeightWithNoRowEndsAfterTheFirstPage) {
    SKIP_WITHOUT_PDFTOTEXT();
    FakeSource source;
    FillRows(source, 10);
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, pdf_, 4800, 150);
    ASSERT_EQ(printer.height(), 150);
    // With no room for a row, page 1 prints its header and page 2 does not exist. Without that
    // rule the page loop would never get past the first row.
    EXPECT_EQ(ResultsPrinter::PrintAll(printer, source, nullptr), 1);
    const std::vector<std::string> pages = PdfPages(pdf_);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], Not(HasSubstr("ext001")));
}

TEST_F(ResultsPrinterPdf, EachPageThatCannotBeDrawnShowsTheErrorAndPrintingGoesOn) {
    FakeSource source;
    FillRows(source, 99);
    source.orderReadable = false;
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, pdf_);
    MessageBoxCatcher boxes;
    // A page that fails is still counted, and each one shows its own box. The catcher answers the
    // first so that printing can reach the second.
    EXPECT_EQ(ResultsPrinter::PrintAll(printer, source, nullptr), 2);
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& shown : boxes.shown) {
        EXPECT_EQ(shown.caption, "クエンラーク");
        EXPECT_EQ(shown.text, "エラーが発生しました");
        EXPECT_TRUE(shown.critical);
    }
    EXPECT_TRUE(QFileInfo::exists(pdf_));
}

TEST_F(ResultsPrinterPdf, ThePrintDialogPrintsWhenAcceptedAndNothingWhenCancelled) {
    SKIP_WITHOUT_PDFTOTEXT();
    FakeSource source;
    FillRows(source, 250);
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, pdf_);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);  // left over from an earlier job

    bool sawDialog = false;
    WhenModal([&](QWidget* modal) {
        sawDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
        static_cast<QDialog*>(modal)->reject();
    });
    // Print returns false when the dialog is cancelled, and no file may appear. The handler works
    // once, so the second Print below needs a new one.
    EXPECT_FALSE(ResultsPrinter::Print(printer, source, nullptr));
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(QFileInfo::exists(pdf_));

    WhenModal([&](QWidget* modal) {
        sawDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
        static_cast<QDialog*>(modal)->accept();
    });
    EXPECT_TRUE(ResultsPrinter::Print(printer, source, nullptr));
    EXPECT_TRUE(sawDialog);
    // The dialog may put the printer on its own default paper; count pages on what it chose.
    const int perPage = ResultsPrinter::RowsPerPage(printer.height());
    ASSERT_GT(perPage, 0);
    // Rounds up to whole pages: with 98 rows a page, (250 + 97) / 98 = 3.
    const std::size_t expected = static_cast<std::size_t>((250 + perPage - 1) / perPage);
    // With a single expected page, a job still limited to the old range 2 to 2 could give the same
    // number and the check would prove nothing.
    ASSERT_GT(expected, 1u);
    EXPECT_EQ(PdfPages(pdf_).size(), expected) << "every command starts from all pages";
}

TEST_F(ResultsPrinterPdf, DirectPrintingNeedsNoDialogWhenThePrinterHasSomewhereToPrint) {
    SKIP_WITHOUT_PDFTOTEXT();
    FakeSource source;
    FillRows(source, 99);
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, pdf_);
    // No handler is waiting here, so a dialog would hold the test up instead of passing unnoticed.
    ResultsPrinter::PrintDirect(printer, source, nullptr);
    EXPECT_EQ(PdfPages(pdf_).size(), 2u);

    QPrinter nowhere(QPrinter::HighResolution);
    MakePdfPrinter(nowhere, QString());
    bool sawDialog = false;
    WhenModal([&](QWidget* modal) {
        sawDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
        static_cast<QDialog*>(modal)->reject();
    });
    ResultsPrinter::PrintDirect(nowhere, source, nullptr);
    EXPECT_TRUE(sawDialog) << "without a destination the user is asked for one";
}

TEST_F(ResultsPrinterPdf, ThePreviewShowsThePrintedPages) {
    FakeSource source;
    source.widths = {120, 80, 150};
    FillRows(source, 99);
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, pdf_);
    // Stays at -1 if the handler finds no preview, which can't be mistaken for a page count.
    int pageCount = -1;
    QString title;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
        if (!dialog) {  // leave pageCount unset, and do not hang on whatever this is
            modal->close();
            return;
        }
        title = dialog->windowTitle();
        dialog->resize(900, 1000);
        // Lets the resized dialog do its pending layout and painting before the page count is read
        // and the picture taken.
        QApplication::processEvents();
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (preview) {
            pageCount = preview->pageCount();
            if (const QString shots = ShotsDir(); !shots.isEmpty()) {
                dialog->grab().save(shots + QStringLiteral("/preview.png"));
                preview->setZoomFactor(0.5);
                QApplication::processEvents();
                dialog->grab().save(shots + QStringLiteral("/preview-zoomed.png"));
            }
        }
        // Closes the dialog in every case, or Preview would not return.
        dialog->reject();
    });
    ResultsPrinter::Preview(printer, source, nullptr);
    EXPECT_EQ(pageCount, 2);
    EXPECT_EQ(title.toStdString(), "印刷プレビュー");
    EXPECT_FALSE(QFileInfo::exists(pdf_)) << "the preview prints nothing";
}

TEST(ResultsPrinterSetup, TheSetupDialogChangesTheApplicationsPrinter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Starts from portrait so that landscape at the end can only come from the dialog.
    printer.setPageOrientation(QPageLayout::Portrait);
    bool clicked = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPageSetupDialog*>(modal);
        if (!dialog) {  // clicked stays false
            modal->close();
            return;
        }
        // The dialog must work on the caller's printer itself; changes made to a copy would be
        // lost when it closes.
        EXPECT_EQ(dialog->printer(), &printer);
        // The button is looked up by its object name. If there is none, clicked stays false and
        // the test fails at the ASSERT instead of blaming the orientation.
        if (auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"))) {
            landscape->click();
            clicked = true;
        }
        // Accepting is what carries the choice over to the printer; the click alone only changes
        // the dialog.
        dialog->accept();
    });
    ResultsPrinter::PrinterSetup(printer, nullptr);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

}  // namespace
