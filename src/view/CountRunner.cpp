#include "view/CountRunner.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <atomic>
#include <exception>
#include <new>
#include <thread>
#include <vector>

#include "platform/ThreadStarter.h"

CountRunner::CountRunner(std::function<std::uint64_t()> found, QObject* parent)
    : QObject(parent), found_(std::move(found)) {}

void CountRunner::Run(const std::function<void()>& work) {
    busy_ = true;
    struct Reset {
        bool& busy;
        ~Reset() { busy = false; }
    } reset{busy_};

    QEventLoop loop;
    QTimer ticker;
    ticker.setInterval(kProgressMs);
    connect(&ticker, &QTimer::timeout, this, [this] {
        if (found_) emit progress(found_());
    });
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    auto body = [&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done.store(true);
        // Queued to the loop's thread; if the loop has not started yet, it quits on its first turn.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    };

    std::vector<std::thread> worker;
    bool started = false;
    try {
        started = ThreadStarter::Start(worker, body);
    } catch (const std::bad_alloc&) {
        // Not even the room to hand the work over: refused like any other thread.
    }
    if (started) {
        ticker.start();
        while (!done.load()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        ticker.stop();
        worker.front().join();
    } else {
        // No thread to be had (a limit on tasks): the count runs here, without repainting.
        body();
    }
    emit finished();
    if (failure) std::rethrow_exception(failure);
}
