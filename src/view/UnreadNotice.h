#pragma once

#include <QPointer>
#include <QToolButton>
#include <vector>

#include "engine/ScanOptions.h"

class QDialog;

// The status bar's word after a count that could not read some folders: how many, as a flat
// button that shows their paths and reasons in a window of its own, so that the count is
// never taken for a whole one and nothing blocks the window. Hidden while every folder was
// read.
class UnreadNotice : public QToolButton {
    Q_OBJECT
  public:
    explicit UnreadNotice(QWidget* parent = nullptr);

    // Tells the folders of the count that just ended (none hides the notice and its list).
    void Tell(const std::vector<UnreadFolder>& folders);

    // The list's window while it is open, else null.
    QDialog* List() const { return list_; }

    // The lines the list shows: each path, then the system's reason in parentheses.
    const QStringList& Lines() const { return lines_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void ShowList();
    void Retranslate();

    QStringList lines_;
    QPointer<QDialog> list_;
};
