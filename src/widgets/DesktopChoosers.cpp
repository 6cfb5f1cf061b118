#include "widgets/DesktopChoosers.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QUrl>

#include "StringTable.h"
#include "widgets/PathBytes.h"
#include "widgets/SaveNameDialog.h"

namespace {

// The filter each kind of exported file is asked for with.
struct ExportType {
    const char* suffix;
    const char* filter;  // translated in context DesktopChoosers
};
constexpr ExportType kExportTypes[] = {
    {"csv", QT_TRANSLATE_NOOP("DesktopChoosers", "CSV ファイル (*.csv)")},
    {"png", QT_TRANSLATE_NOOP("DesktopChoosers", "PNG 画像 (*.png)")},
    {"svg", QT_TRANSLATE_NOOP("DesktopChoosers", "SVG 画像 (*.svg)")},
};

}  // namespace

DesktopChoosers& DesktopChoosers::Instance() {
    static DesktopChoosers desktop;
    return desktop;
}

std::string DesktopChoosers::ChooseFolder(QWidget* owner) {
    QFileDialog dialog(owner);
    // Qt's own dialog on every desktop, so the title, the prompt and the status line are ours.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(tr("フォルダの参照 - %1").arg(Str::Tr(Str::kAppName)));
    dialog.setLabelText(QFileDialog::LookIn, tr("フォルダを選択してください"));
    dialog.setLabelText(QFileDialog::FileName, tr("フォルダ:"));
    dialog.setLabelText(QFileDialog::FileType, tr("種類:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    dialog.setLabelText(QFileDialog::Reject, tr("キャンセル"));
    // The status line shows the path of the highlighted folder.
    auto* status = new QLabel(&dialog);
    status->setObjectName(QStringLiteral("browseStatus"));
    status->setTextFormat(Qt::PlainText);
    status->setMinimumWidth(1);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
    QObject::connect(&dialog, &QFileDialog::currentChanged, status, [status](const QString& path) {
        if (!path.isEmpty() && QFileInfo(path).isDir()) status->setText(QDir::cleanPath(path));
    });
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    return PathBytes(chosen.front()).toStdString();
}

std::string DesktopChoosers::ChooseSaveName(QWidget* owner) {
    return SaveNameDialog::Ask(owner, tr("名前を付けて保存"), QString::fromUtf8(Str::kFileFilter),
                               QString::fromUtf8(Str::kDefaultSuffix));
}

bool DesktopChoosers::OpenFile(const std::string& path) {
    return QDesktopServices::openUrl(UrlOfPath(path));
}

std::string DesktopChoosers::ChooseExportName(QWidget* owner, const std::string& suffix) {
    const QString type = QString::fromStdString(suffix);
    QString filter = QStringLiteral("*.") + type;
    for (const ExportType& t : kExportTypes)
        if (suffix == t.suffix) filter = tr(t.filter);
    return SaveNameDialog::Ask(owner, tr("名前を付けて保存"), filter, type);
}

QUrl DesktopChoosers::UrlOfPath(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QString name = PathFromBytes(path);
    if (PathBytes(name) == bytes) return QUrl::fromLocalFile(name);
    // Bytes that are not text in the file name encoding still reach the desktop exactly.
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}
