#include "Tavro/HandOver/LinkIntake.h"

#include "Tavro/Async/SerialQueue.h"
#include "Tavro/HandOver/PlatformLog.h"
#include "Tavro/Starting/LinkSocketName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tavro {

// A request read whole, waiting for the application to take it. Its connection, on the intake's
// thread, drops it when its time is up; the receiving thread answers it; the lock makes sure only
// one of them does, and that the connection is there while the answer is written.
struct WaitingLinkRequest
{
    QMutex lock;
    QList<QUrl> links;
    // The connection: its socket, and its object to tell once the request is answered.
    int socket = -1;
    QObject* connection = nullptr;
    bool isWaiting = true;
};

namespace {

// What a connection does with its request: hands it on once it is read whole, and takes it back
// when it was not answered in time.
struct Handing
{
    std::function<void(const std::shared_ptr<WaitingLinkRequest>&)> arrived;
    std::function<void(const std::shared_ptr<WaitingLinkRequest>&)> withdrawn;
    // The display the pickers show on: a request from another is refused, since its sender would
    // never see its picker.
    std::string display;
};

// How long the listener waits before it accepts again when the system had no descriptor to give.
constexpr std::chrono::milliseconds kAcceptRetryInterval{100};

// How many senders the listener serves at a time, by the process's limit of open files.
int maximumOpenRequests()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1;
    const rlim_t share = limit.rlim_cur / LinkIntake::kOpenFilesPerRequest;
    return int(qBound(rlim_t(1), share, rlim_t(LinkIntake::kMaximumOpenRequests)));
}

// Whether the whole line went out: it does only while the sender is still there.
bool reply(int socket, std::string_view line)
{
    return ::send(socket, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) == ssize_t(line.size());
}

// One sender's connection, on the intake's thread: reads one request and hands it on, to be
// answered once the application has taken it. A peer that says nothing, sends part of a request
// and stays, or whose request is not taken in time, is dropped after a while; one that keeps
// writing is refused.
class Request : public QObject
{
public:
    Request(FileDescriptor socket, Handing handing, QObject* parent)
        : QObject(parent)
        , m_socket(std::move(socket))
        , m_readable(m_socket.get(), QSocketNotifier::Read)
        , m_handing(std::move(handing))
    {
        // Only processes of this user may hand us links. The socket lives in a folder only the
        // user can enter, so this matters only where that folder was set up wrongly, but it is cheap.
        if (!LinkHandOver::peerIsThisUser(m_socket.get())) {
            end();
            return;
        }
        connect(&m_readable, &QSocketNotifier::activated, this, &Request::read);
        // A timer of its own goes with the request: thousands of senders a second leave no
        // timers behind.
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, &Request::end);
        m_deadline.start(LinkIntake::kRequestTimeout);
    }

    ~Request() override { stopWaiting(); }

    // Ends the connection, once its request was answered or its time is up: a request that still
    // waits to be taken is refused and taken back.
    void end()
    {
        if (stopWaiting()) {
            qCInfo(lcPlatform) << "A request of links was not taken in time; it is refused";
            reply(m_socket.get(), LinkHandOver::kRefusal);
            m_handing.withdrawn(m_waiting);
        }
        m_deadline.stop();
        m_readable.setEnabled(false);
        deleteLater();
    }

private:
    void read()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(m_socket.get(), buffer, sizeof(buffer), MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // The sender went before its request was whole.
            if (n <= 0)
                return end();
            m_request.append(buffer, n);
            if (m_request.size() > LinkIntake::kMaximumRequestBytes)
                return refuse();
            if (LinkHandOver::isCompleteRequest(std::string_view(m_request.constData(), std::size_t(m_request.size()))))
                return handOn();
        }
    }

    void handOn()
    {
        m_readable.setEnabled(false);
        const std::string_view request(m_request.constData(), std::size_t(m_request.size()));
        if (const auto display = LinkHandOver::requestDisplay(request);
            display && !m_handing.display.empty() && !LinkHandOver::isSameDisplay(*display, m_handing.display)) {
            qCInfo(lcPlatform) << "Links sent from display" << QByteArray(display->data(), qsizetype(display->size()))
                               << "are refused: Tavro runs on" << m_handing.display.c_str();
            reply(m_socket.get(), LinkHandOver::otherDisplayAnswer(m_handing.display));
            return end();
        }
        m_waiting = std::make_shared<WaitingLinkRequest>();
        m_waiting->links = LinkForwarding::decodeRequest(std::exchange(m_request, {}));
        m_waiting->socket = m_socket.get();
        m_waiting->connection = this;
        m_handing.arrived(m_waiting);
    }

    void refuse()
    {
        reply(m_socket.get(), LinkHandOver::kRefusal);
        end();
    }

    // Whether the request still waited to be taken; it no longer does.
    bool stopWaiting()
    {
        if (!m_waiting)
            return false;
        const QMutexLocker locker(&m_waiting->lock);
        return std::exchange(m_waiting->isWaiting, false);
    }

    FileDescriptor m_socket;
    QSocketNotifier m_readable;
    QTimer m_deadline;
    Handing m_handing;
    QByteArray m_request;
    std::shared_ptr<WaitingLinkRequest> m_waiting;
};

// The listening socket, on the intake's thread. It serves a bounded number of senders at a time;
// the others wait in the socket's queue. When the process runs out of descriptors it waits for
// some to come free and goes on: a listener that gave up would lose every later link.
class Listener : public QObject
{
public:
    Listener(FileDescriptor socket, QString path, Handing handing, QObject* parent)
        : QObject(parent)
        , m_socket(std::move(socket))
        , m_path(std::move(path))
        , m_incoming(m_socket.get(), QSocketNotifier::Read)
        , m_handing(std::move(handing))
    {
        connect(&m_incoming, &QSocketNotifier::activated, this, &Listener::acceptWaiting);
    }

    ~Listener() override
    {
        m_incoming.setEnabled(false);
        ::unlink(QFile::encodeName(m_path).constData());
    }

private:
    void acceptWaiting()
    {
        while (m_open < m_maximumOpen) {
            FileDescriptor connection(::accept4(m_socket.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (connection.get() >= 0) {
                serve(std::move(connection));
                continue;
            }
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                waitForDescriptors(errno);
            return;
        }
        // The senders beyond wait in the socket's queue until one of these is done.
        m_incoming.setEnabled(false);
    }

    void serve(FileDescriptor connection)
    {
        m_waitingForDescriptors = false;
        ++m_open;
        auto* request = new Request(std::move(connection), m_handing, this);
        connect(request, &QObject::destroyed, this, [this] {
            --m_open;
            m_incoming.setEnabled(!m_waitingForDescriptors);
        });
    }

    void waitForDescriptors(int error)
    {
        if (!std::exchange(m_waitingForDescriptors, true))
            qCWarning(lcPlatform) << "The link socket cannot take a sender now:" << std::strerror(error);
        m_incoming.setEnabled(false);
        QTimer::singleShot(kAcceptRetryInterval, this, [this] {
            m_incoming.setEnabled(true);
            acceptWaiting();
        });
    }

    FileDescriptor m_socket;
    QString m_path;
    QSocketNotifier m_incoming;
    Handing m_handing;
    const int m_maximumOpen = maximumOpenRequests();
    int m_open = 0;
    bool m_waitingForDescriptors = false;
};

// Takes the lock without waiting and returns the descriptor that holds it.
// The kernel lets an flock() lock go when its holder dies, so a lock file left by a crash, empty
// or not, never stands in the way. Close-on-exec: a browser Tavro launches must not inherit it.
[[nodiscard]] std::expected<FileDescriptor, LinkIntakeError> takeLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    FileDescriptor fd(::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    if (fd.get() < 0) {
        qCWarning(lcPlatform) << "Cannot open the lock file" << path << std::strerror(errno);
        return std::unexpected(LinkIntakeError::socketUnavailable);
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            return std::unexpected(LinkIntakeError::heldByAnotherTavro);
        qCWarning(lcPlatform) << "Cannot lock" << path << std::strerror(error);
        return std::unexpected(LinkIntakeError::socketUnavailable);
    }
    return fd;
}

// A socket listening at `path`, for this user alone. Holding the lock, this process alone may own
// the path: a file still there was left by a Tavro that died.
[[nodiscard]] std::expected<FileDescriptor, LinkIntakeError> listenAt(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        qCWarning(lcPlatform) << "Cannot listen on" << path << "the path is too long for a socket";
        return std::unexpected(LinkIntakeError::socketUnavailable);
    }
    std::memcpy(address.sun_path, name.constData(), name.size());
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    ::unlink(name.constData());
    // Nobody can connect before listen(): the mode is in place by then.
    if (fd.get() < 0 || ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd.get(), SOMAXCONN) != 0) {
        qCWarning(lcPlatform) << "Cannot listen on" << path << std::strerror(errno);
        return std::unexpected(LinkIntakeError::socketUnavailable);
    }
    return fd;
}

// Replaces what the lock file at `fd` records.
void record(int fd, const std::string& text)
{
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != ssize_t(text.size()))
        qCWarning(lcPlatform) << "Cannot record where Tavro listens:" << std::strerror(errno);
}

} // namespace

LinkIntake::LinkIntake(const QString& socketPath, const QString& lockPath, QObject* parent)
    : QObject(parent), m_socketPath(socketPath), m_lockPath(lockPath)
{ }

LinkIntake::~LinkIntake()
{
    // The listener goes first, and removes its socket file while this process still holds the lock.
    m_queue.reset();
    if (m_lockFile.get() >= 0)
        record(m_lockFile.get(), {});
}

std::expected<void, LinkIntakeError> LinkIntake::listen()
{
    if (isListening())
        return {};
    QDir().mkpath(QFileInfo(m_socketPath).absolutePath());
    QDir().mkpath(QFileInfo(m_lockPath).absolutePath());
    if (m_lockFile.get() < 0) {
        auto lock = takeLock(m_lockPath);
        if (!lock)
            return std::unexpected(lock.error());
        m_lockFile = std::move(*lock);
    }
    auto socket = listenAt(m_socketPath);
    if (!socket)
        return std::unexpected(socket.error());
    const std::string display(LinkHandOver::thisDisplay());
    record(m_lockFile.get(), LinkSocketName::recordText({QFile::encodeName(m_socketPath).toStdString(), display}));

    auto queue = std::make_unique<SerialQueue>(QStringLiteral("tavro.link-intake"));
    // Made on the queue's thread, a child of its context: it is deleted, and closed, there.
    queue->sync(
        [this, context = queue->context(), socket = std::make_shared<FileDescriptor>(std::move(*socket)), display] {
            Handing handing{[this](const auto& request) { arrived(request); },
                [this](const auto& request) { withdraw(request); }, display};
            new Listener(std::move(*socket), m_socketPath, std::move(handing), context);
        });
    m_queue = std::move(queue);
    return {};
}

void LinkIntake::arrived(const std::shared_ptr<WaitingLinkRequest>& request)
{
    const QMutexLocker locker(&m_arrivedLock);
    m_arrived.append(request);
    // One call takes every request that came meanwhile: a burst of senders costs the receiving
    // thread one turn of its event loop, not one for each.
    if (!std::exchange(m_deliveryPosted, true))
        QMetaObject::invokeMethod(this, &LinkIntake::deliverArrived, Qt::QueuedConnection);
}

void LinkIntake::withdraw(const std::shared_ptr<WaitingLinkRequest>& request)
{
    const QMutexLocker locker(&m_arrivedLock);
    m_arrived.removeOne(request);
}

void LinkIntake::deliverArrived()
{
    QList<std::shared_ptr<WaitingLinkRequest>> arrived;
    {
        const QMutexLocker locker(&m_arrivedLock);
        arrived = std::exchange(m_arrived, {});
        m_deliveryPosted = false;
    }
    QList<QList<QUrl>> requests;
    QList<std::pair<qsizetype, qsizetype>> shortened;
    for (const std::shared_ptr<WaitingLinkRequest>& request : arrived) {
        const QMutexLocker locker(&request->lock);
        if (!std::exchange(request->isWaiting, false))
            continue;
        const QList<QUrl> taken = m_taking ? m_taking(request->links) : request->links;
        const qsizetype sent = request->links.size();
        const std::string answer = taken.size() == sent ? std::string(LinkHandOver::kAcknowledgement)
                                                        : LinkHandOver::partAnswer(std::size_t(taken.size()));
        if (reply(request->socket, answer)) {
            requests.append(taken);
            if (taken.size() != sent)
                shortened.append({taken.size(), sent});
        } else {
            qCInfo(lcPlatform) << "A sender gave up before its links were taken; they are dropped";
        }
        // Still there while the lock is held: it goes only once it has stopped waiting.
        QMetaObject::invokeMethod(
            request->connection, [connection = static_cast<Request*>(request->connection)] { connection->end(); },
            Qt::QueuedConnection);
    }
    for (const auto& [taken, sent] : shortened)
        Q_EMIT requestShortened(taken, sent);
    if (!requests.isEmpty())
        Q_EMIT requestsReceived(requests);
}

} // namespace tavro
