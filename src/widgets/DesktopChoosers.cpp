#include "widgets/DesktopChoosers.h"

#ifdef QUENLARK_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif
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
        // Windows users read and type paths with backslashes, as the walk joins them there.
        if (!path.isEmpty() && QFileInfo(path).isDir())
            status->setText(QDir::toNativeSeparators(QDir::cleanPath(path)));
    });
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    return PathBytes(QDir::toNativeSeparators(chosen.front())).toStdString();
}

std::string DesktopChoosers::ChooseSaveName(QWidget* owner) {
    return SaveNameDialog::Ask(owner, tr("名前を付けて保存"), QString::fromUtf8(Str::kFileFilter),
                               QString::fromUtf8(Str::kDefaultSuffix));
}

bool DesktopChoosers::OpenFile(const std::string& path) {
    return QDesktopServices::openUrl(UrlOfPath(path));
}

bool DesktopChoosers::ShowInFolder(const std::vector<std::string>& paths) {
    if (paths.empty()) return false;
#ifdef QUENLARK_DBUS
    QStringList uris;
    for (const std::string& p : paths) uris << UrlOfPath(p).toString(QUrl::FullyEncoded);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << uris << QString();
        // A file manager that answers at all has taken the request; a short wait keeps the
        // window from hanging on a bus that does not answer.
        const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ReplyMessage) return true;
    }
#endif
    const std::string& first = paths.front();
#ifdef _WIN32
    const std::size_t slash = first.find_last_of("\\/");
#else
    const std::size_t slash = first.rfind('/');
#endif
    if (slash == std::string::npos) return QDesktopServices::openUrl(UrlOfPath("."));
    // A root keeps its separator: "/" and "C:\\" are folders, "" and "C:" are not.
    const bool root = slash == 0 || first[slash - 1] == ':';
    return QDesktopServices::openUrl(UrlOfPath(first.substr(0, root ? slash + 1 : slash)));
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
