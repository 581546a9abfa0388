#include "Tavro/Shell/TavroMain.h"

#include "Tavro/Async/SerialQueue.h"
#include "Tavro/Controls/DesktopWording.h"
#include "Tavro/Discovery/SafariProfileDiscovery.h"
#include "Tavro/HandOver/GraphicalSession.h"
#include "Tavro/HandOver/HomeFolder.h"
#include "Tavro/HandOver/LinkIntake.h"
#include "Tavro/Launch/SafariAX.h"
#include "Tavro/Model/SettingsStore.h"
#include "Tavro/Platform/AccessibilityNotifications.h"
#include "Tavro/Platform/Application.h"
#include "Tavro/Platform/AtomicFile.h"
#include "Tavro/Platform/FontConfiguration.h"
#include "Tavro/Platform/LaunchEvent.h"
#include "Tavro/Platform/MemoryPressure.h"
#include "Tavro/Platform/RealFileSystem.h"
#include "Tavro/Platform/TerminationSignals.h"
#include "Tavro/Shell/AppDelegate.h"
#include "Tavro/Shell/ShellLog.h"
#include "Tavro/Starting/DetachedLaunch.h"
#include "Tavro/Starting/LinkSocketName.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <sys/resource.h>

namespace tavro::TavroMain {

namespace {
QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void writeToStandardError(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

int runTestSafariLaunch(const QString& profileName)
{
    const bool opened = SafariAX::openProfileWindow(profileName);
    writeToStandardError(launchOutcomeLine(profileName, opened));
    return opened ? 0 : 1;
}

int fail(LinkIntakeError error)
{
    writeToStandardError(failureMessage(error).toUtf8());
    return 1;
}

// Listens for links (no value), unless another Tavro of this home holds the socket's lock: one that
// took it a moment ago and does not listen yet gets the links (the number of them it took); one that is ending (it
// still queues connections, then drops them) lets the lock go, and this process takes its place. One that does neither
// when the time is up holds the lock but does not answer: it hangs, is stopped, or runs on another machine that
// shares the home. Where no lock can be had, the same holds for a Tavro that listens on the socket.
[[nodiscard]] std::expected<std::optional<std::size_t>, LinkIntakeError> listenOrHandOver(
    LinkIntake& intake, const QList<QUrl>& links)
{
    const QDeadlineTimer deadline(LinkHandOver::kTimeout);
    for (;;) {
        const auto listening = intake.listen();
        if (listening)
            return std::nullopt;
        if (listening.error() != LinkIntakeError::heldByAnotherTavro)
            return std::unexpected(listening.error());
        const auto forwarded = LinkForwarding::forward(links);
        if (forwarded)
            return *forwarded;
        if (forwarded.error() != LinkIntakeError::noRunningInstance)
            return std::unexpected(forwarded.error());
        if (deadline.hasExpired())
            return std::unexpected(LinkIntakeError::heldByAnotherTavro);
        QThread::msleep(static_cast<unsigned long>(kStartingTavroPollInterval.count()));
    }
}

// A desktop session starts programs with a low soft limit of open files. The link socket holds a
// descriptor for each sender it serves: every one the system allows may be needed.
void raiseOpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        qCWarning(lcShell) << "Cannot raise the limit of open files:" << std::strerror(errno);
}

// A Tavro runs already: it takes the links, and this process is done with the exit status returned.
std::optional<int> handOverToRunningTavro(const QList<QUrl>& links)
{
    const auto forwarded = LinkForwarding::forward(links);
    if (forwarded)
        return LinkHandOver::exitStatus(*forwarded, std::size_t(links.size()));
    if (forwarded.error() != LinkIntakeError::noRunningInstance)
        return fail(forwarded.error());
    return std::nullopt;
}

// Whether this session can host Tavro's windows, for a user who owns the home; says why not.
bool canStartHere(const QStringList& arguments)
{
    // The picker's placement at the pointer, the key grabs and the presses seen outside Tavro are
    // X11's: under Wayland Tavro runs through XWayland, and never asks for Qt's Wayland platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt ends the process with a core dump where it finds no display.
    if (!GraphicalSession::isAvailable(arguments.mid(1))) {
        writeToStandardError(GraphicalSession::kMissingMessage);
        return false;
    }
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qCInfo(lcShell) << "Under Wayland Tavro runs through XWayland: the picker opens where the compositor "
                           "places it, and global hot keys and presses outside the picker are seen only over "
                           "XWayland's windows";
    }
    // Started as root with a user's HOME, Tavro would leave files in it that the user cannot change.
    if (!HomeFolder::belongsToThisUser()) {
        writeToStandardError(
            QStringLiteral("Tavro's home folder %1 belongs to another user; start Tavro as that user\n")
                .arg(HomeFolder::path())
                .toUtf8());
        return false;
    }
    return true;
}

// The delegate of this run, handed the links `taken` of the `sent` this process was started with
// and every request `intake` takes from now on; runs the event loop until Tavro quits.
int runDelegate(LinkIntake& intake, TerminationSignals& terminationSignals, const WindowFactory& windows,
    LaunchEvent::Kind launchKind, const QList<QUrl>& taken, qsizetype sent)
{
    // Before the first window: on a desktop that is no Mac, its texts speak of that desktop.
    DesktopWording::install();
    // The application's delegate reference is weak on a Mac; here the entry point simply owns it.
    AppDelegate delegate(SettingsStore::shared(), windows, launchKind);
    Application::setActivationPolicy(Application::ActivationPolicy::accessory);
    intake.setTaking([&delegate](const QList<QUrl>& links) { return delegate.links().linksToTake(links); });
    QObject::connect(&intake, &LinkIntake::requestShortened, &delegate.links(), &LinkQueue::requestShortened);
    QObject::connect(&intake, &LinkIntake::requestsReceived, &delegate, &AppDelegate::applicationOpenUrlRequests);
    QObject::connect(&terminationSignals, &TerminationSignals::requested, &delegate, &AppDelegate::quit);
    if (taken.size() < sent)
        delegate.links().requestShortened(taken.size(), sent);
    // Held until the launch sequence has run, ahead of the links handed over meanwhile.
    if (!taken.isEmpty())
        delegate.applicationOpenUrls(taken);
    // Before the event loop, not in its first turn: the first window is built and shown, its map
    // request sent, ahead of whatever the loop would take first.
    delegate.applicationDidFinishLaunching();
    return QApplication::exec();
}

int runApplication(int argc, char** argv, const QStringList& arguments, const WindowFactory& windows)
{
    // Read from the whole command line before Qt takes its own options out of it: the values of
    // those options are skipped by name, whichever of them the platform in use consumes.
    // Every working directory would make a relative home another one, with a Tavro of its own.
    if (const std::optional<std::string> refusal = LinkSocketName::relativeHomeRefusal()) {
        writeToStandardError(QByteArray::fromStdString(*refusal));
        return 1;
    }
    const std::optional<QList<QUrl>> links = LinkForwarding::linksToHandOver(argc, argv);
    if (!links)
        return 1;
    if (const std::optional<int> handedOver = handOverToRunningTavro(*links))
        return *handedOver;
    if (!canStartHere(arguments))
        return 1;
    raiseOpenFileLimit();
    const LaunchEvent::Kind launchKind = LaunchEvent::takeFromProcess(*links);
    // Before the first thread: the environment is changed while nothing else reads it, and no
    // thread has a heap of its own yet.
    const int readyDescriptor = DetachedLaunch::takeReadyDescriptor();
    MemoryPressure::setUpHeaps();
    const std::shared_future<void> fontConfiguration = readFontConfiguration();
    const std::shared_future<bool> sessionBus = AccessibilityNotifications::askSessionBus(kSessionBusAnswer);
    QApplication app(argc, argv);
    // Whatever way this function ends, no queue's work runs on while the application object and the
    // statics go: a picture still painting on its queue would paint into them.
    const auto stopQueues = qScopeGuard(&SerialQueue::stopAll);
    // From the first moment the socket can be there: Ctrl+C, `kill` or a closed terminal end Tavro as
    // "Quit Tavro" does, and never leave a socket that nobody answers.
    TerminationSignals terminationSignals;
    // The queues, gone before the application object, let their reading finish.
    const SerialQueue fontReader(QStringLiteral("tavro.fonts"));
    readAheadOfTheFirstFrame(fontReader, fontConfiguration);
    startPaintingWorkers();
    // Tavro lives in the menu bar: closing its last window does not end it.
    app.setQuitOnLastWindowClosed(false);

    // Another Tavro that started at the same moment and won the socket takes the links. A Tavro
    // nobody can reach would make every later `tavro URL` start one more, so none runs.
    LinkIntake intake;
    const auto started = listenOrHandOver(intake, *links);
    if (!started)
        return fail(started.error());
    if (*started)
        return LinkHandOver::exitStatus(**started, std::size_t(links->size()));
    // The links taken are this process's now: whoever started it for them may go on, told how
    // many were taken.
    const QList<QUrl> taken = LinkQueue::linksToTakeAtStart(*links);
    DetachedLaunch::ready(
        readyDescriptor, LinkHandOver::exitStatus(std::size_t(taken.size()), std::size_t(links->size())));
    // Before the first window names anything for a screen reader: a link's picker never waits for
    // the session bus.
    AccessibilityNotifications::startBridge(sessionBus.get());
    return runDelegate(intake, terminationSignals, windows, launchKind, taken, links->size());
}
} // namespace

std::shared_future<void> readFontConfiguration()
{
    // Reading the configuration takes some ten milliseconds, as long as the platform takes to start:
    // begun before it, the reading is done when the font database first asks for it.
    return std::async(std::launch::async, FontConfiguration::load).share();
}

void readAheadOfTheFirstFrame(const SerialQueue& fonts, const std::shared_future<void>& fontConfiguration)
{
    // Qt fills its font database the first time it matches a font, which the first window's layout
    // would wait for. The font database may be used from any thread: filled on a worker, it is ready
    // by then. Waiting for the configuration first keeps it from being read twice at once. (Pictures
    // need no reading ahead: each is read in the format its file's name gives, which loads no
    // image-format plugin.)
    fonts.async([fontConfiguration] {
        fontConfiguration.wait();
        QFontDatabase::families();
    });
}

void startPaintingWorkers()
{
    // A worker that ends when idle starts again as a new thread, which the system may refuse at
    // the user's process limit or in a tight address space; the pool counts it as running all the
    // same, and the painting that waits for its share waits for good. Started now, while the
    // system takes new threads, and never ended, the workers are there whenever a picker is drawn;
    // the pool may start none beyond them. Idle, each holds little more than its stack.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int workers = pool->maxThreadCount();
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(workers);
    // Each waits until all have started, so that each runs on a thread of its own.
    const auto started = std::make_shared<std::atomic<int>>(0);
    const auto allStarted = std::make_shared<QSemaphore>();
    for (int i = 0; i < workers; ++i) {
        pool->start([started, allStarted, workers] {
            if (++*started == workers)
                allStarted->release(workers - 1);
            else if (!allStarted->tryAcquire(1, static_cast<int>(kPaintingWorkersStart.count())))
                qCWarning(lcShell) << "Not every painting worker started";
        });
    }
}

int diagnoseSafari(const QString& path)
{
    const QByteArray report = SafariProfileDiscovery::diagnostics(RealFileSystem::shared()).toUtf8();
    writeToStandardError(report);
    if (!writeDiagnosticsFile(report, path)) {
        // After the report, on a line of its own, so that the report stays what it was.
        const QString separator = report.endsWith('\n') ? QString() : QStringLiteral("\n");
        writeToStandardError(
            (separator + QStringLiteral("Tavro: could not write ") + path + QStringLiteral("\n")).toUtf8());
        return 1;
    }
    return 0;
}

Command parse(const QStringList& arguments)
{
    if (arguments.contains(QLatin1String("--diagnose-safari")))
        return {Command::Road::diagnoseSafari, {}};
    const qsizetype option = arguments.indexOf(QLatin1String("--test-safari-launch"));
    if (option >= 0 && option + 1 < arguments.size())
        return {Command::Road::testSafariLaunch, arguments.at(option + 1)};
    return {};
}

bool writeDiagnosticsFile(const QByteArray& report, const QString& path)
{
    // The fixed path lies in the shared /tmp: a link planted there is replaced, not written through.
    return AtomicFile::write(path, report, AtomicFile::Access::ownerOnly, AtomicFile::Place::sharedFolder).has_value();
}

QByteArray launchOutcomeLine(const QString& profileName, bool opened)
{
    return "openProfileWindow(" + profileName.toUtf8() + ") = " + (opened ? "true" : "false") + "\n";
}

void keepLogToWarnings()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
}

int main(int argc, char** argv, const WindowFactory& windows)
{
    keepLogToWarnings();
    // Read before any application object exists: the diagnostic roads start no user interface.
    const QStringList arguments = argumentList(argc, argv);
    const Command command = parse(arguments);
    switch (command.road) {
    case Command::Road::diagnoseSafari:
        return diagnoseSafari();
    case Command::Road::testSafariLaunch:
        return runTestSafariLaunch(command.profileName);
    case Command::Road::application:
        break;
    }
    return runApplication(argc, argv, arguments, windows);
}

} // namespace tavro::TavroMain
