#pragma once

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CQuenlarkDoc;
class IniProfile;
class TerminationSignals;
struct ScanProgress;

// The program's start and end: the settings file before anything that reads it, then the
// document, the main frame with its view; the window shown and painted before the
// command-line count is posted to it. Destroying the application ends the run in order: the
// frame (whose view writes its columns into the document), then the document (which writes its
// settings), then the settings file; settings that did not reach it are told then.
class CQuenlarkApp {
  public:
    // An application for the given arguments (those left after Qt took its own options; none
    // is ever opened as a document) and the settings file at settingsPath.
    CQuenlarkApp(std::vector<std::string> args, std::string settingsPath);
    ~CQuenlarkApp();
    CQuenlarkApp(const CQuenlarkApp&) = delete;
    CQuenlarkApp& operator=(const CQuenlarkApp&) = delete;

    // Makes the document and the window, shows it, and posts the count of the arguments when
    // there are any. Returns false when the program cannot run (it has said why).
    bool InitInstance();

    // The main window, once InitInstance succeeded.
    CMainFrame* Frame() const { return frame_.get(); }
    CQuenlarkDoc* Doc() const { return doc_.get(); }

    // The program: a QApplication must exist; returns the exit status.
    static int Main(int argc, char** argv);

  private:
    // Tells, once, that the run's settings did not all reach the file: a box, or on the signal
    // path one line on standard error.
    void TellUnsavedSettings();

    std::vector<std::string> args_;
    std::string settingsPath_;
    std::unique_ptr<IniProfile> profile_;
    std::unique_ptr<ScanProgress> progress_;
    std::unique_ptr<CQuenlarkDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<TerminationSignals> signals_;
    bool toldAtStart_ = false;  // the settings file was said at start-up to be unusable
    bool signalled_ = false;    // the run ends because a termination signal came
};
