/*
 * Puts a path line, a way back, save and print buttons and a status line around a TreemapCanvas,
 * which holds the tree and the folder shown. Commands go down to the canvas and its signals come
 * back: OnBack only asks it to zoom out, and ShowPath reads the new state when the canvas tells of
 * it. Fill ranks the colours and hands them over with the entries, and Clear has to run before
 * those entries change. Saving and printing have the canvas render the picture anew at the size
 * they need.
 */
#include "treemap/TreemapWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "StringTable.h"
#include "platform/Profile.h"
#include "platform/ProfileUpdate.h"
#include "treemap/TreemapCanvas.h"
#include "widgets/Choosers.h"
#include "widgets/DesktopChoosers.h"
#include "widgets/PrintFile.h"
#include "widgets/SaveReport.h"

namespace {

constexpr int kDefaultSizeW = 900;
constexpr int kDefaultSizeH = 640;
constexpr int kMinSizeW = 320;
constexpr int kMinSizeH = 240;
// The longer side of a printed picture in pixels: finer than any screen, yet made in a second.
constexpr int kPrintPixels = 2400;

}  // namespace

TreemapWindow::TreemapWindow(Profile& profile, QWidget* mainWindow)
    : CModelessDlg(mainWindow),
      profile_(profile),
      canvas_(new TreemapCanvas(this)),
      path_(new QLabel(this)),
      status_(new QLabel(this)),
      back_(new QToolButton(this)),
      choosers_(&DesktopChoosers::Instance()) {
    setModal(false);
    setWindowTitle(tr("ツリーマップ - %1").arg(Str::Tr(Str::kAppName)));
    canvas_->setAccessibleName(tr("ツリーマップ"));
    path_->setObjectName(QStringLiteral("path"));
    // Plain text shows a folder name holding something like <b> as it is written, not as markup.
    path_->setTextFormat(Qt::PlainText);
    // Without an explicit minimum a label asks for the width of its whole text, so a long path
    // would keep the window from being made narrower.
    path_->setMinimumWidth(1);
    status_->setObjectName(QStringLiteral("status"));
    status_->setTextFormat(Qt::PlainText);
    status_->setMinimumWidth(1);
    back_->setObjectName(QStringLiteral("back"));
    back_->setText(tr("上のフォルダへ(&B)"));
    back_->setToolTip(tr("上のフォルダへ (Backspace, Alt+←)"));
    back_->setAutoRaise(false);
    auto* png = new QPushButton(tr("PNGで保存(&P)..."), this);
    auto* print = new QPushButton(tr("印刷(&R)..."), this);
    png->setObjectName(QStringLiteral("savePng"));
    print->setObjectName(QStringLiteral("print"));
    // Enter in a dialog presses an auto-default button; with this off, Enter pressed elsewhere in
    // the window starts no save or print.
    for (QPushButton* b : {png, print}) b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(back_);
    top->addWidget(path_, 1);
    top->addWidget(png);
    top->addWidget(print);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addLayout(top);
    layout->addWidget(canvas_, 1);
    layout->addWidget(status_);

    connect(back_, &QToolButton::clicked, this, &TreemapWindow::OnBack);
    connect(png, &QPushButton::clicked, this, &TreemapWindow::OnSavePng);
    connect(print, &QPushButton::clicked, this, &TreemapWindow::OnPrint);
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &TreemapWindow::OnBack);
    }
    auto* printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(printKey, &QShortcut::activated, this, &TreemapWindow::OnPrint);
    connect(canvas_, &TreemapCanvas::hovered, status_, &QLabel::setText);
    // The tree is built off this thread and is not there yet when Fill returns, so the path is
    // read again when a picture arrives as well as when the folder changes.
    connect(canvas_, &TreemapCanvas::zoomed, this, &TreemapWindow::ShowPath);
    connect(canvas_, &TreemapCanvas::pictureShown, this, &TreemapWindow::ShowPath);
    connect(canvas_, &TreemapCanvas::extensionClicked, this, &TreemapWindow::extensionClicked);

    if (mainWindow) move(mainWindow->mapToGlobal(QPoint(0, 0)));
    RestoreSize(profile_, kSection, {kDefaultSizeW, kDefaultSizeH}, {kMinSizeW, kMinSizeH});
    ShowPath();
    canvas_->setFocus();
}

// The ProfileUpdate is made before the size is saved and ends after it, so the write falls within
// its lifetime. The profile must outlive the window.
TreemapWindow::~TreemapWindow() {
    ProfileUpdate update(profile_);
    SaveSize(profile_, kSection);
}

// The canvas goes first, since its Clear stops the work that reads the entries. texts_ stays as it
// was.
void TreemapWindow::Clear() {
    canvas_->Clear();
    colours_ = ExtensionColours();
    status_->clear();
    ShowPath();
}

// The colours must be ranked before Build, which colours the files by them. The status line is
// emptied because its text told of a tile of the previous tree.
void TreemapWindow::Fill(const CEntryMap& entries, const PathRules& rules,
                         const std::vector<const CTarget*>& groups, const CoreTexts& texts) {
    texts_ = &texts;
    colours_ = ExtensionColours::Rank(groups);
    canvas_->Build(entries, rules, colours_, texts);
    status_->clear();
    ShowPath();
}

void TreemapWindow::SetOutlined(std::vector<std::string> keys) {
    canvas_->SetOutlined(std::move(keys));
}

void TreemapWindow::SetChoosers(Choosers& choosers) {
    choosers_ = &choosers;
    canvas_->SetChoosers(choosers);
}

// No tree counts as the whole: the test for null comes first, so Path is asked only of a tree that
// exists and a folder below its root.
void TreemapWindow::ShowPath() {
    const FolderTree* tree = canvas_->Tree();
    const bool whole = !tree || canvas_->Root() == FolderTree::kRoot;
    path_->setText(whole ? tr("集計したすべての項目")
                         : QString::fromStdString(tree->Path(canvas_->Root())));
    back_->setEnabled(!whole);
}

void TreemapWindow::OnBack() {
    canvas_->ZoomOut();
}

// Renders instead of taking the canvas's Picture(), which lacks the outlines.
WriteFailure TreemapWindow::SavePng(const std::string& path) const {
    return SaveReport::WritePng(path, canvas_->Render(canvas_->size()));
}

void TreemapWindow::OnSavePng() {
    const std::string path = choosers_->ChooseExportName(this, "png");
    if (path.empty()) return;
    SaveReport::Write(this, *texts_, SaveReport::What::Treemap, path,
                      [&] { return SavePng(path); });
}

void TreemapWindow::OnPrint() {
    PrintFile::Run(this, tr("印刷"), [this](QPrinter& printer) { return PrintTo(printer); });
}

bool TreemapWindow::PrintTo(QPrinter& printer) const {
    // Qt would open a pipe named as the output file and wait there for a reader.
    if (PrintFile::Check(printer.outputFileName()).Failed()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF page(0, 0, printer.width(), printer.height());
    // The screen's proportions, as large as the page holds, made at a fixed fineness.
    const QSizeF shape = QSizeF(canvas_->size()).scaled(page.size(), Qt::KeepAspectRatio);
    // On a page of 4800 x 6800 a canvas of 900 x 600 gives a shape of 4800 x 3200, so fine is 0.5
    // and the image 2400 x 1600, drawn enlarged to the shape. The longer side comes to
    // kPrintPixels whatever the printer's resolution.
    const qreal fine = kPrintPixels / std::max(shape.width(), shape.height());
    const QImage image =
        canvas_->Render(QSize(qRound(shape.width() * fine), qRound(shape.height() * fine)));
    painter.drawImage(QRectF(QPointF(0, 0), shape), image);
    return painter.end();
}
