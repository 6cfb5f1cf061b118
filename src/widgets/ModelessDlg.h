#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string_view>

class Profile;

// A modeless window owned by the main window that keeps its outer size, frame included, in a
// settings section. A window system tells the frame only once the window is on screen, so the
// frame is taken off the asked size then. Escape and the close box do not close it: they ask its
// owner to, which deletes it.
class CModelessDlg : public QDialog {
    Q_OBJECT
  public:
    // A window above mainWindow (Qt parent, may be null) with a title bar, a system menu and a
    // close box.
    explicit CModelessDlg(QWidget* mainWindow);

    // The primary screen's work area with available, else its whole rectangle; empty without a
    // screen.
    static QRect PrimaryScreenRect(bool available);
    // The top-left corner of window's client area on the screen. A main window's menu bar is
    // not part of it: the area starts below it, with the toolbar or, without one, the central
    // widget.
    static QPoint ClientAreaOrigin(const QWidget& window);

  signals:
    // Escape, the close box: the owner deletes the window.
    void closeRequested();

  public slots:
    // Escape: asks the owner to close the window.
    void reject() override;

  protected:
    // Asks for the outer size kept in section of profile (defaults where missing), at most the
    // primary screen's work area (its whole rectangle when it reports none), then at least least.
    void RestoreSize(Profile& profile, std::string_view section, QSize defaults, QSize least);
    // Writes the outer size into section of profile. While a window system reports no frame it
    // is the window's own size, which the next run then asks for again.
    void SaveSize(Profile& profile, std::string_view section) const;

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void FitFrame();

    QSize outerSize_;           // the window's outer size asked for when it was made
    bool frameFitted_ = false;  // the frame's size was taken off outerSize_
};
