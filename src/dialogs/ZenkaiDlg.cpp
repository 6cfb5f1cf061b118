#include "dialogs/ZenkaiDlg.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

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

    const char* const asked = QT_TR_NOOP("前回の集計結果が残っています");
    auto* text = new QLabel(tr(asked), this);
    text->setObjectName(QStringLiteral("text"));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    du.Place(text, 34, 15, 101, 9);
    // A translation asks a whole question and says what Escape does, so it takes the lines it
    // needs; the buttons and the bottom edge move down by as much. The Japanese keeps its one
    // line and its template's size.
    QPoint shift;
    if (text->text() != QString::fromUtf8(asked)) {
        text->setWordWrap(true);
        const int wide = std::max(text->width(), text->sizeHint().width());
        text->resize(wide, std::max(du.Y(9), text->heightForWidth(wide)));
        // The buttons stay centred under the wider text.
        shift = QPoint((wide - du.X(101)) / 2, text->height() - du.Y(9));
        setFixedSize(du.X(142) + wide - du.X(101), du.Y(59) + shift.y());
    }

    clearButton_ = new QPushButton(tr("消去(&C)"), this);
    clearButton_->setObjectName(QStringLiteral("clear"));
    clearButton_->setDefault(true);
    du.Place(clearButton_, 23, 38, 46, 14);
    clearButton_->move(clearButton_->pos() + shift);

    addButton_ = new QPushButton(tr("追加(&A)"), this);
    addButton_->setObjectName(QStringLiteral("add"));
    du.Place(addButton_, 80, 38, 46, 14);
    addButton_->move(addButton_->pos() + shift);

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
