#include "Tavro/Async/SerialQueue.h"

#include "Tavro/Async/AsyncLog.h"

#include <QMutex>
#include <QMutexLocker>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace tavro {

namespace {

// Gives back the pages of this thread's stack below the caller's frame, which the thread would keep
// resident for as long as it lives. A worker thread's only: the main thread's stack is the system's.
void relieveStack()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return;
    void* lowest = nullptr;
    size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &lowest, &size) == 0;
    pthread_attr_destroy(&attributes);
    if (!known)
        return;
    // A page below this frame stays, for the call to madvise.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(lowest) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) & ~(page - 1)) - page;
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

// Whether the queue whose work runs on this thread is being stopped.
thread_local const std::atomic<bool>* t_stopping = nullptr;

} // namespace

struct SerialQueue::State
{
    QMutex mutex;
    std::unique_ptr<QThread> thread = std::make_unique<QThread>();
    // Deleted on the queue's thread as it stops; null from then on, and new work is refused.
    QObject* context = new QObject;
    // Read by the work itself, which may outlive the state on the queue's thread.
    std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);

    // Work not begun is dropped from now on (`dropWaiting`), or runs first; then the thread stops.
    // False when it was stopped already.
    bool stop(bool dropWaiting);
    // `work` wrapped to run on the queue: unless the queue is stopping, and then the queue's thread
    // gives back the stack pages it touched.
    std::function<void()> wrapped(std::function<void()> work) const;
};

namespace {

// Every queue of the process, for `stopAll`. Never destroyed: queues go as statics do.
struct Registry
{
    QMutex mutex;
    std::vector<std::weak_ptr<SerialQueue::State>> queues;
};

Registry& registry()
{
    static Registry* const all = new Registry;
    return *all;
}

} // namespace

bool SerialQueue::State::stop(bool dropWaiting)
{
    const QMutexLocker lock(&mutex);
    if (!context)
        return false;
    if (dropWaiting)
        stopping->store(true);
    if (!thread->isRunning()) {
        delete std::exchange(context, nullptr);
        return true;
    }
    // Stopping from a last queued item lets the items before it run (or pass, dropped); quit()
    // from here would leave them waiting for good. The context is deleted on its own thread.
    QObject* ending = std::exchange(context, nullptr);
    QMetaObject::invokeMethod(
        ending,
        [ending] {
            delete ending;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    return true;
}

std::function<void()> SerialQueue::State::wrapped(std::function<void()> work) const
{
    // The queue's thread waits far longer than it works: the stack its deepest work touched (the
    // font database filled, a scan) would stay resident all that while.
    return [work = std::move(work), stopping = stopping, queueThread = thread.get()] {
        if (stopping->load())
            return;
        t_stopping = stopping.get();
        work();
        t_stopping = nullptr;
        if (QThread::currentThread() == queueThread)
            relieveStack();
    };
}

SerialQueue::SerialQueue(const QString& label, QThread::Priority priority) : m_state(std::make_shared<State>())
{
    m_state->thread->setObjectName(label);
    m_state->thread->start(priority);
    // Work sent to a thread that never started would wait for good, and whoever waits for it.
    if (m_state->thread->isRunning())
        m_state->context->moveToThread(m_state->thread.get());
    else
        qCWarning(lcAsync) << "No thread could be started for" << label << "; its work runs on this thread";
    Registry& all = registry();
    const QMutexLocker lock(&all.mutex);
    std::erase_if(all.queues, [](const auto& queue) { return queue.expired(); });
    all.queues.push_back(m_state);
}

SerialQueue::~SerialQueue()
{
    if (m_state->stop(false))
        m_state->thread->wait();
}

void SerialQueue::stopAll()
{
    std::vector<std::shared_ptr<State>> queues;
    {
        Registry& all = registry();
        const QMutexLocker lock(&all.mutex);
        for (const auto& queue : all.queues) {
            if (auto state = queue.lock())
                queues.push_back(std::move(state));
        }
    }
    // Told all at once, the queues' long work ends side by side.
    for (const auto& queue : queues)
        queue->stopping->store(true);
    for (const auto& queue : queues)
        queue->stop(true);
    for (const auto& queue : queues) {
        queue->thread->wait();
        qCDebug(lcAsync).noquote() << "Stopped" << queue->thread->objectName();
    }
}

bool SerialQueue::stopping()
{
    return t_stopping && t_stopping->load();
}

QString SerialQueue::label() const
{
    return m_state->thread->objectName();
}

void SerialQueue::async(std::function<void()> work) const
{
    const QMutexLocker lock(&m_state->mutex);
    if (!m_state->context)
        return;
    QMetaObject::invokeMethod(m_state->context, m_state->wrapped(std::move(work)), Qt::QueuedConnection);
}

void SerialQueue::sync(std::function<void()> work) const
{
    if (context() && context()->thread() == QThread::currentThread())
        work();
    else
        run(std::move(work)).waitForFinished();
}

QObject* SerialQueue::context() const
{
    const QMutexLocker lock(&m_state->mutex);
    return m_state->context;
}

QThread* SerialQueue::thread() const
{
    return m_state->thread.get();
}

} // namespace tavro
