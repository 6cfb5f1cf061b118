#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, the desktop logging out, a terminal
// closing) into a signal on the window's thread, so the program ends the orderly way and
// writes its settings instead of dying on the spot.
class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers; only one object may exist at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Restores the default handlers.
    ~TerminationSignals() override;

  signals:
    // One of the signals arrived.
    void requested();

  private:
    QSocketNotifier* notifier_ = nullptr;
};
