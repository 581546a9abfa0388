#pragma once
// Stands for the system handing URLs to the running application: `tavro URL…` starts Tavro with
// those links, and a second `tavro URL…` hands its links to the running Tavro over a local
// socket in the user's runtime folder and ends. This is the listening half; the sending half is
// `LinkForwarding`.

#include "Tavro/HandOver/LinkForwarding.h"
#include "Tavro/Starting/FileDescriptor.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <expected>
#include <functional>
#include <memory>

namespace tavro {

class SerialQueue;
struct WaitingLinkRequest;

class LinkIntake : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRequestTimeout{5000};
    // A request larger than this is refused: links are short, and a peer that keeps writing
    // must not grow our memory.
    static constexpr qsizetype kMaximumRequestBytes = 1024 * 1024;
    // Senders served at a time. One more takes the place of the oldest peer that has not sent its
    // request whole; where every one has, it waits in the socket's queue for its turn. Never more
    // than one for every `kOpenFilesPerRequest` files the process may open: the rest of Tavro
    // keeps its own.
    static constexpr int kMaximumOpenRequests = 64;
    static constexpr int kOpenFilesPerRequest = 4;

    // The lock of this home's Tavro; none where the home's name is no text, since the path Qt
    // would give names another folder, beside the home.
    static QString homeLockPath();

    explicit LinkIntake(const QString& socketPath = LinkForwarding::defaultSocketPath(),
        const QString& lockPath = homeLockPath(), QObject* parent = nullptr);
    ~LinkIntake() override;

    QString socketPath() const { return m_socketPath; }

    // Which links of a request the application takes, asked on this object's thread before the
    // sender is answered: every link where none is set.
    using Taking = std::function<QList<QUrl>(const QList<QUrl>& links)>;
    void setTaking(Taking taking) { m_taking = std::move(taking); }

    // Starts taking links. The lock file, held until this object goes, makes this process the
    // home's only listener: while another Tavro holds it this fails with `heldByAnotherTavro`.
    // Holding it, this process records in it the socket's path and its display, for every caller
    // to find whatever its runtime folder, and listens there again should the socket file go. A
    // socket file left behind by a Tavro that died is replaced. Where no lock can be had (none is
    // given, or its folder cannot be written) it listens without one, and the socket decides: one
    // that another process listens on is `heldByAnotherTavro`.
    [[nodiscard]] std::expected<void, LinkIntakeError> listen();
    bool isListening() const { return m_queue != nullptr; }

Q_SIGNALS:
    // The requests taken since the last time, oldest first: each one's links taken, in the order
    // they were given (an empty list when a plain `tavro` was started while Tavro runs). The
    // senders were told which links were taken before this is emitted, and a sender that had gone
    // by then had none of its links taken: every link handed on here, and only these, its sender
    // was told were taken.
    void requestsReceived(const QList<QList<QUrl>>& requests);
    // Just before `requestsReceived`, for each request of which only `taken` of its `sent` links
    // were taken.
    void requestShortened(qsizetype taken, qsizetype sent);

private:
    // On the intake's thread: a request read whole, now waiting for this object's thread, and
    // one whose time ran out before it was taken.
    void arrived(const std::shared_ptr<WaitingLinkRequest>& request);
    void withdraw(const std::shared_ptr<WaitingLinkRequest>& request);
    // On this object's thread: takes every request that came meanwhile, answers its sender, and
    // hands on the links taken.
    void deliverArrived();

    QString m_socketPath;
    QString m_lockPath;
    FileDescriptor m_lockFile{-1};
    bool m_withoutLock = false;
    Taking m_taking;
    QMutex m_arrivedLock;
    QList<std::shared_ptr<WaitingLinkRequest>> m_arrived;
    bool m_deliveryPosted = false;
    // Requests are read on a thread of their own, and answered from this object's thread once the
    // application has taken them: a sender is told its links were taken only by an application
    // that will show them. A busy thread that still runs its event loop (a modal alert) takes them
    // as it would otherwise; one that does not within the sender's time is none to take links.
    std::unique_ptr<SerialQueue> m_queue;
};

} // namespace tavro
