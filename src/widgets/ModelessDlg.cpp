#include "widgets/ModelessDlg.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include "document/WindowPlacement.h"

CModelessDlg::CModelessDlg(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {}

QRect CModelessDlg::PrimaryScreenRect(bool available) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return available ? screen->availableGeometry() : screen->geometry();
}

QPoint CModelessDlg::ClientAreaOrigin(const QWidget& window) {
    int top = 0;
    if (const auto* main = qobject_cast<const QMainWindow*>(&window))
        if (const QWidget* menu = main->menuWidget(); menu && menu->isVisibleTo(main))
            top = menu->geometry().bottom() + 1;
    return window.mapToGlobal(QPoint(0, top));
}

void CModelessDlg::reject() {
    emit closeRequested();
}

void CModelessDlg::RestoreSize(Profile& profile, std::string_view section, QSize defaults,
                               QSize least) {
    QRect work = PrimaryScreenRect(true);
    if (work.isEmpty()) work = PrimaryScreenRect(false);
    WindowPlacement size =
        WindowPlacement::Load(profile, section, {defaults.width(), defaults.height()}, false);
    size.Correct(work.width(), work.height(), least.width(), least.height());
    outerSize_ = QSize(size.width, size.height);
    resize(outerSize_);
}

void CModelessDlg::SaveSize(Profile& profile, std::string_view section) const {
    const QSize outer = frameGeometry().size();
    WindowPlacement{outer.width(), outer.height()}.Save(profile, section, false);
}

void CModelessDlg::FitFrame() {
    if (frameFitted_ || !isVisible()) return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty()) return;
    frameFitted_ = true;
    resize(outerSize_ - frame);
}

void CModelessDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closeRequested();
}

bool CModelessDlg::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            FitFrame();
            break;
        default:
            break;
    }
    return handled;
}
