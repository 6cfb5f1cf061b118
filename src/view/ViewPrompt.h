#pragma once

#include "document/PreviousResultsPrompt.h"

class QWidget;

// The previous-results question as the window asks it: the modal prompt over the main window.
// The count commands ask it before they show the wait cursor.
class ViewPrompt : public PreviousResultsPrompt {
  public:
    // Asks over owner's window (not owned; it must outlive the prompt).
    explicit ViewPrompt(QWidget* owner) : owner_(owner) {}

    // 1015 clear, 1016 add, 2 for Escape or the close box.
    int Ask() override;

  private:
    QWidget* owner_;
};
