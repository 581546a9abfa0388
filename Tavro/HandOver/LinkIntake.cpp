#include "Tavro/HandOver/LinkIntake.h"

#include "Tavro/Async/SerialQueue.h"
#include "Tavro/HandOver/HandOverLog.h"
#include "Tavro/HandOver/HomeFolder.h"
#include "Tavro/Starting/LinkSocketName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/inotify.h>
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
std::size_t maximumOpenRequests()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1;
    const rlim_t share = limit.rlim_cur / LinkIntake::kOpenFilesPerRequest;
    return std::size_t(qBound(rlim_t(1), share, rlim_t(LinkIntake::kMaximumOpenRequests)));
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
        // A sender writes its request as it connects: read at once, it is past reading before the
        // silent peers accepted after it can crowd it out.
        read();
    }

    ~Request() override { stopWaiting(); }

    // Whether its request is still being read: the peer has not sent it whole, and may never.
    bool isReading() const { return m_readable.isEnabled(); }

    // Ends the connection, once its request was answered or its time is up: a request that still
    // waits to be taken is refused and taken back.
    void end()
    {
        if (stopWaiting()) {
            qCInfo(lcHandOver) << "A request of links was not taken in time; it is refused";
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
            qCInfo(lcHandOver) << "Links sent from display" << QByteArray(display->data(), qsizetype(display->size()))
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

// The identity of the file at `path`, where there is one: which file a path names now.
std::optional<std::pair<dev_t, ino_t>> fileAt(const QByteArray& path)
{
    struct stat status
    { };
    if (::lstat(path.constData(), &status) != 0)
        return std::nullopt;
    return std::pair(status.st_dev, status.st_ino);
}

// Whether a process listens at `address`: it takes the connection, or its queue is full.
bool someoneListensAt(const sockaddr_un& address)
{
    const FileDescriptor probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    return probe.get() >= 0
        && (::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
            || errno == EAGAIN);
}

// A socket listening at `path`, for this user alone. Holding the lock, this process alone may own
// the path: a file still there was left by a Tavro that died. Without it, the socket itself decides:
// a file another process listens on is that Tavro's, and only one nobody listens on is replaced.
[[nodiscard]] std::expected<FileDescriptor, LinkIntakeError> listenAt(const QString& path, bool holdingLock)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        qCWarning(lcHandOver) << "Cannot listen on" << path << "the path is too long for a socket";
        return std::unexpected(LinkIntakeError::socketUnavailable);
    }
    std::memcpy(address.sun_path, name.constData(), name.size());
    if (!holdingLock && someoneListensAt(address))
        return std::unexpected(LinkIntakeError::heldByAnotherTavro);
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    ::unlink(name.constData());
    // Nobody can connect before listen(): the mode is in place by then.
    if (fd.get() < 0 || ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd.get(), SOMAXCONN) != 0) {
        qCWarning(lcHandOver) << "Cannot listen on" << path << std::strerror(errno);
        return std::unexpected(LinkIntakeError::socketUnavailable);
    }
    return fd;
}

// The listening socket, on the intake's thread. It serves a bounded number of senders at a time.
// A sender that comes when all are taken takes the place of the oldest peer whose request is still
// being read (a peer that holds its connection open and says nothing must not keep senders out);
// where every one waits for the application, it waits in the socket's queue. When the process runs
// out of descriptors it waits for some to come free and goes on: a listener that gave up would lose
// every later link. Holding the lock, it listens where the lock says for as long as it runs: each
// caller reads the lock file to find the socket, and a socket file removed meanwhile (a cleaner of
// old files, the runtime folder made again) is made again before the caller connects.
class Listener : public QObject
{
public:
    Listener(FileDescriptor socket, QString path, const QString& lockPath, Handing handing, QObject* parent)
        : QObject(parent), m_path(std::move(path)), m_handing(std::move(handing))
    {
        take(std::move(socket));
        if (!lockPath.isEmpty())
            watchCallers(lockPath);
    }

    ~Listener() override
    {
        m_incoming.reset();
        // Only the file it made: another Tavro may listen there by now.
        const QByteArray name = QFile::encodeName(m_path);
        if (fileAt(name) == m_file)
            ::unlink(name.constData());
    }

private:
    void take(FileDescriptor socket)
    {
        m_incoming.reset();
        m_socket = std::move(socket);
        m_file = fileAt(QFile::encodeName(m_path));
        m_incoming = std::make_unique<QSocketNotifier>(m_socket.get(), QSocketNotifier::Read);
        connect(m_incoming.get(), &QSocketNotifier::activated, this, &Listener::acceptWaiting);
    }

    // Every open of the lock file, a caller looking for the socket among them, checks the socket file.
    void watchCallers(const QString& lockPath)
    {
        m_lockWatch = FileDescriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        if (m_lockWatch.get() < 0
            || ::inotify_add_watch(m_lockWatch.get(), QFile::encodeName(lockPath).constData(), IN_OPEN) < 0) {
            qCWarning(lcHandOver) << "Cannot watch the lock file" << lockPath << std::strerror(errno);
            return;
        }
        m_lockOpened = std::make_unique<QSocketNotifier>(m_lockWatch.get(), QSocketNotifier::Read);
        connect(m_lockOpened.get(), &QSocketNotifier::activated, this, [this] {
            char events[4096];
            while (::read(m_lockWatch.get(), events, sizeof(events)) > 0) { }
            listenAgainIfGone();
        });
    }

    void listenAgainIfGone()
    {
        if (fileAt(QFile::encodeName(m_path)) == m_file)
            return;
        qCWarning(lcHandOver) << "The link socket" << m_path << "was removed; Tavro listens there again";
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        if (auto socket = listenAt(m_path, true)) {
            take(std::move(*socket));
            acceptWaiting();
        }
    }

    void acceptWaiting()
    {
        for (;;) {
            // The senders beyond wait in the socket's queue until one of these is done.
            if (m_open.size() >= m_maximumOpen && std::ranges::none_of(m_open, &Request::isReading)) {
                m_incoming->setEnabled(false);
                return;
            }
            FileDescriptor connection(::accept4(m_socket.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (connection.get() < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    waitForDescriptors(errno);
                return;
            }
            if (m_open.size() >= m_maximumOpen)
                dropOldestReading();
            serve(std::move(connection));
        }
    }

    void serve(FileDescriptor connection)
    {
        m_waitingForDescriptors = false;
        auto* request = new Request(std::move(connection), m_handing, this);
        m_open.push_back(request);
        connect(request, &QObject::destroyed, this, [this, request] {
            std::erase(m_open, request);
            m_incoming->setEnabled(!m_waitingForDescriptors);
        });
    }

    // Closes the connection of the oldest peer whose request is still being read.
    void dropOldestReading()
    {
        if (!std::exchange(m_hasDroppedReading, true))
            qCInfo(lcHandOver) << "Senders wait at the link socket: the connections that sent nothing longest "
                                  "are closed to make room";
        delete *std::ranges::find_if(m_open, &Request::isReading);
    }

    void waitForDescriptors(int error)
    {
        if (!std::exchange(m_waitingForDescriptors, true))
            qCWarning(lcHandOver) << "The link socket cannot take a sender now:" << std::strerror(error);
        m_incoming->setEnabled(false);
        QTimer::singleShot(kAcceptRetryInterval, this, [this] {
            m_incoming->setEnabled(true);
            acceptWaiting();
        });
    }

    FileDescriptor m_socket{-1};
    QString m_path;
    // The socket file this listener made, and the notifier of its connections.
    std::optional<std::pair<dev_t, ino_t>> m_file;
    std::unique_ptr<QSocketNotifier> m_incoming;
    FileDescriptor m_lockWatch{-1};
    std::unique_ptr<QSocketNotifier> m_lockOpened;
    Handing m_handing;
    const std::size_t m_maximumOpen = maximumOpenRequests();
    // The connections served, oldest first.
    std::deque<Request*> m_open;
    bool m_waitingForDescriptors = false;
    bool m_hasDroppedReading = false;
};

// Takes the lock without waiting and returns the descriptor that holds it.
// The kernel lets an flock() lock go when its holder dies, so a lock file left by a crash, empty
// or not, never stands in the way. Close-on-exec: a browser Tavro launches must not inherit it.
// Where no lock can be had here (no path, a folder Tavro may not write, a file system without
// locks) the descriptor is none, and Tavro runs without it.
[[nodiscard]] std::expected<FileDescriptor, LinkIntakeError> takeLock(const QString& path)
{
    if (path.isEmpty())
        return FileDescriptor(-1);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    FileDescriptor fd(::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    if (fd.get() < 0) {
        qCWarning(lcHandOver) << "Cannot open the lock file" << path << std::strerror(errno)
                              << "- Tavro runs without it, and the link socket alone keeps a second Tavro away";
        return FileDescriptor(-1);
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            return std::unexpected(LinkIntakeError::heldByAnotherTavro);
        qCWarning(lcHandOver) << "Cannot lock" << path << std::strerror(error)
                              << "- Tavro runs without it, and the link socket alone keeps a second Tavro away";
        return FileDescriptor(-1);
    }
    return fd;
}

// Replaces what the lock file at `fd` records.
void record(int fd, const std::string& text)
{
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != ssize_t(text.size()))
        qCWarning(lcHandOver) << "Cannot record where Tavro listens:" << std::strerror(errno);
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

QString LinkIntake::homeLockPath()
{
    return HomeFolder::pathIsExact() ? LinkForwarding::defaultLockPath() : QString();
}

std::expected<void, LinkIntakeError> LinkIntake::listen()
{
    if (isListening())
        return {};
    QDir().mkpath(QFileInfo(m_socketPath).absolutePath());
    if (m_lockFile.get() < 0 && !m_withoutLock) {
        auto lock = takeLock(m_lockPath);
        if (!lock)
            return std::unexpected(lock.error());
        m_lockFile = std::move(*lock);
        m_withoutLock = m_lockFile.get() < 0;
    }
    auto socket = listenAt(m_socketPath, !m_withoutLock);
    if (!socket)
        return std::unexpected(socket.error());
    const std::string display(LinkHandOver::thisDisplay());
    if (!m_withoutLock)
        record(m_lockFile.get(), LinkSocketName::recordText({QFile::encodeName(m_socketPath).toStdString(), display}));

    auto queue = std::make_unique<SerialQueue>(QStringLiteral("tavro.link-intake"));
    // Made on the queue's thread, a child of its context: it is deleted, and closed, there.
    queue->sync(
        [this, context = queue->context(), socket = std::make_shared<FileDescriptor>(std::move(*socket)), display] {
            Handing handing{[this](const auto& request) { arrived(request); },
                [this](const auto& request) { withdraw(request); }, display};
            new Listener(
                std::move(*socket), m_socketPath, m_withoutLock ? QString() : m_lockPath, std::move(handing), context);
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
            qCInfo(lcHandOver) << "A sender gave up before its links were taken; they are dropped";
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
