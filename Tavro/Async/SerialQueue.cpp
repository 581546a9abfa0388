#include "Tavro/Async/SerialQueue.h"

#include "Tavro/Async/AsyncLog.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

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

} // namespace

SerialQueue::SerialQueue(const QString& label, QThread::Priority priority)
    : m_thread(std::make_unique<QThread>()), m_context(std::make_unique<QObject>())
{
    m_thread->setObjectName(label);
    m_thread->start(priority);
    // Work sent to a thread that never started would wait for good, and whoever waits for it.
    if (m_thread->isRunning())
        m_context->moveToThread(m_thread.get());
    else
        qCWarning(lcAsync) << "No thread could be started for" << label << "; its work runs on this thread";
}

SerialQueue::~SerialQueue()
{
    if (!m_thread->isRunning())
        return;
    // Stopping from a last queued item lets the items before it run; quit() from here would
    // drop whatever is still waiting. The context is deleted on its own thread.
    QObject* context = m_context.release();
    QMetaObject::invokeMethod(
        context,
        [context] {
            delete context;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_thread->wait();
}

QString SerialQueue::label() const
{
    return m_thread->objectName();
}

void SerialQueue::async(std::function<void()> work) const
{
    QMetaObject::invokeMethod(m_context.get(), relievingStack(std::move(work)), Qt::QueuedConnection);
}

void SerialQueue::sync(std::function<void()> work) const
{
    if (m_context->thread() == QThread::currentThread())
        work();
    else
        QMetaObject::invokeMethod(m_context.get(), relievingStack(std::move(work)), Qt::BlockingQueuedConnection);
}

std::function<void()> SerialQueue::relievingStack(std::function<void()> work) const
{
    // The queue's thread waits far longer than it works: the stack its deepest work touched (the
    // font database filled, a scan) would stay resident all that while.
    return [work = std::move(work), thread = m_thread.get()] {
        work();
        if (QThread::currentThread() == thread)
            relieveStack();
    };
}

QObject* SerialQueue::context() const
{
    return m_context.get();
}

QThread* SerialQueue::thread() const
{
    return m_thread.get();
}

} // namespace tavro
