#include "dialogs/SetteiDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <cstddef>
#include <iterator>

#include "StringTable.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/TemplateGroupBox.h"
#include "dialogs/UpDownEdit.h"

namespace {

// The class library's own validation texts, which the dialog's number box has always shown.
const char* const kNotAnInteger = QT_TRANSLATE_NOOP("CSetteiDlg", "整数を入力してください。");
const char* const kIntegerRange =
    QT_TRANSLATE_NOOP("CSetteiDlg", "%1 から %2 までの整数を入力してください。");

QLabel* MakeLabel(QWidget* parent, const char* text, Qt::Alignment alignment, const char* name) {
    auto* label = new QLabel(CSetteiDlg::tr(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    // Dialog texts stand at the top of their rectangle.
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

}  // namespace

CSetteiDlg::CSetteiDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("設定 - %1").arg(Str::Tr(Str::kAppName)));

    const DialogUnits du(font());
    setFixedSize(du.X(119), du.Y(213));

    // Made in tab order: the focus chain follows creation, and later siblings paint above the
    // group boxes they sit in.
    auto* choiceFrame = new TemplateGroupBox(tr("二度目以降の集計"), this);
    choiceFrame->setObjectName(QStringLiteral("group-choice"));
    du.Place(choiceFrame, 7, 7, 105, 60);

    choiceGroup_ = new QButtonGroup(this);
    const char* const choiceTexts[3] = {QT_TR_NOOP("前回の結果は消去(&K)"),
                                        QT_TR_NOOP("前回の結果に追加(&A)"),
                                        QT_TR_NOOP("そのつど指定(&D)")};
    const char* const choiceNames[3] = {"choice-clear", "choice-add", "choice-ask"};
    for (int i = 0; i < 3; ++i) {
        choiceButtons_[i] = new QRadioButton(tr(choiceTexts[i]), this);
        choiceButtons_[i]->setObjectName(QString::fromLatin1(choiceNames[i]));
        du.Place(choiceButtons_[i], 17, 21 + 15 * i, 87, 9);
        choiceGroup_->addButton(choiceButtons_[i], i);
    }

    subfoldersBox_ = new QCheckBox(tr("サブフォルダも集計(&B)"), this);
    subfoldersBox_->setObjectName(QStringLiteral("subfolders"));
    du.Place(subfoldersBox_, 10, 74, 93, 9);

    QLabel* unitLabel = MakeLabel(this, QT_TRANSLATE_NOOP("CSetteiDlg", "サイズの単位："),
                                  Qt::AlignRight, "label-unit");
    du.Place(unitLabel, 0, 90, 56, 9);

    unitBox_ = new QComboBox(this);
    unitBox_->setObjectName(QStringLiteral("unit"));
    unitBox_->addItem(tr("（自動）"));
    for (const char* unit : {"B", "KB", "MB", "GB"}) unitBox_->addItem(QString::fromLatin1(unit));
    // The template's 59 units are the height with the list dropped; closed, the box is as tall
    // as the style makes it, and the list shows all five units.
    {
        QRect rect = du.Rect(59, 88, 50, 59);
        rect.setHeight(unitBox_->sizeHint().height());
        unitBox_->setGeometry(rect);
        unitBox_->setMaxVisibleItems(5);
    }
    // A screen reader names a combo box by its label, not by the unit it shows.
    unitLabel->setBuddy(unitBox_);

    auto* recentFrame = new TemplateGroupBox(tr("「最近選択したフォルダ」の一覧"), this);
    recentFrame->setObjectName(QStringLiteral("group-recent"));
    du.Place(recentFrame, 7, 107, 105, 59);

    // The edit box with its up-down control attached: together they fill the edit box's
    // rectangle.
    recentBox_ = new UpDownEdit(this);
    recentBox_->setObjectName(QStringLiteral("recent-count"));
    recentBox_->setRange(Settings::SaikinMaxLimits.low, Settings::SaikinMaxLimits.high);
    recentBox_->setAccessibleName(tr("最近選択したフォルダを表示する数"));
    du.Place(recentBox_, 21, 123, 39, 14);

    du.Place(
        MakeLabel(this, QT_TRANSLATE_NOOP("CSetteiDlg", "まで表示"), Qt::AlignLeft, "label-upto"),
        63, 125, 44, 9);

    clearButton_ = new QPushButton(tr("クリア(&C)"), this);
    clearButton_->setObjectName(QStringLiteral("clear-recent"));
    du.Place(clearButton_, 39, 143, 39, 14);

    onTopBox_ = new QCheckBox(tr("常に手前に表示(&V)"), this);
    onTopBox_->setObjectName(QStringLiteral("on-top"));
    du.Place(onTopBox_, 10, 174, 93, 9);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("ok"));
    okButton_->setDefault(true);
    du.Place(okButton_, 7, 192, 46, 14);

    cancelButton_ = new QPushButton(tr("キャンセル"), this);
    cancelButton_->setObjectName(QStringLiteral("cancel"));
    du.Place(cancelButton_, 64, 192, 46, 14);

    QWidget* const chain[] = {
        choiceButtons_[0], choiceButtons_[1], choiceButtons_[2], subfoldersBox_, unitBox_,
        recentBox_,        clearButton_,      onTopBox_,         okButton_,      cancelButton_};
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);

    connect(clearButton_, &QPushButton::clicked, this, &CSetteiDlg::OnClear);
    connect(okButton_, &QPushButton::clicked, this, &CSetteiDlg::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &CSetteiDlg::reject);
}

void CSetteiDlg::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) LoadControls();
    QDialog::showEvent(event);
}

void CSetteiDlg::LoadControls() {
    const int unit = settings.SizeUnit;
    const int choice = settings.MaidoClear;
    unitBox_->setCurrentIndex(unit >= 0 && unit < unitBox_->count() ? unit : -1);
    recentBox_->setNumber(settings.SaikinMax);
    onTopBox_->setChecked(alwaysOnTop);
    subfoldersBox_->setChecked(settings.SearchSubF);

    // A choice outside 0 to 2 checks no button, and the member then stays as it came.
    choiceGroup_->setExclusive(false);
    for (int i = 0; i < 3; ++i) choiceButtons_[i]->setChecked(i == choice);
    choiceGroup_->setExclusive(true);

    // The focus starts at the checked choice; from then on Tab enters the group there only
    // (an exclusive group keeps Tab for its focused button) and the arrow keys move within it.
    QRadioButton* entry = choice >= 0 && choice < 3 ? choiceButtons_[choice] : choiceButtons_[0];

    clearButton_->setEnabled(!clearRequested);
    entry->setFocus(Qt::OtherFocusReason);
}

void CSetteiDlg::OnClear() {
    clearRequested = true;
    clearButton_->setEnabled(false);
}

void CSetteiDlg::accept() {
    constexpr Settings::Limits kRecent = Settings::SaikinMaxLimits;
    int count = 0;
    const bool isInteger = UpDownEdit::ParseNumber(recentBox_->text(), &count);
    if (!isInteger || count < kRecent.low || count > kRecent.high) {
        const QString message =
            isInteger ? tr(kIntegerRange).arg(kRecent.low).arg(kRecent.high) : tr(kNotAnInteger);
        QMessageBox::warning(this, Str::Tr(Str::kAppName), message);
        recentBox_->setFocus(Qt::OtherFocusReason);
        recentBox_->selectAll();
        return;
    }

    if (choiceGroup_->checkedId() >= 0) settings.MaidoClear = choiceGroup_->checkedId();
    settings.SizeUnit = static_cast<ByteUnit>(unitBox_->currentIndex());
    settings.SaikinMax = count;
    alwaysOnTop = onTopBox_->isChecked();
    settings.SearchSubF = subfoldersBox_->isChecked();
    QDialog::accept();
}
