#include "widgets/SaveNameDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

std::string SaveNameDialog::Ask(QWidget* owner, const QString& title, const QString& filter,
                                const QString& suffix) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    return QFile::encodeName(chosen.front()).toStdString();
}
