#include "Tavro/Platform/AccessibilityNotifications.h"

#include "Tavro/Platform/PlatformLog.h"
#include "Tavro/Starting/FileDescriptor.h"

#include <QAccessible>
#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>

#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tavro {

namespace {

// An element as AT-SPI names it in an event: the sender's bus name and the element's path.
struct ElementReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ElementReference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ElementReference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace tavro

Q_DECLARE_METATYPE(tavro::ElementReference)

namespace tavro {

namespace {

// What Qt's bridge calls its connection to the accessibility bus, and where it puts elements.
constexpr auto kBridgeConnection = "a11y";
constexpr auto kElementPathPrefix = "/org/a11y/atspi/accessible/";
constexpr auto kApplicationPath = "/org/a11y/atspi/accessible/root";
constexpr auto kObjectEvents = "org.a11y.atspi.Event.Object";
// AT-SPI's politeness of an announcement.
constexpr int kPolite = 1;
constexpr int kAssertive = 2;

std::optional<QDBusConnection> bridge()
{
    if (!QAccessible::isActive())
        return std::nullopt;
    QDBusConnection connection(QString::fromLatin1(kBridgeConnection));
    if (!connection.isConnected())
        return std::nullopt;
    return connection;
}

// One event of AT-SPI's object events, in the form every client reads: its kind, two numbers,
// its data and the application it comes from.
void send(QDBusConnection& connection, const QString& path, const QString& event, const QString& kind, int detail,
    const QVariant& data)
{
    static const bool registered = [] {
        qDBusRegisterMetaType<ElementReference>();
        return true;
    }();
    Q_UNUSED(registered);
    QDBusMessage message = QDBusMessage::createSignal(path, QString::fromLatin1(kObjectEvents), event);
    const ElementReference application{
        connection.baseService(), QDBusObjectPath(QString::fromLatin1(kApplicationPath))};
    message.setArguments({kind, detail, 0, QVariant::fromValue(QDBusVariant(data)), QVariant::fromValue(application)});
    connection.send(message);
}

constexpr auto kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";
// An address no transport serves: a connection to it fails at once.
constexpr auto kNoBus = "disabled:";

// A local socket's address and its length.
struct SocketAddress
{
    sockaddr_un address{};
    socklen_t length = 0;
};

// The socket of the first address of a D-Bus address list, where it is a Unix socket's: a path, or
// a name in the abstract namespace. Values are escaped with percent signs.
std::optional<SocketAddress> unixSocket(const QByteArray& addresses)
{
    const QByteArray first = addresses.split(';').constFirst();
    if (!first.startsWith("unix:"))
        return std::nullopt;
    for (const QByteArray& pair : first.mid(5).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = pair.left(equals);
        if (equals < 0 || (key != "path" && key != "abstract"))
            continue;
        const QByteArray value = QByteArray::fromPercentEncoding(pair.mid(equals + 1));
        const bool abstract = key == "abstract";
        SocketAddress socket;
        socket.address.sun_family = AF_UNIX;
        if (value.isEmpty() || std::size_t(value.size()) + 1 > sizeof(socket.address.sun_path))
            return std::nullopt;
        std::memcpy(socket.address.sun_path + (abstract ? 1 : 0), value.constData(), std::size_t(value.size()));
        socket.length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + std::size_t(value.size()));
        return socket;
    }
    return std::nullopt;
}

// Waits until `fd` has `events`, or an error or its end, by `deadline`.
bool ready(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd polled{fd, events, 0};
        const int result = ::poll(&polled, 1, int(deadline.remainingTime()));
        if (result >= 0 || errno != EINTR)
            return result != 0;
    }
}

// Whether the bus at `socket` answers the first line of a client's greeting (its authentication)
// by `deadline`, or fails at once as Qt's connection would: only a bus that holds the connection
// and says nothing (stopped, or hung) does not answer.
bool answers(const SocketAddress& socket, const QDeadlineTimer& deadline)
{
    const FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0)
        return true;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&socket.address), socket.length) != 0
        && errno != EINPROGRESS && errno != EAGAIN)
        return true;
    if (!ready(fd.get(), POLLOUT, deadline))
        return false;
    const QByteArray greeting
        = QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex() + "\r\n";
    if (::send(fd.get(), greeting.constData(), std::size_t(greeting.size()), MSG_NOSIGNAL) != greeting.size())
        return true;
    char buffer[256];
    while (ready(fd.get(), POLLIN, deadline)) {
        const ssize_t got = ::recv(fd.get(), buffer, sizeof buffer, 0);
        if (got >= 0 || (errno != EINTR && errno != EAGAIN))
            return true;
    }
    return false;
}

} // namespace

std::shared_future<bool> AccessibilityNotifications::askSessionBus(std::chrono::milliseconds deadline)
{
    const std::optional<SocketAddress> socket = unixSocket(qgetenv(kSessionBusVariable));
    if (!socket) {
        std::promise<bool> nothingToAsk;
        nothingToAsk.set_value(true);
        return nothingToAsk.get_future().share();
    }
    const QDeadlineTimer until(deadline);
    return std::async(std::launch::async, [socket = *socket, until] { return answers(socket, until); }).share();
}

void AccessibilityNotifications::startBridge(bool sessionBusAnswered)
{
    if (sessionBusAnswered)
        return;
    qCWarning(lcPlatform) << "The session bus did not answer: Tavro starts without its accessibility bridge, and "
                             "screen readers do not see it until it starts again";
    // The bridge, made now, finds no bus and keeps none; the programs Tavro starts still get the bus.
    const QByteArray address = qgetenv(kSessionBusVariable);
    qputenv(kSessionBusVariable, kNoBus);
    QAccessible::isActive();
    qputenv(kSessionBusVariable, address);
}

void AccessibilityNotifications::stateChanged(QAccessibleInterface* element, State state, bool on)
{
    auto connection = bridge();
    if (!connection || !element)
        return;
    const QString path = QString::fromLatin1(kElementPathPrefix) + QString::number(QAccessible::uniqueId(element));
    const auto changed = [&](const char* name, bool value) {
        send(*connection, path, QStringLiteral("StateChanged"), QString::fromLatin1(name), value ? 1 : 0, 0);
    };
    switch (state) {
    case State::expanded:
        changed("expanded", on);
        changed("collapsed", !on);
        break;
    case State::selected:
        changed("selected", on);
        break;
    }
}

void AccessibilityNotifications::announce(const QString& text, bool interrupt)
{
    auto connection = bridge();
    if (!connection || text.isEmpty())
        return;
    send(*connection, QString::fromLatin1(kApplicationPath), QStringLiteral("Announcement"), QString(),
        interrupt ? kAssertive : kPolite, text);
}

} // namespace tavro
