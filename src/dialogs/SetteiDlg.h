#pragma once

#include <QDialog>

#include "document/Settings.h"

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
// Accepted (settings it does not show come back as they went in); the dialog owns its controls
// and nothing else.
class CSetteiDlg : public QDialog {
    Q_OBJECT

  public:
    // The recent-folders list is to be emptied once the dialog has closed, whether it was
    // accepted or not. Filled by the caller (true disables the clear button), set by that button.
    bool clearRequested = false;
    // The general settings: MaidoClear is what a second count does (the radio buttons
    // choice-clear, choice-add, choice-ask), SearchSubF the subfolders box, SizeUnit the index
    // of the unit box's item (a value outside it selects none) and SaikinMax the number of
    // recent folders, within its limits when accepted.
    Settings settings;
    // The main window stays in front of other windows.
    bool alwaysOnTop = false;

    // Builds the dialog and its controls; parent owns it when given.
    explicit CSetteiDlg(QWidget* parent = nullptr);

    // Checks the number, and when it is an integer within SaikinMax's limits copies every
    // control into the members and closes with Accepted; otherwise says what is wrong and stays
    // open with the number selected.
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
