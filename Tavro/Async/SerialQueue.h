#pragma once
// Stands for a serial dispatch queue with a label: one worker thread that runs submitted work
// in order, one item at a time.

#include <QFuture>
#include <QPromise>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <type_traits>

namespace tavro {

class SerialQueue
{
public:
    explicit SerialQueue(const QString& label, QThread::Priority priority = QThread::NormalPriority);
    // Lets the work already submitted finish, then stops the thread. Destroy it while the
    // application object exists; a queue that lives for the whole process is stopped by `stopAll`.
    ~SerialQueue();

    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // Stops every queue of the process, before the application object and the statics go: each
    // refuses new work and drops the work not begun, the piece under way runs to its end (one that
    // asks `stopping` may end it early) and the thread is joined. A future of dropped work is
    // cancelled, with no result.
    static void stopAll();
    // Whether the queue running the caller is being stopped: long work (a picture's decoding) asks
    // between its steps, and gives up where it is.
    static bool stopping();

    QString label() const;
    // Runs `work` on the queue's thread after everything submitted before it.
    void async(std::function<void()> work) const;
    // The same, and waits until it has run (or was dropped by `stopAll`).
    void sync(std::function<void()> work) const;
    // The same, with a future of its result that a coroutine can await.
    template <typename Work> QFuture<std::invoke_result_t<Work>> run(Work work) const
    {
        using Result = std::invoke_result_t<Work>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        // Dropped, the promise goes unfinished, which cancels its future.
        async([promise, work = std::move(work)]() mutable {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                promise->addResult(work());
            promise->finish();
        });
        return future;
    }
    // An object that lives on the queue's thread, for queued connections and invokeMethod. Where the
    // system started no thread for the queue (the user's process limit reached), it lives on the
    // thread that made the queue, and the work runs there: later, or at once for `sync`.
    QObject* context() const;
    QThread* thread() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace tavro
