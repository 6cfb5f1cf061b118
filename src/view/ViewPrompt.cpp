#include "view/ViewPrompt.h"

#include <QApplication>
#include <QWidget>

#include "dialogs/ZenkaiDlg.h"

int ViewPrompt::Ask() {
    // The answer is the user's: the wait cursor of the command must not hide the question.
    int overrides = 0;
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++overrides;
    }
    const int answer = CZenkaiDlg::Ask(owner_ ? owner_->window() : nullptr);
    while (overrides-- > 0) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return answer;
}
