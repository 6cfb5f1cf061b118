#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The question asked before a count while earlier results are shown: clear them, add to them,
// or (Esc, the close box) count nothing. Its own caption, icon, text and two buttons; no OK or
// Cancel.
class CZenkaiDlg : public QDialog {
    Q_OBJECT

  public:
    // The answer of the clear button "消去(&C)".
    static constexpr int kClear = 1015;
    // The answer of the add button "追加(&A)".
    static constexpr int kAdd = 1016;
    // The answer when the user closes the question without choosing (Esc, the close box).
    static constexpr int kCancel = 2;

    // Builds the prompt with the clear button as default and focused; parent owns it when given.
    explicit CZenkaiDlg(QWidget* parent = nullptr);

    // Shows the prompt modally over parent (may be null) and returns kClear, kAdd or kCancel.
    static int Ask(QWidget* parent);

    // Ends the prompt with kCancel, the answer of Esc and of the close box.
    void reject() override;

  private:
    QLabel* iconLabel_;
    QPushButton* clearButton_;
    QPushButton* addButton_;
};
