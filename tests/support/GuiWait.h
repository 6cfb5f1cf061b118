#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs the event loop until done() holds or ms have passed; returns done().
inline bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return done();
}

// Closes the next modal dialog or message box that opens (with Escape unless act says
// otherwise) and records its text; for commands that would otherwise wait for the user. It stops
// looking when it goes out of scope.
struct ModalAnswer {
    QString title, text;
    bool seen = false;
    void Arm(std::function<void(QWidget*)> act = {}) {
        QTimer::singleShot(50, &context_, [this, act] { Poll(act, 100); });
    }

  private:
    void Poll(std::function<void(QWidget*)> act, int left) {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            if (left > 0)
                QTimer::singleShot(20, &context_, [this, act, left] { Poll(act, left - 1); });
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
