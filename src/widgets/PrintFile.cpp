#include "widgets/PrintFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "StringTable.h"
#include "platform/FileSystem.h"
#include "widgets/SaveReport.h"
#include "widgets/WaitCursor.h"

WriteFailure PrintFile::Check(const QString& fileName) {
    if (fileName.isEmpty()) return {};
    WriteFailure failure =
        FileSystem::Real().CheckTarget(QFile::encodeName(fileName).toStdString());
    // Qt writes the file where it is, with no temporary file beside it, and over another
    // user's file as that file's mode allows: only what the name is matters here.
    using Kind = WriteFailure::Kind;
    if (failure.kind == Kind::CreateTemporary || failure.kind == Kind::KeepPermissions) return {};
    return failure;
}

bool PrintFile::MayStart(QWidget* parent, const QString& fileName) {
    const WriteFailure failure = Check(fileName);
    if (!failure.Failed()) return true;
    QMessageBox::critical(parent, Str::Tr(Str::kAppName),
                          QCoreApplication::translate("PrintFile", "「%1」には印刷できません。%2")
                              .arg(fileName, SaveReport::Reason(failure)));
    return false;
}

void PrintFile::Run(QWidget* parent, const QString& title,
                    const std::function<bool(QPrinter&)>& printTo) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!MayStart(parent, printer.outputFileName())) return;
    WaitCursor wait;
    if (!printTo(printer))
        QMessageBox::critical(parent, Str::Tr(Str::kAppName), Str::Tr(Str::kError));
}
