#include "dialogs/AboutDlg.h"

#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimerEvent>

#include "dialogs/AboutArt.h"
#include "dialogs/DialogUnits.h"

namespace {

constexpr const char* kCaption = QT_TRANSLATE_NOOP("CAboutDlg", "バージョン情報");
constexpr const char* kVersionText = QT_TRANSLATE_NOOP("CAboutDlg", "クエンラーク Version %1");
constexpr const char* kDescription = QT_TRANSLATE_NOOP("CAboutDlg", "拡張子別ファイル集計ツール");
constexpr const char* kIconPath = ":/quenlark.png";

constexpr int kSlideFirst = 18;  // steps of the slide, 2 pixels to the left per step
constexpr int kSlideLast = 102;

QLabel* Text(QWidget* parent, const QString& text, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);  // ampersands and angle brackets shown as they are
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(tr(kCaption));
    const DialogUnits du(font());
    setFixedSize(du.X(146), du.Y(63));

    const bool hasIcon = QFile::exists(QString::fromLatin1(kIconPath));

    // The template keeps an icon beside the texts but never shows it.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    du.Place(icon, 7, 35, 20, 20);
    if (hasIcon) icon->setPixmap(QIcon(QString::fromLatin1(kIconPath)).pixmap(icon->size()));
    icon->hide();

    du.Place(Text(this, tr(kVersionText).arg(QStringLiteral(QUENLARK_VERSION)), "version"), 36, 10,
             110, 8);
    du.Place(Text(this, tr(kDescription), "description"), 36, 25, 110, 8);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    du.Place(ok, 50, 42, 46, 14);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The control takes the size of the pictures put into it, not its template size.
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setGeometry(du.X(7), du.Y(12), CAboutArt::kFrameSize, CAboutArt::kFrameSize);

    BuildPictures();
    ShowFrame(0);
    ok->setFocus();
}

void CAboutDlg::Show(QWidget* parent) {
    CAboutDlg dialog(parent);
    dialog.exec();
}

void CAboutDlg::BuildPictures() {
    const QPalette& pal = palette();
    for (int i = 0; i < CAboutArt::kFrameCount; ++i) {
        frames_[i] = QPixmap::fromImage(CAboutArt::MapToPalette(CAboutArt::Frame(i), pal));
    }
    for (QPixmap& work : work_) work = QPixmap(CAboutArt::kFrameSize, CAboutArt::kFrameSize);

    // The word, then its first 64 columns again, so the slide's last window (x 168) shows what its
    // first shows; the red columns at the end lie beyond the last window and are never seen.
    const QImage word = CAboutArt::MapToPalette(CAboutArt::Word(), pal);
    strip_ = QPixmap(kStripWidth, CAboutArt::kWordHeight);
    strip_.fill(QColor(CAboutArt::kRed));
    QPainter painter(&strip_);
    painter.drawImage(0, 0, word, 0, 0, CAboutArt::kWordWidth, CAboutArt::kWordHeight);
    painter.drawImage(CAboutArt::kWordWidth, 0, word, 0, 0, 64, CAboutArt::kWordHeight);
}

void CAboutDlg::ShowFrame(int index) {
    shownFrame_ = index;
    shownSlideX_ = -1;
    picture_->setPixmap(frames_[index]);
}

void CAboutDlg::ShowSlide(int x) {
    shownFrame_ = -1;
    shownSlideX_ = x;
    QPixmap& work = work_[step_ % 2];
    {
        QPainter painter(&work);
        painter.drawPixmap(0, 0, strip_, x, 0, CAboutArt::kFrameSize, CAboutArt::kFrameSize);
    }
    picture_->setPixmap(work);
}

void CAboutDlg::Tick() {
    const int c = ++step_;
    if (c < 10) {
        // frame 0 stays
    } else if (c < kSlideFirst) {
        ShowFrame(c - 10);
    } else if (c <= kSlideLast) {
        ShowSlide(2 * c - 36);
    } else if (c <= kLastStep) {
        ShowFrame(kLastStep - c);
    } else {
        step_ = 0;
    }
}

QImage CAboutDlg::ShownPicture() const {
    return picture_->pixmap().toImage();
}

QImage CAboutDlg::FramePicture(int index) const {
    if (index < 0 || index >= CAboutArt::kFrameCount) return QImage();
    return frames_[index].toImage();
}

void CAboutDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every opening starts the animation again; a window restored by the desktop carries on.
    if (event->spontaneous()) return;
    step_ = 0;
    ShowFrame(0);
    timer_.start(kTimerInterval, this);
}

void CAboutDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) timer_.stop();
}

void CAboutDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_.timerId()) Tick();
    QDialog::timerEvent(event);
}

void CAboutDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The ground follows the face colour also when the palette changes while the box is open.
    if (event->type() == QEvent::PaletteChange && picture_ != nullptr) {
        BuildPictures();
        if (shownFrame_ >= 0) {
            ShowFrame(shownFrame_);
        } else {
            ShowSlide(shownSlideX_);
        }
    }
}
