#include "details/ExtMaiDlg.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <algorithm>
#include <cstdio>

#include "StringTable.h"
#include "details/ExtMaiModel.h"
#include "document/ColumnLayout.h"
#include "document/DetailsCsv.h"
#include "engine/CoreTexts.h"
#include "engine/Format.h"
#include "engine/Target.h"
#include "platform/FileSystem.h"
#include "platform/Profile.h"
#include "platform/ProfileUpdate.h"
#include "widgets/Choosers.h"
#include "widgets/DesktopChoosers.h"
#include "widgets/HeaderLayout.h"
#include "widgets/ListLook.h"
#include "widgets/PathBytes.h"
#include "widgets/SaveReport.h"
#include "widgets/WaitCursor.h"

namespace {

constexpr int kColumns = 5;
constexpr int kDefaultWidths[kColumns] = {80, 32, 160, 72, 96};
// 2028-12-28 22:58 UTC: every field of the date and the time has two digits in any zone.
constexpr std::int64_t kWideSampleTime = 1861657080;
constexpr int kDefaultOrder[kColumns] = {1, 0, 2, 3, 4};
constexpr int kDefaultSizeW = 464;
constexpr int kDefaultSizeH = 160;
constexpr int kMinSizeW = 192;
constexpr int kMinSizeH = 88;
constexpr int kHeaderBytes = 31;  // the size header's text buffer held 31 bytes and a zero

// header cut to at most kHeaderBytes bytes of UTF-8, never inside a character.
QString CutHeader(const QString& header) {
    QByteArray bytes = header.toUtf8();
    if (bytes.size() <= kHeaderBytes) return header;
    qsizetype end = kHeaderBytes;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
    return QString::fromUtf8(bytes.left(end));
}

}  // namespace

CExtMaiDlg::CExtMaiDlg(const PathRules& rules, const CoreTexts& texts, Profile& profile,
                       QWidget* mainWindow)
    : CModelessDlg(mainWindow),
      rules_(rules),
      texts_(texts),
      profile_(profile),
      list_(new QTableView(this)),
      model_(new ExtMaiModel(rules, this)),
      choosers_(&DesktopChoosers::Instance()) {
    setModal(false);
    setWindowTitle(tr("詳細 - %1").arg(Str::Tr(Str::kAppName)));
    model_->SetTexts(texts_);
    list_->setAccessibleName(tr("ファイルとフォルダ"));
    list_->setModel(model_);
    ApplyListLook(*list_);
    ApplyTint();
    RestoreLayout(mainWindow);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CExtMaiDlg::OnColumnClick);
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OpenSelected(); });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &CExtMaiDlg::ShowMenu);
    list_->setFocus();
}

CExtMaiDlg::~CExtMaiDlg() {
    SaveLayout();
    WaitCursor wait;
    ClearEntries();
}

void CExtMaiDlg::RestoreLayout(QWidget* mainWindow) {
    Profile& p = profile_;
    sort_.reversed = p.GetProfileInt(kSection, "CtlOrder", 0) != 0;
    sort_.column = p.GetProfileInt(kSection, "CtlColumn", 1);
    if (sort_.column < 0 || sort_.column > 4) sort_.column = 0;

    QHeaderView& header = *list_->horizontalHeader();
    int defaultWidths[kColumns];
    for (int i = 0; i < kColumns; ++i) {
        // A column without a stored width opens wide enough for its header: 32 pixels do not
        // hold the three characters of the extension header in a 9-point Japanese font.
        int def = std::max(kDefaultWidths[i], header.sectionSizeHint(i));
        // Nor do 96 pixels hold a date and time of two-digit fields in the desktop's format.
        if (i == 4) {
            const std::string sample = MakeTimeText(kWideSampleTime);
            def = std::max(def, list_->fontMetrics().horizontalAdvance(QString::fromUtf8(
                                    sample.data(), static_cast<qsizetype>(sample.size()))) +
                                    12);
        }
        defaultWidths[i] = def;
    }
    const ColumnLayout stored = ColumnLayout::Load(p, kSection, defaultWidths, kDefaultOrder,
                                                   PrimaryScreenRect(false).width());
    HeaderLayout{stored}.ApplyTo(header);

    // The window's outer corner opens at the top-left corner of the main window's client area,
    // so the menu bar stays in sight.
    if (mainWindow) move(ClientAreaOrigin(*mainWindow));
    RestoreSize(p, kSection, {kDefaultSizeW, kDefaultSizeH}, {kMinSizeW, kMinSizeH});
}

void CExtMaiDlg::SaveLayout() {
    ProfileUpdate update(profile_);
    profile_.WriteProfileInt(kSection, "CtlOrder", sort_.reversed ? 1 : 0);
    profile_.WriteProfileInt(kSection, "CtlColumn", sort_.column);
    HeaderLayout::ReadFrom(*list_->horizontalHeader())
        .Save(profile_, kSection, ColumnLayout::Keys::WidthsThenOrder);
    SaveSize(profile_, kSection);
}

void CExtMaiDlg::ClearEntries() {
    setUpdatesEnabled(false);
    model_->Clear();
    setUpdatesEnabled(true);
    update();
}

void CExtMaiDlg::SetSizeColumn(ByteUnit unit, const QString& header) {
    sizeUnit_ = unit;
    sizeHeader_ = header;
    model_->SetSizeColumn(unit, CutHeader(header));
}

void CExtMaiDlg::FillEntries(int total, const std::vector<CTarget*>& groups) {
    setUpdatesEnabled(false);
    model_->Fill(total, groups, sort_);
    setUpdatesEnabled(true);
    update();
}

void CExtMaiDlg::RefreshFrom(const std::vector<CTarget*>& groups, ByteUnit unit) {
    SetSizeColumn(unit, QString::fromStdString(GetSizeColumnTitle(unit, texts_)));
    int total = 0;
    for (const CTarget* g : groups) total += g->count;
    FillEntries(total, groups);
}

void CExtMaiDlg::OnColumnClick(int column) {
    // A second click on the sort column reverses it; any other click sorts forward.
    sort_.reversed = column == sort_.column && !sort_.reversed;
    sort_.column = column;
    WaitCursor wait;
    model_->Sort(sort_);
}

void CExtMaiDlg::OpenSelected() {
    QModelIndexList rows = list_->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows) {
        const std::string path = model_->OpenPath(index.row());
        // A path that cannot be opened is passed over without a word, as the shell's failure is.
        choosers_->OpenFile(path);
    }
}

WriteFailure CExtMaiDlg::SaveCsv(const std::string& path) const {
    const QHeaderView& header = *list_->horizontalHeader();
    std::array<int, DetailsCsv::kColumns> order{};
    for (int i = 0; i < DetailsCsv::kColumns; ++i)
        order[static_cast<std::size_t>(i)] = header.logicalIndex(i);
    std::array<std::string, DetailsCsv::kColumns> headers;
    for (int c = 0; c < DetailsCsv::kColumns; ++c)
        headers[static_cast<std::size_t>(c)] =
            model_->headerData(c, Qt::Horizontal).toString().toStdString();
    // The file holds exact bytes whatever unit the window shows.
    headers[3] = GetSizeColumnTitle(1, texts_);
    return DetailsCsv::Save(path, model_->Rows(), rules_, order, headers, FileSystem::Real(),
                            texts_);
}

void CExtMaiDlg::OnSaveCsv() {
    const std::string path = choosers_->ChooseExportName(this, "csv");
    if (path.empty()) return;
    SaveReport::Write(this, texts_, SaveReport::What::Details, path, [&] { return SaveCsv(path); });
}

void CExtMaiDlg::CopyPaths() {
    QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList paths;
    for (const QModelIndex& index : rows) paths << PathFromBytes(model_->OpenPath(index.row()));
    QGuiApplication::clipboard()->setText(paths.join(QLatin1Char('\n')));
}

void CExtMaiDlg::ShowSelectedInFolder() {
    QModelIndexList rows = list_->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<std::string> paths;
    for (const QModelIndex& index : rows) paths.push_back(model_->OpenPath(index.row()));
    // Like opening a file, a desktop that cannot show it is passed over without a word.
    if (!paths.empty()) choosers_->ShowInFolder(paths);
}

void CExtMaiDlg::ShowMenu(const QPoint& at) {
    QMenu menu(this);
    QAction* save = menu.addAction(tr("CSVで保存..."));
    QAction* copy = menu.addAction(tr("パスをコピー"));
    QAction* show = menu.addAction(tr("ファイルの場所を開く"));
    save->setEnabled(model_->rowCount() > 0);
    copy->setEnabled(list_->selectionModel()->hasSelection());
    show->setEnabled(list_->selectionModel()->hasSelection());
    QAction* chosen = menu.exec(list_->viewport()->mapToGlobal(at));
    if (chosen == save) OnSaveCsv();
    if (chosen == copy) CopyPaths();
    if (chosen == show) ShowSelectedInFolder();
}

void CExtMaiDlg::ApplyTint() {
    // The dialog's palette, not the list's: a change reaches the dialog before its children.
    model_->SetBackground(TintedWindowColor(palette().color(QPalette::Base)));
}

void CExtMaiDlg::accept() {
    OpenSelected();
}

void CExtMaiDlg::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CExtMaiDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    list_->setGeometry(0, 0, width(), height());
}

void CExtMaiDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ApplyTint();
}
