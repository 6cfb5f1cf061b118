/*
 * Shows the statistics of the groups it is given as pictures above a sortable table, and saves or
 * prints both. Fill builds figures_ from the groups and hands them to the model; Redraw then works
 * out share_ for the chosen measure and gives the chart a Picture that points at this window's own
 * members. The exports read that Picture and the model again, so they follow the switches and the
 * table's order. Whatever changes a member the Picture points at has to end in Redraw.
 */
#include "stats/StatsDlg.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#ifdef QUENLARK_SVG
#include <QSvgGenerator>
#endif
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "StringTable.h"
#include "document/CsvCells.h"
#include "document/StatsCsv.h"
#include "platform/FileSystem.h"
#include "platform/Profile.h"
#include "platform/ProfileUpdate.h"
#include "stats/StatsChart.h"
#include "stats/StatsModel.h"
#include "widgets/Choosers.h"
#include "widgets/DesktopChoosers.h"
#include "widgets/ListLook.h"
#include "widgets/ModelessDlg.h"
#include "widgets/PrintFile.h"
#include "widgets/SaveReport.h"
#include "widgets/WaitCursor.h"

namespace {

constexpr int kDefaultSizeW = 960;
constexpr int kDefaultSizeH = 720;
constexpr int kMinSizeW = 320;
constexpr int kMinSizeH = 240;
// Rows whose texts decide a printed column's width; past them the widths hold, the rare longer
// text is elided.
constexpr int kMeasuredRows = 2000;

// The table in exact figures, for the comma-separated file.
class ModelSource : public StatsCsv::Source {
  public:
    ModelSource(const StatsModel& model, const StatsPainter::Picture& picture)
        : model_(model), picture_(picture) {}
    int ColumnCount() const override { return StatsModel::kColumns; }
    int RowCount() const override { return model_.rowCount(); }
    std::string HeaderText(int column) const override { return model_.ExactHeader(column); }
    std::string CellText(int row, int column) const override {
        return model_.ExactText(row, column);
    }

    // Three lines that say what the table covers: the folders, the number of types shown and in
    // all, and the total the shares are taken of.
    std::vector<std::vector<std::string>> ScopeLines() const override {
        std::vector<std::string> folders{CStatsDlg::tr("フォルダ").toStdString()};
        std::size_t shown = 0;
        for (int r = 0; r < model_.rowCount(); ++r)
            if (!model_.IsFolderRow(r)) ++shown;
        // The full count is never less than the rows shown: 7 rows, 2 of them folder rows, with
        // allTypes at 3 give 5 shown and 5 in all.
        const std::size_t all = std::max(picture_.scope->allTypes, shown);
        for (const std::string& f : picture_.scope->folders) folders.push_back(f);
        const bool bytes = picture_.measure == ShareMeasure::Size;
        return {folders,
                {CStatsDlg::tr("表示した種類と全種類").toStdString(), std::to_string(shown),
                 std::to_string(all)},
                {(bytes ? CStatsDlg::tr("割合の基準(B)") : CStatsDlg::tr("割合の基準(ファイル)"))
                     .toStdString(),
                 ByteTotalDigits(picture_.share->total)}};
    }

  private:
    // Both are borrowed, so a source must not outlive the model or the picture; SaveCsv makes one
    // for a single call.
    const StatsModel& model_;
    const StatsPainter::Picture& picture_;
};

// The font in pixels, so a painter scaled to the page scales the text with the pictures.
QFont PixelFont(const QFont& font) {
    QFont f = font;
    // QFontInfo gives the pixel size in use even for a font set in points, where the font's own
    // pixelSize() is -1. Qt refuses a size of 0 or less, hence the 1.
    f.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    return f;
}

}  // namespace

CStatsDlg::CStatsDlg(Profile& profile, QWidget* mainWindow)
    : CModelessDlg(mainWindow),
      profile_(profile),
      chart_(new StatsChart(this)),
      table_(new QTableView(this)),
      model_(new StatsModel(this)),
      countSwitch_(new QCheckBox(tr("ファイル数で比べる(&C)"), this)),
      logSwitch_(new QCheckBox(tr("縦軸を対数にする(&L)"), this)),
      barInfo_(new QLabel(this)),
      choosers_(&DesktopChoosers::Instance()) {
    setModal(false);
    setWindowTitle(tr("統計 - %1").arg(Str::Tr(Str::kAppName)));
    chart_->setObjectName(QStringLiteral("statsChart"));
    table_->setObjectName(QStringLiteral("statsTable"));
    // What a screen reader calls the table and the chart, in the interface's language.
    table_->setAccessibleName(tr("統計の表"));
    chart_->setAccessibleName(tr("統計のグラフ"));
    barInfo_->setObjectName(QStringLiteral("barInfo"));
    // A text that happens to look like markup is shown letter for letter.
    barInfo_->setTextFormat(Qt::PlainText);
    // An explicit minimum overrides the label's own hint, so a long bar text claims no width from
    // the window.
    barInfo_->setMinimumWidth(1);

    // Each command is one action, which its button and the context menu both show.
    savePng_ = MakeAction(tr("PNGで保存(&P)..."), &CStatsDlg::OnSavePng);
    saveSvg_ = MakeAction(tr("SVGで保存(&S)..."), &CStatsDlg::OnSaveSvg);
    saveCsv_ = MakeAction(tr("表をCSVで保存(&V)..."), &CStatsDlg::OnSaveCsv);
    print_ = MakeAction(tr("印刷(&R)..."), &CStatsDlg::OnPrint);
    print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print_->setShortcutContext(Qt::WindowShortcut);
    QPushButton* png = ButtonFor(savePng_, "savePng");
    QPushButton* svg = ButtonFor(saveSvg_, "saveSvg");
    QPushButton* csv = ButtonFor(saveCsv_, "saveCsv");
    QPushButton* print = ButtonFor(print_, "print");
#ifndef QUENLARK_SVG
    // Built without Qt's SVG writer: the pictures go out as PNG or printed, never as SVG.
    svg->hide();
#endif

    auto* switches = new QHBoxLayout;
    switches->addWidget(countSwitch_);
    switches->addWidget(logSwitch_);
    switches->addStretch(1);
    for (QPushButton* b : {png, svg, csv, print}) switches->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // The stored size wins over the parts' comfortable sizes, as in the details window; the
    // pictures draw what fits.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addLayout(switches);
    layout->addWidget(chart_, 3);
    layout->addWidget(barInfo_);
    layout->addWidget(table_, 2);

    table_->setModel(model_);
    ApplyListLook(*table_);
    table_->horizontalHeader()->setSectionsMovable(false);
    // A click on a header sorts by it, as in the other lists; until then the rows keep the
    // order they were given in.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's current section, so the indicator has to be
    // at -1 before this line.
    table_->setSortingEnabled(true);
    FitColumns();
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);

    connect(countSwitch_, &QCheckBox::toggled, this, [this] { Redraw(); });
    connect(logSwitch_, &QCheckBox::toggled, this, [this] { Redraw(); });
    // The empty text sent when the mouse leaves a bar is ignored: the last bar's text stays
    // readable until another bar, Clear or Fill replaces it.
    connect(chart_, &StatsChart::barHovered, barInfo_, [this](const QString& text) {
        if (!text.isEmpty()) barInfo_->setText(text);
    });
    connect(chart_, &StatsChart::barClicked, barInfo_, &QLabel::setText);

    RestoreLayout(mainWindow);
    // RestoreLayout sets the switches with their signals blocked, so this call is what brings the
    // stored settings into the picture.
    Redraw();
}

CStatsDlg::~CStatsDlg() {
    // The switches are child widgets, deleted only after this body, so their state can still be
    // read. The profile has to outlive the window.
    SaveLayout();
}

QAction* CStatsDlg::MakeAction(const QString& text, void (CStatsDlg::*run)()) {
    auto* action = new QAction(text, this);
    connect(action, &QAction::triggered, this, run);
    // Added to the window, so that its shortcut works wherever the focus is inside it.
    addAction(action);
    return action;
}

// The text is copied once: a later change to the action's text or enabled state does not reach the
// button. A click triggers the action, so button, menu and shortcut end in the same handler.
QPushButton* CStatsDlg::ButtonFor(QAction* action, const char* name) {
    auto* button = new QPushButton(action->text(), this);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog, Enter would otherwise press one of these buttons and start a save or a print.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

void CStatsDlg::RestoreLayout(QWidget* mainWindow) {
    Profile& p = profile_;
    // Without the blockers each setChecked that changes a switch would run Redraw.
    QSignalBlocker countBlock(countSwitch_), logBlock(logSwitch_);
    countSwitch_->setChecked(p.GetProfileInt(kSection, "CountF", 0) != 0);
    logSwitch_->setChecked(p.GetProfileInt(kSection, "LogF", 0) != 0);
    if (mainWindow) move(mainWindow->mapToGlobal(QPoint(0, 0)));
    RestoreSize(p, kSection, {kDefaultSizeW, kDefaultSizeH}, {kMinSizeW, kMinSizeH});
}

void CStatsDlg::SaveLayout() {
    ProfileUpdate update(profile_);
    SaveSize(profile_, kSection);
    profile_.WriteProfileInt(kSection, "CountF", countSwitch_->isChecked() ? 1 : 0);
    profile_.WriteProfileInt(kSection, "LogF", logSwitch_->isChecked() ? 1 : 0);
}

void CStatsDlg::Clear() {
    // The model was filled from the address of figures_, so it is emptied before that table is
    // replaced.
    model_->Clear();
    groups_.clear();
    scope_ = {};
    figures_ = StatsTable();
    share_ = ShareBars();
    barInfo_->clear();
    // The chart still holds the bars of the old picture; a new one makes it drop them and repaint.
    Redraw();
}

// Only the pointers in groups are copied, and texts is kept by address. The targets and the texts
// must stay alive while the window shows them, because Redraw goes through groups_ again at each
// turn of a switch.
void CStatsDlg::Fill(const std::vector<const CTarget*>& groups, int sizeUnit,
                     const CoreTexts& texts, const StatsPainter::Scope& scope) {
    WaitCursor wait;
    model_->Clear();
    groups_ = groups;
    scope_ = scope;
    sizeUnit_ = sizeUnit;
    texts_ = &texts;
    figures_ = StatsTable::Make(groups_);
    model_->Fill(&figures_, sizeUnit_, texts);
    // The new rows arrive in the order of the groups, so a sort the user chose earlier is applied
    // again. Section -1 means no header has been clicked, and the given order stands.
    if (const QHeaderView* header = table_->horizontalHeader(); header->sortIndicatorSection() >= 0)
        model_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    // Comes after the sort, since only the first kMeasuredRows rows in their present order are
    // measured.
    FitColumns();
    barInfo_->clear();
    Redraw();
}

void CStatsDlg::SetColours(const ExtensionColours& colours) {
    colours_ = colours;
    Redraw();
}

void CStatsDlg::FitColumns() {
    // Every figure column as wide as its widest text among the first rows and its header (with
    // room for the sort mark), so no digit is cut; the extension's column takes what the window
    // has left beside them (no less than ten digits, no more than its widest name), so at
    // 800×600 the Max column still shows; a long name there is elided.
    QHeaderView* header = table_->horizontalHeader();
    const QFontMetrics fm = table_->fontMetrics();
    const QFontMetrics headerFm = header->fontMetrics();
    QStyle* style = table_->style();
    // A cell's text stands between the focus frame's margins and a few pixels of air; a
    // header's between the header's margins, beside the sort mark.
    const int pad = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 4;
    const int headerPad = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                          style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 4;
    const int rows = std::min(model_->rowCount(), kMeasuredRows);
    int widths[StatsModel::kColumns];
    int figures = 0;
    for (int c = 0; c < StatsModel::kColumns; ++c) {
        // Starting from a short sample keeps the columns usable when the table has no rows.
        int width = fm.horizontalAdvance(QStringLiteral("0.00KB"));
        for (int r = 0; r < rows; ++r)
            width =
                std::max(width, fm.horizontalAdvance(QString::fromStdString(model_->Text(r, c))));
        widths[c] = std::max(
            width + pad,
            headerFm.horizontalAdvance(QString::fromStdString(model_->Header(c))) + headerPad);
        // Column 0 stays out of the sum because it gets what the others leave.
        if (c > 0) figures += widths[c];
    }
    const QMargins margins = layout()->contentsMargins();
    // The scroll bar's width is taken off whether or not one shows, so that it does not cover the
    // last column when it appears.
    const int room =
        width() - margins.left() - margins.right() - 2 * table_->frameWidth() -
        style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_) -
        (table_->verticalHeader()->isVisible() ? table_->verticalHeader()->width() : 0);
    const int fewest = fm.horizontalAdvance(QStringLiteral("0000000000")) + pad;
    // With room 700, figures 500 and fewest 90, a name column that wants 260 gets 200, and one
    // that wants 60 keeps 60. With room 550 the 50 left is below the least width, so it gets 90
    // and the table scrolls sideways.
    widths[0] = std::min(widths[0], std::max(fewest, room - figures));
    for (int c = 0; c < StatsModel::kColumns; ++c) header->resizeSection(c, widths[c]);
}

void CStatsDlg::Redraw() {
    const ShareMeasure measure =
        countSwitch_->isChecked() ? ShareMeasure::Count : ShareMeasure::Size;
    // The shares depend on the measure and are made anew each time; figures_ holds for both
    // measures and changes only in Fill and Clear.
    share_ = ShareBars::Make(groups_, measure);
    StatsPainter::Picture picture;
    // The chart's copy of the picture holds these addresses, not the data, so the members have to
    // be changed in place and outlast each paint and export.
    picture.table = &figures_;
    picture.share = &share_;
    picture.colours = &colours_;
    picture.measure = measure;
    picture.sizeUnit = sizeUnit_;
    picture.texts = texts_;
    picture.logCounts = logSwitch_->isChecked();
    picture.scope = &scope_;
    chart_->SetPicture(picture);
}

WriteFailure CStatsDlg::SavePng(const std::string& path) const {
    // One image pixel for each of the chart's logical pixels, so the file has the layout seen on
    // screen. The image starts uninitialised, and the painting has to fill all of it.
    QImage image(chart_->size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before the image is read. No hit list is passed, so the
        // chart's own bars for the mouse stay as they are.
        QPainter painter(&image);
        StatsPainter::PaintPictures(painter, QRectF(image.rect()), chart_->Picture(),
                                    StatsPainter::Look::Of(chart_->palette(), chart_->font()));
    }
    return SaveReport::WritePng(path, image);
}

WriteFailure CStatsDlg::SaveSvg(const std::string& path) const {
#ifndef QUENLARK_SVG
    // Without the SVG writer the answer is a NoData failure, and the file at path is not touched.
    return CsvCells::NoData(path);
#else
    // The drawing is gathered in memory first, so a painter that cannot begin leaves an existing
    // file alone, and the file is written in one go at the end.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(chart_->size());
    // A view box equal to the size makes one SVG unit one screen pixel, the unit PaintPictures is
    // given.
    svg.setViewBox(QRect(QPoint(0, 0), chart_->size()));
    svg.setTitle(windowTitle());
    {
        // The generator completes its document when the painter ends, so bytes may be read only
        // after this block.
        QPainter painter;
        if (!painter.begin(&svg)) return CsvCells::NoData(path);
        StatsPainter::PaintPictures(painter, QRectF(QPointF(0, 0), chart_->size()),
                                    chart_->Picture(),
                                    StatsPainter::Look::Of(chart_->palette(), chart_->font()));
    }
    return FileSystem::Real().WriteFileAtomic(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
#endif
}

WriteFailure CStatsDlg::SaveCsv(const std::string& path) const {
    // The rows go out in the order the table is sorted in now, with exact figures in place of the
    // rounded texts on screen.
    return StatsCsv::Save(path, ModelSource(*model_, chart_->Picture()), UiLanguageOf(*texts_));
}

void CStatsDlg::SaveAs(const char* suffix,
                       WriteFailure (CStatsDlg::*save)(const std::string&) const) {
    const std::string path = choosers_->ChooseExportName(this, suffix);
    // An empty name ends the command with nothing written and nothing reported.
    if (path.empty()) return;
    SaveReport::Write(this, *texts_, SaveReport::What::Statistics, path,
                      [&] { return (this->*save)(path); });
}

void CStatsDlg::OnSavePng() {
    SaveAs("png", &CStatsDlg::SavePng);
}

void CStatsDlg::OnSaveSvg() {
    SaveAs("svg", &CStatsDlg::SaveSvg);
}

void CStatsDlg::OnSaveCsv() {
    SaveAs("csv", &CStatsDlg::SaveCsv);
}

void CStatsDlg::OnPrint() {
    PrintFile::Run(this, tr("印刷"), [this](QPrinter& printer) { return PrintTo(printer); });
}

// Draws the pictures at the top of the first page and the table below them, in screen pixels that
// the painter scales to the page. False when the output file is refused, the painter cannot begin
// or end, or a new page fails.
bool CStatsDlg::PrintTo(QPrinter& printer) const {
    // Qt would open a pipe named as the output file and wait there for a reader.
    if (PrintFile::Check(printer.outputFileName()).Failed()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF page(0, 0, printer.width(), printer.height());
    // The pictures keep the layout they have on screen, scaled to the page's width.
    const QSizeF logical(std::max(chart_->width(), StatsPainter::MinimumWidth(chart_->font())),
                         std::max(chart_->height(), StatsPainter::MinimumHeight(chart_->font())));
    // The smaller ratio wins, so the pictures fit both ways. A page of 4800×6800 and pictures of
    // 960×720 give 5 and 9.4: the scale is 5, area is 960×1360, and 640 is left below the
    // pictures. A landscape page may be bound by its height instead.
    const qreal scale = std::min(page.width() / logical.width(), page.height() / logical.height());
    const QRectF area(0, 0, page.width() / scale, page.height() / scale);
    StatsPainter::Look look = StatsPainter::Look::Of(QPalette(), PixelFont(chart_->font()));
    // Paper is white whatever the screen's palette.
    look.text = Qt::black;
    look.background = Qt::white;
    look.grid = QColor(0xc0, 0xc0, 0xc0);
    look.bar = QColor(0x30, 0x70, 0xc0);
    // The series colours are taken from a look made for a white palette, so a dark screen theme
    // does not reach the paper.
    look.series = StatsPainter::Look::Of(QPalette(Qt::white), look.font).series;
    painter.scale(scale, scale);
    StatsPainter::PaintPictures(painter, QRectF(QPointF(0, 0), logical), chart_->Picture(), look);

    // The table: every column as wide as its widest text among the first rows, the lines
    // below the pictures and on as many pages as they need.
    painter.setFont(look.font);
    painter.setPen(look.text);
    const QFontMetricsF fm(look.font);
    const qreal line = std::ceil(fm.height()) + 4, gap = fm.horizontalAdvance(QLatin1Char('0'));
    const int rows = model_->rowCount();
    std::vector<qreal> widths(StatsModel::kColumns);
    for (int c = 0; c < StatsModel::kColumns; ++c) {
        widths[static_cast<std::size_t>(c)] =
            fm.horizontalAdvance(QString::fromStdString(model_->Header(c)));
        for (int r = 0; r < std::min(rows, kMeasuredRows); ++r)
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)],
                         fm.horizontalAdvance(QString::fromStdString(model_->Text(r, c))));
    }
    qreal sum = 0;
    // Each width includes the gap to the next column, which drawLine takes off again for the cell.
    for (qreal& w : widths) sum += (w = std::ceil(w) + gap);
    // A table too wide for the page shrinks all columns alike: a sum of 1200 on 960 gives 0.8, a
    // column of 150 gets 120, and texts that no longer fit are elided.
    if (sum > area.width())
        for (qreal& w : widths) w *= area.width() / sum;
    const auto drawLine = [&](qreal top, const auto& textOf) {
        qreal left = 0;
        for (int c = 0; c < StatsModel::kColumns; ++c) {
            const qreal w = widths[static_cast<std::size_t>(c)];
            const QRectF cell(left, top, w - gap, line);
            painter.drawText(cell, (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             fm.elidedText(textOf(c), Qt::ElideRight, cell.width()));
            left += w;
        }
    };
    qreal top = logical.height() + line;
    const auto header = [&](int c) { return QString::fromStdString(model_->Header(c)); };
    // The header needs room for itself and one row, so it does not stand alone at the foot of the
    // page. With lines of 20 and top at 740, a height of 780 is just enough; at 770 the table
    // starts on a new page.
    if (top + 2 * line > area.height()) {
        if (!printer.newPage()) return false;
        top = 0;
    }
    drawLine(top, header);
    top += line;
    for (int r = 0; r < rows; ++r) {
        // A row that ends exactly at the page's edge still fits. Past it, the next page begins
        // with the header again.
        if (top + line > area.height()) {
            if (!printer.newPage()) return false;
            top = 0;
            drawLine(top, header);
            top += line;
        }
        drawLine(top, [&](int c) { return QString::fromStdString(model_->Text(r, c)); });
        top += line;
    }
    // Ending the painter finishes the print job, so a failure at that point is still returned.
    return painter.end();
}

void CStatsDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The menu lives only for this call; the actions belong to the window and are the ones the
    // buttons trigger.
    QMenu menu(this);
#ifdef QUENLARK_SVG
    menu.addActions({savePng_, saveSvg_, saveCsv_});
#else
    menu.addActions({savePng_, saveCsv_});
#endif
    menu.addSeparator();
    menu.addAction(print_);
    menu.exec(event->globalPos());
}

void CStatsDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The picture's data does not depend on these, so a repaint is enough and Redraw is not
    // needed. StatsChart itself repaints for font and palette but not for the locale.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::LocaleChange)
        chart_->update();
}
