#include "view/ResultsPrinter.h"

#include <QCoreApplication>
#include <QFont>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <exception>
#include <iterator>
#include <vector>

#include "StringTable.h"
#include "view/PrintSource.h"
#include "widgets/PrintFile.h"
#include "widgets/UiFont.h"

namespace {

constexpr int kReservedHeight = 96;  // the header line plus 32
constexpr int kColumnGap = 32;       // blank before each column
constexpr int kPaperPerPixel = 4;    // paper units per on-screen pixel of column width
constexpr int kColumns = kResultsColumnCount;

// Shown when the printer refuses the job before any page is drawn (no page error applies then).
constexpr const char* kCannotStart =
    QT_TRANSLATE_NOOP("ResultsPrinter", "印刷を開始できませんでした。");

// Each column aligned as in the list, wherever it stands; top-aligned and unclipped, so a text
// longer than its column runs on over the gap.
int AlignmentOf(int logical) {
    const bool left = kResultsColumns[logical].align == ResultsColumn::Align::Left;
    return (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop | Qt::TextDontClip;
}

QFont PrintFont() {
    QFont font = UiFont();
    font.setPixelSize(ResultsPrinter::kTextPixelSize);
    return font;
}

// Puts the painter's state back however the page's drawing ends.
class PainterStateGuard {
  public:
    explicit PainterStateGuard(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~PainterStateGuard() { painter_.restore(); }
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

  private:
    QPainter& painter_;
};

// One line (header or row) at top: the columns in on-screen order, each 32 units after the
// right edge of the one before, text(logical) drawn with that column's alignment.
template <typename TextOf>
void DrawLine(QPainter& painter, const QRect& pageRect, int top, const int order[kColumns],
              const int widths[kColumns], TextOf textOf) {
    long long right = 0;  // R(-1)
    for (int position = 0; position < kColumns; ++position) {
        const int logical = order[position];
        const long long left = right + kColumnGap;
        right += static_cast<long long>(kPaperPerPixel) * widths[logical];
        const QRectF cell(pageRect.left() + static_cast<qreal>(left),
                          static_cast<qreal>(pageRect.top() + top),
                          static_cast<qreal>(right - left), ResultsPrinter::kLineHeight);
        painter.drawText(cell, AlignmentOf(logical), QString::fromStdString(textOf(logical)));
    }
}

void ShowPageError(QWidget* parent) {
    QMessageBox::critical(parent, Str::Tr(Str::kAppName), Str::Tr(Str::kError));
}

}  // namespace

int ResultsPrinter::RowsPerPage(int printableHeight) {
    return (printableHeight - kReservedHeight) / kLineHeight;
}

bool ResultsPrinter::PageExists(int page, int printableHeight, int rows) {
    if (page <= 1) return true;
    const int perPage = RowsPerPage(printableHeight);
    if (perPage <= 0) return false;  // no row would ever reach a later page
    return static_cast<long long>(page - 1) * perPage < rows;
}

bool ResultsPrinter::PaintPage(QPainter& painter, const QRect& pageRect, int page,
                               const PrintSource& source) {
    if (page < 1 || !painter.isActive()) return false;
    try {
        int order[kColumns];
        std::fill(std::begin(order), std::end(order), -1);
        if (!source.GetColumnOrder(order) || !IsResultsColumnOrder(order)) return false;
        int widths[kColumns];
        for (int logical = 0; logical < kColumns; ++logical)
            widths[logical] = source.ColumnWidth(logical);

        PainterStateGuard guard(painter);
        painter.setFont(PrintFont());
        painter.setPen(Qt::black);

        DrawLine(painter, pageRect, 0, order, widths,
                 [&](int logical) { return source.HeaderText(logical); });

        const long long perPage = RowsPerPage(pageRect.height());
        if (perPage <= 0) return true;
        const long long rows = source.RowCount();
        const long long first = (page - 1) * perPage;
        const long long end = std::min(first + perPage, rows);
        int top = kLineHeight;
        for (long long row = first; row < end; ++row, top += kLineHeight) {
            const int r = static_cast<int>(row);
            DrawLine(painter, pageRect, top, order, widths,
                     [&](int logical) { return source.RowText(r, logical); });
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int ResultsPrinter::PrintAll(QPrinter& printer, const PrintSource& source, QWidget* parent) {
    // The painter's origin is the printable area's top-left and its unit one device pixel.
    const QRect pageRect(0, 0, printer.width(), printer.height());
    const bool ranged =
        printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty();
    const QPageRanges ranges = printer.pageRanges();

    std::vector<int> pages;
    const int rows = source.RowCount();
    for (int page = 1; PageExists(page, pageRect.height(), rows); ++page) {
        if (ranged && page > ranges.lastPage()) break;
        if (!ranged || ranges.contains(page)) pages.push_back(page);
    }
    if (pages.empty()) return 0;

    // Printers that cannot make copies themselves (PDF output among them) get each copy drawn.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<int> sequence;
    for (int copy = 0; copy < copies && printer.collateCopies(); ++copy)
        sequence.insert(sequence.end(), pages.begin(), pages.end());
    if (!printer.collateCopies())
        for (int page : pages) sequence.insert(sequence.end(), copies, page);

    // Qt would open a pipe named as the output file and wait there for a reader.
    if (!PrintFile::MayStart(parent, printer.outputFileName())) return 0;
    QPainter painter;
    if (!painter.begin(&printer)) {
        QMessageBox::critical(parent, Str::Tr(Str::kAppName),
                              QCoreApplication::translate("ResultsPrinter", kCannotStart));
        return 0;
    }
    int printed = 0;
    for (int page : sequence) {
        if (printed > 0 && !printer.newPage()) break;
        if (!PaintPage(painter, pageRect, page, source)) ShowPageError(parent);
        ++printed;
    }
    painter.end();
    return printed;
}

bool ResultsPrinter::Print(QPrinter& printer, const PrintSource& source, QWidget* parent) {
    // Every print command starts from all pages, whatever range the last one chose.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QCoreApplication::translate("ResultsPrinter", "印刷"));
    if (dialog.exec() != QDialog::Accepted) return false;
    PrintAll(printer, source, parent);
    return true;
}

void ResultsPrinter::PrintDirect(QPrinter& printer, const PrintSource& source, QWidget* parent) {
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        Print(printer, source, parent);
        return;
    }
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    PrintAll(printer, source, parent);
}

void ResultsPrinter::Preview(QPrinter& printer, const PrintSource& source, QWidget* parent) {
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QCoreApplication::translate("ResultsPrinter", "印刷プレビュー"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&source, &dialog](QPrinter* target) { PrintAll(*target, source, &dialog); });
    dialog.exec();
}

void ResultsPrinter::PrinterSetup(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(QCoreApplication::translate("ResultsPrinter", "プリンタの設定"));
    dialog.exec();
}
