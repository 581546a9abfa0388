#include "Tavro/Async/SerialQueue.h"

#include "Tavro/Async/AsyncLog.h"

namespace tavro {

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
    QMetaObject::invokeMethod(m_context.get(), std::move(work), Qt::QueuedConnection);
}

void SerialQueue::sync(std::function<void()> work) const
{
    if (m_context->thread() == QThread::currentThread())
        work();
    else
        QMetaObject::invokeMethod(m_context.get(), std::move(work), Qt::BlockingQueuedConnection);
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
