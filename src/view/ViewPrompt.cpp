#include "view/ViewPrompt.h"

#include <QWidget>

#include "dialogs/ZenkaiDlg.h"

int ViewPrompt::Ask() {
    return CZenkaiDlg::Ask(owner_ ? owner_->window() : nullptr);
}
