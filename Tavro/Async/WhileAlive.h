#pragma once
// The one way code that runs later learns whether an object on the GUI thread is still there: a
// coroutine after an await, a callback queued or handed to another object.
//
// `WhileAlive` is checked after each suspension and before each use; it never keeps its object.
// `whileAlive` makes a callback that acts on its object only while the object is there.
// `sleepWhileAlive` and `awaitWhileAlive` wait, and end as soon as the object they wait for goes: a
// window's coroutine suspended in one never outlives the window. It resumes at once, inside the
// window's destruction, with "gone", and must then touch nothing of it.

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <optional>
#include <utility>

namespace tavro {

// Points at `object` until it is destroyed, then at nothing. Made from the pointer itself, so that
// a coroutine's caller hands it `this`.
template <typename T> class WhileAlive
{
public:
    WhileAlive(T* object) : m_object(object) { }

    T* get() const { return m_object.data(); }
    operator T*() const { return m_object.data(); }
    T* operator->() const { return m_object.data(); }
    T& operator*() const { return *m_object; }

private:
    QPointer<T> m_object;
};

// A callback that runs `action(*object, arguments...)` while `object` is there, and otherwise
// answers `otherwise`.
template <typename T, typename Result, typename Action> auto whileAlive(T* object, Result otherwise, Action action)
{
    return [alive = WhileAlive<T>(object), otherwise, action = std::move(action)](auto&&... arguments) -> Result {
        if (!alive)
            return otherwise;
        return action(*alive, std::forward<decltype(arguments)>(arguments)...);
    };
}

// A callback that runs `action(*object, arguments...)` while `object` is there, and otherwise nothing.
template <typename T, typename Action> auto whileAlive(T* object, Action action)
{
    return [alive = WhileAlive<T>(object), action = std::move(action)](auto&&... arguments) {
        if (alive)
            action(*alive, std::forward<decltype(arguments)>(arguments)...);
    };
}

namespace detail {

// Resumes the awaiting coroutine when `object` emits `signal` (true) or is destroyed (false).
template <typename Object, typename Signal> class SignalOrDestroyed
{
public:
    SignalOrDestroyed(Object* object, Signal signal) : m_object(object), m_signal(signal) { }
    // Moved before it suspends, as QCoro hands awaitables on; never once connected.
    SignalOrDestroyed(SignalOrDestroyed&&) = default;
    ~SignalOrDestroyed() { disconnect(); }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> coroutine)
    {
        m_emitted = QObject::connect(m_object, m_signal, [this, coroutine] {
            m_hasEmitted = true;
            resume(coroutine);
        });
        m_destroyed = QObject::connect(m_object, &QObject::destroyed, [this, coroutine] { resume(coroutine); });
    }
    bool await_resume() const noexcept { return m_hasEmitted; }

private:
    void disconnect()
    {
        QObject::disconnect(m_emitted);
        QObject::disconnect(m_destroyed);
    }
    // The coroutine may end and free this awaiter before `resume` returns.
    void resume(std::coroutine_handle<> coroutine)
    {
        disconnect();
        coroutine.resume();
    }

    Object* m_object;
    Signal m_signal;
    QMetaObject::Connection m_emitted;
    QMetaObject::Connection m_destroyed;
    bool m_hasEmitted = false;
};

} // namespace detail

// Sleeps for `interval`, or less when `owner` is destroyed first: whether `owner` is still there.
inline QCoro::Task<bool> sleepWhileAlive(QObject* owner, std::chrono::milliseconds interval)
{
    if (!owner)
        co_return false;
    // A child of the owner: it goes with the owner, and so ends the sleep.
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->start(interval);
    if (!co_await detail::SignalOrDestroyed(timer, &QTimer::timeout))
        co_return false;
    timer->deleteLater();
    co_return true;
}

// Awaits `future`, or less when `owner` is destroyed first: its result, or none when `owner` went
// or the future was cancelled with no result (its queue stopped before the work began).
template <typename T> QCoro::Task<std::optional<T>> awaitWhileAlive(QObject* owner, QFuture<T> future)
{
    if (!owner)
        co_return std::nullopt;
    auto* watcher = new QFutureWatcher<T>(owner);
    // The watcher reports the end of the future from the event loop, never from here.
    watcher->setFuture(future);
    if (!co_await detail::SignalOrDestroyed(watcher, &QFutureWatcherBase::finished))
        co_return std::nullopt;
    watcher->deleteLater();
    if (future.resultCount() == 0)
        co_return std::nullopt;
    co_return future.result();
}

} // namespace tavro
