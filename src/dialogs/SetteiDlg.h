#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QShowEvent;
class UpDownEdit;

// The settings dialog: what a second count does with earlier results, subfolders, the size
// unit, how many recent folders are kept, clearing that list, and keeping the main window in
// front. The caller fills the members, runs exec(), and reads them back when it returns
// Accepted; the dialog owns its controls and nothing else.
class CSetteiDlg : public QDialog {
    Q_OBJECT

  public:
    // The lowest and highest number of recent folders the dialog accepts.
    static constexpr int kRecentMin = 0;
    static constexpr int kRecentMax = 16;

    // The recent-folders list is to be emptied once the dialog has closed, whether it was
    // accepted or not. Filled by the caller (true disables the clear button), set by that button.
    bool clearRequested = false;
    // What a second count does: 0 clear, 1 add, 2 ask each time (the radio buttons choice-clear,
    // choice-add, choice-ask).
    int choice = 0;
    // The size column's unit as the index of the unit box's item, a ByteUnit value; -1 selects
    // none.
    int sizeUnit = -1;
    // How many recent folders are kept, 0 to 16 when accepted.
    int recentCount = 0;
    // Nonzero when the main window stays in front of other windows.
    int alwaysOnTop = 0;
    // Nonzero when counts include subfolders.
    int subfolders = 0;

    // Builds the dialog and its controls; parent owns it when given.
    explicit CSetteiDlg(QWidget* parent = nullptr);

    // Checks the number, and when it is an integer from 0 to 16 copies every control into the
    // members and closes with Accepted; otherwise says what is wrong and stays open with the
    // number selected.
    void accept() override;

  protected:
    // Every showing starts from the members, as the caller filled them.
    void showEvent(QShowEvent* event) override;

  private:
    void LoadControls();
    void OnClear();

    QButtonGroup* choiceGroup_;
    QRadioButton* choiceButtons_[3];
    QCheckBox* subfoldersBox_;
    QComboBox* unitBox_;
    UpDownEdit* recentBox_;
    QPushButton* clearButton_;
    QCheckBox* onTopBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
