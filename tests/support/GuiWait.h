#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs the event loop until done() holds or ms have passed; returns whether it held. done() is
// not asked again once it has held: what it looks at may have moved on (a screen grabbed a
// moment later), and the answer and whatever done() kept must be of the same moment.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (done()) return true;
        if (clock.elapsed() >= ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
}

// Closes the next modal dialog or message box that opens (with Escape unless act says
// otherwise) and records its text; for commands that would otherwise wait for the user. It looks
// until it has answered one or goes out of scope, however long the command takes to ask: a
// question left unanswered would hold the test in the dialog's own event loop for good.
struct ModalAnswer {
    QString title, text;
    bool seen = false;
    void Arm(std::function<void(QWidget*)> act = {}) {
        QTimer::singleShot(50, &context_, [this, act] { Poll(act); });
    }

  private:
    void Poll(std::function<void(QWidget*)> act) {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            QTimer::singleShot(20, &context_, [this, act] { Poll(act); });
            return;
        }
        seen = true;
        title = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w)) text = box->text();
        if (act) {
            act(w);
        } else {
            QTest::keyClick(w, Qt::Key_Escape);
        }
    }
    QObject context_;  // the timers' receiver, so none fires after the answer is gone
};
