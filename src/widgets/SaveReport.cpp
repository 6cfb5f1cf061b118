#include "widgets/SaveReport.h"

#include <QMessageBox>
#include <QString>

#include "StringTable.h"
#include "document/ResultsFile.h"
#include "widgets/WaitCursor.h"

bool SaveReport::Write(QWidget* parent, const CoreTexts& texts,
                       const std::function<WriteFailure()>& write) {
    WriteFailure failure;
    {
        WaitCursor wait;
        failure = write();
    }
    if (!failure.Failed()) return true;
    QMessageBox box(QMessageBox::Critical, Str::Tr(Str::kAppName), Str::Tr(Str::kError),
                    QMessageBox::Ok, parent);
    box.setDetailedText(QString::fromStdString(ResultsFile::FailureText(failure, texts)));
    box.exec();
    return false;
}
