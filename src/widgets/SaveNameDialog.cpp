#include "widgets/SaveNameDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "platform/FileSystem.h"
#include "widgets/PathBytes.h"

namespace {

// The desktop's save dialog. Its own question before replacing a file names what was typed;
// when that is a symbolic link, the file replaced is another one, and the question must name
// that one instead or the user agrees to something else than what happens.
class SaveDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

  protected:
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (chosen.isEmpty() || testOption(DontConfirmOverwrite)) {
            QFileDialog::accept();
            return;
        }
        const std::string name = PathBytes(chosen.front()).toStdString();
        const std::string written = FileSystem::Real().WrittenFile(name);
        if (written == name) {
            QFileDialog::accept();
            return;
        }
        const QString link = PathFromBytes(name);
        const QString file = PathFromBytes(written);
        const QString text =
            QFileInfo::exists(file)
                ? QCoreApplication::translate(
                      "SaveNameDialog",
                      "「%1」はシンボリックリンクです。\nリンク先の「%2」を置き換えますか?")
                : QCoreApplication::translate(
                      "SaveNameDialog",
                      "「%1」はシンボリックリンクです。\nリンク先の「%2」に保存しますか?");
        if (QMessageBox::warning(this, windowTitle(), text.arg(link, file),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
        // Asked once: the dialog's own question about the link's name would only repeat it.
        setOption(DontConfirmOverwrite, true);
        QFileDialog::accept();
        setOption(DontConfirmOverwrite, false);
    }
};

}  // namespace

std::string SaveNameDialog::Ask(QWidget* owner, const QString& title, const QString& filter,
                                const QString& suffix) {
    SaveDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    // A name typed without its ending takes the one of the type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
        if (const QRegularExpressionMatch m = pattern.match(f); m.hasMatch())
            dialog.setDefaultSuffix(m.captured(1));
    });
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    return PathBytes(chosen.front()).toStdString();
}
