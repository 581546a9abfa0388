#include "Tavro/Platform/TerminationSignals.h"

#include "Tavro/Platform/PlatformLog.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tavro {

namespace {

constexpr std::array kSignals{SIGINT, SIGTERM, SIGHUP};

// The pipe's end the handler writes to: a handler may only make calls that are safe in a signal.
volatile sig_atomic_t writeEnd = -1;

extern "C" void noteSignal(int signal)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

void setAction(void (*handler)(int))
{
    struct sigaction action
    { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent), m_readEnd(-1)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcPlatform) << "Cannot take the signals that end Tavro:" << std::strerror(errno);
        return;
    }
    m_readEnd = FileDescriptor(ends[0]);
    writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd.get(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::read);
    setAction(noteSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (writeEnd < 0)
        return;
    setAction(SIG_DFL);
    ::close(writeEnd);
    writeEnd = -1;
}

void TerminationSignals::read()
{
    unsigned char signal = 0;
    while (::read(m_readEnd.get(), &signal, 1) == 1) { }
    // Asked once: should quitting itself hang, the next signal ends the process.
    setAction(SIG_DFL);
    m_notifier->setEnabled(false);
    qCInfo(lcPlatform) << "Quitting on" << sigabbrev_np(signal);
    Q_EMIT requested();
}

} // namespace tavro
