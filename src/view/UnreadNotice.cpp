#include "view/UnreadNotice.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cstring>

#include "StringTable.h"
#include "widgets/Utf8Text.h"

UnreadNotice::UnreadNotice(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("unreadNotice"));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    hide();
    connect(this, &QToolButton::clicked, this, &UnreadNotice::ShowList);
}

void UnreadNotice::Tell(const std::vector<UnreadFolder>& folders) {
    lines_.clear();
    for (const UnreadFolder& f : folders)
        lines_ << FromUtf8(f.path) + QStringLiteral("  (") +
                      QString::fromLocal8Bit(std::strerror(f.error)) + QLatin1Char(')');
    if (list_) list_->close();
    Retranslate();
    setVisible(!lines_.isEmpty());
}

void UnreadNotice::Retranslate() {
    const int n = static_cast<int>(std::min<qsizetype>(lines_.size(), INT_MAX));
    setText(tr("%n 個のフォルダを読めませんでした (空として集計)", nullptr, n));
    setToolTip(tr("読めなかったフォルダとその理由を表示します"));
}

void UnreadNotice::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QToolButton::changeEvent(event);
}

void UnreadNotice::ShowList() {
    if (list_) {
        list_->raise();
        list_->activateWindow();
        return;
    }
    // A window of its own, not a modal box: the list can stay open beside the results.
    auto* dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("unreadList"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("読めなかったフォルダ") + QStringLiteral(" - ") +
                           Str::Tr(Str::kAppName));
    auto* layout = new QVBoxLayout(dialog);
    auto* intro = new QLabel(
        tr("次のフォルダは読めなかったため、中身のない空のフォルダとして集計しました。"), dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* text = new QPlainTextEdit(dialog);
    text->setObjectName(QStringLiteral("unreadPaths"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setPlainText(lines_.join(QLatin1Char('\n')));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->resize(560, 300);
    list_ = dialog;
    dialog->show();
}
