#include "app/QuenlarkApp.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QMetaObject>
#include <QScreen>
#include <atomic>
#include <cstdio>
#include <map>

#include "StringTable.h"
#include "app/MainFrame.h"
#include "app/QtLocaleFormats.h"
#include "app/TerminationSignals.h"
#include "document/QuenlarkDoc.h"
#include "engine/CoreTexts.h"
#include "engine/ScanOptions.h"
#include "platform/IniProfile.h"
#include "platform/SettingsLocation.h"
#include "view/QuenlarkView.h"
#include "widgets/PathBytes.h"
#include "widgets/QtTranslations.h"
#include "widgets/SaveReport.h"
#include "widgets/UiFont.h"

CQuenlarkApp::CQuenlarkApp(std::vector<std::string> args, std::string settingsPath)
    : args_(std::move(args)), settingsPath_(std::move(settingsPath)) {}

CQuenlarkApp::~CQuenlarkApp() {
    signals_.reset();
    frame_.reset();
    doc_.reset();
    TellUnsavedSettings();
    profile_.reset();
}

void CQuenlarkApp::TellUnsavedSettings() {
    // The frame, its windows and the document have written their last settings by now. A file
    // said at start-up to be unreadable or unwritable is not said again.
    if (!profile_ || toldAtStart_ || profile_->AllSaved()) return;
    if (signalled_) {
        // The session is ending: nobody may be there to answer a box, and none may hold the
        // end up. One line, in English as the system's own messages are.
        std::fprintf(stderr, "quenlark: the settings of this run are not saved. %s\n",
                     profile_->LastError().c_str());
        return;
    }
    const QString path = QFile::decodeName(settingsPath_.c_str());
    const QString reason =
        profile_->Unreadable()
            ? QCoreApplication::translate(
                  "CQuenlarkApp", "ファイルを読み込めなくなったため、書き込みませんでした。")
            : SaveReport::Reason(profile_->LastFailure());
    QMessageBox::warning(
        nullptr, Str::Tr(Str::kAppName),
        QCoreApplication::translate("CQuenlarkApp",
                                    "この回の設定を設定ファイル「%1」に保存できませんでした。%2")
            .arg(path, reason));
}

bool CQuenlarkApp::InitInstance() {
    // The dates, the list's texts and the windows all speak the language installed at start-up.
    const UiLanguage& language = CurrentUiLanguage();
    // Kept for the whole run: a window may still show dates after the application is gone.
    static std::map<const UiLanguage*, QtLocaleFormats> formats;
    LocaleFormats::SetCurrent(&formats.try_emplace(&language, language).first->second);
    // Every window of the program, dialogs included, takes the application's icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quenlark.png")));
    // The settings file first: the document and the frame read it as they are made.
    profile_ = std::make_unique<IniProfile>(settingsPath_);
    progress_ = std::make_unique<ScanProgress>();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    ScanOptions scan = DefaultScanOptions();
    scan.progress = progress_.get();
    doc_ = std::make_unique<CQuenlarkDoc>(*profile_, screenWidth, scan);
    doc_->listTexts = language.texts;
    frame_ = std::make_unique<CMainFrame>(*doc_, *profile_, [p = progress_.get()] {
        return p->entries.load(std::memory_order_relaxed);
    });
    signals_ = std::make_unique<TerminationSignals>();
    QObject::connect(signals_.get(), &TerminationSignals::requested, frame_.get(), [this] {
        signalled_ = true;
        frame_->close();
    });
    QObject::connect(frame_.get(), &CMainFrame::closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    frame_->show();
    frame_->repaint();
    toldAtStart_ = profile_->Unreadable() || profile_->Unwritable();
    if (toldAtStart_) {
        // Said once, after the window is up: the run goes on with its settings in memory.
        const QString path = PathFromBytes(settingsPath_);
        const QString text =
            profile_->Unreadable()
                ? QCoreApplication::translate(
                      "CQuenlarkApp",
                      "設定ファイル「%1」を読み込めません。この回の設定は保存されません。")
                : QCoreApplication::translate(
                      "CQuenlarkApp",
                      "設定ファイル「%1」に書き込めません。この回の設定は保存されません。");
        QMetaObject::invokeMethod(
            frame_.get(),
            [frame = frame_.get(), text = text.arg(path)] {
                QMessageBox::warning(frame, Str::Tr(Str::kAppName), text);
            },
            Qt::QueuedConnection);
    }
    if (!args_.empty()) {
        CQuenlarkView* view = &frame_->View();
        std::vector<std::string> args = args_;
        QMetaObject::invokeMethod(
            view, [view, args] { view->OnStartupCount(args); }, Qt::QueuedConnection);
    }
    return true;
}

int CQuenlarkApp::Main(int argc, char** argv) {
    std::vector<std::string> args;
#ifdef Q_OS_WIN
    // argv holds the ANSI code page's bytes, which cannot spell every name; Qt reads the wide
    // command line (less its own options) instead.
    (void)argc;
    (void)argv;
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i) args.push_back(PathBytes(given[i]).toStdString());
#else
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
#endif
    CQuenlarkApp app(std::move(args), SettingsFilePath(ExecutablePath()));
    if (!app.InitInstance()) return 1;
    return QApplication::exec();
}
