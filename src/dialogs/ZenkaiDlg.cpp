#include "dialogs/ZenkaiDlg.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "StringTable.h"
#include "dialogs/DialogUnits.h"

CZenkaiDlg::CZenkaiDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(Str::Tr(Str::kAppName));

    const DialogUnits du(font());
    setFixedSize(du.X(142), du.Y(59));

    // The system's question mark at its own size, at the top left of its rectangle, as an icon
    // static shows it.
    iconLabel_ = new QLabel(this);
    iconLabel_->setObjectName(QStringLiteral("icon"));
    iconLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QIcon question = style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this);
    iconLabel_->setPixmap(question.pixmap(QSize(32, 32), devicePixelRatio()));
    du.Place(iconLabel_, 7, 7, 20, 20);

    auto* text = new QLabel(tr("前回の集計結果が残っています"), this);
    text->setObjectName(QStringLiteral("text"));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    du.Place(text, 34, 15, 101, 9);

    clearButton_ = new QPushButton(tr("消去(&C)"), this);
    clearButton_->setObjectName(QStringLiteral("clear"));
    clearButton_->setDefault(true);
    du.Place(clearButton_, 23, 38, 46, 14);

    addButton_ = new QPushButton(tr("追加(&A)"), this);
    addButton_->setObjectName(QStringLiteral("add"));
    du.Place(addButton_, 80, 38, 46, 14);

    setTabOrder(clearButton_, addButton_);
    clearButton_->setFocus(Qt::OtherFocusReason);

    connect(clearButton_, &QPushButton::clicked, this, [this] { done(kClear); });
    connect(addButton_, &QPushButton::clicked, this, [this] { done(kAdd); });
}

int CZenkaiDlg::Ask(QWidget* parent) {
    CZenkaiDlg prompt(parent);
    return prompt.exec();
}

void CZenkaiDlg::reject() {
    done(kCancel);
}
