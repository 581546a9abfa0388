#include "Tavro/Launch/BrowserLaunchService.h"
#include "Tavro/Async/SerialQueue.h"
#include "Tavro/Launch/ArcAX.h"
#include "Tavro/Launch/LaunchLog.h"
#include "Tavro/Launch/LaunchSteps.h"
#include "Tavro/Launch/PrivateWindowAX.h"
#include "Tavro/Launch/SafariAX.h"
#include "Tavro/Model/BrowserDefinition.h"
#include "Tavro/Platform/BrowserDataFolder.h"
#include "Tavro/Platform/KeyEvents.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QSet>

#include <algorithm>

namespace tavro::BrowserLaunchService {

namespace {

// The longest single argument the system passes to a new program (MAX_ARG_STRLEN, with the
// terminating zero): a longer link cannot start a browser.
constexpr qsizetype kMaxArgumentBytes = 32 * 4096 - 1;

// A new instance with the arguments. The link goes with them at once, and a browser that cannot
// start (a program that is not executable, a desktop entry without its Exec, a link over the
// system's limit, a program that ends with an error within its early-exit window) is a failed
// launch, reported like any other.
QCoro::Task<LaunchResult> argumentLaunch(
    QString browser, QString appURL, QStringList arguments, AutomationTiming timing)
{
    if (std::ranges::any_of(
            arguments, [](const QString& argument) { return argument.toUtf8().size() > kMaxArgumentBytes; })) {
        //: Reason shown as %2 of "Couldn’t open the link in %1: %2" when a link is longer than the system lets a
        //: program be started with. %1 is the browser name, e.g. Google Chrome.
        const QString reason
            = QCoreApplication::translate("Tavro", "The link is too long for the system to start %1 with it.")
                  .arg(browser);
        co_return std::unexpected(BrowserLaunchError::launchFailed(browser, reason));
    }
    // Built outside the co_await, as in openURLInApp.
    const OpenConfiguration configuration{true, true, arguments, timing.earlyExitWindow};
    const auto launched = co_await Workspace::shared().openApplication(appURL, configuration);
    if (!launched)
        co_return std::unexpected(BrowserLaunchError::launchFailed(browser, launched.error().localizedDescription));
    co_return {};
}

// Where a Chromium-family browser keeps its profiles; none for a browser of another family.
std::optional<QString> chromiumUserDataDir(const QString& bundleID, const QString& appURL)
{
    const auto definition = BrowserDefinition::definition(bundleID);
    if (!definition || !definition->chromiumSupportSubpath)
        return std::nullopt;
    return BrowserDataFolder::locate(appURL, bundleID, *definition->chromiumSupportSubpath, QDir::homePath());
}

// Whether the destination's profile was deleted: its browser's "Local State" is there and its
// folder is not. Chromium still names a profile it deletes for some seconds, and takes a link for it
// only to drop it. Two looks at the file system, no read, as the singleton's lock is looked at: the
// link goes out before the first wait.
bool profileWasDeleted(const BrowserDestination& destination, const QString& userDataDir)
{
    if (destination.launchStrategy.kind() != LaunchStrategy::Kind::chromiumProfileDirectory)
        return false;
    const QDir folder(userDataDir);
    return QFileInfo(folder.filePath(QStringLiteral("Local State"))).isFile()
        && !QFileInfo(folder.filePath(destination.launchStrategy.value())).isDir();
}

// The Chromium road: a running browser takes the command line through its socket, a closed one is
// launched with it.
QCoro::Task<LaunchResult> openInChromium(
    BrowserDestination destination, QString appURL, QStringList arguments, AutomationTiming timing)
{
    // Found once for both looks: for a desktop entry, finding it reads the entry.
    const std::optional<QString> userDataDir = chromiumUserDataDir(destination.browserBundleIdentifier, appURL);
    if (!userDataDir)
        co_return co_await argumentLaunch(destination.browserDisplayName, appURL, arguments, timing);
    if (profileWasDeleted(destination, *userDataDir)) {
        //: Reason shown as %2 of "Couldn’t open the link in %1: %2" when the chosen browser profile was deleted.
        //: %1 is the profile's name, e.g. Work.
        const QString reason = QCoreApplication::translate("Tavro", "The profile “%1” no longer exists.")
                                   .arg(destination.profileDisplayName);
        co_return std::unexpected(BrowserLaunchError::launchFailed(destination.browserDisplayName, reason));
    }
    switch (
        co_await BrowserLaunchService::deliverToRunningChromium(destination, appURL, *userDataDir, arguments, timing)) {
    case ChromiumSingleton::Outcome::delivered:
        co_return {};
    case ChromiumSingleton::Outcome::tooLong: {
        // A second copy of the browser would send the same message to the running one: the link
        // would arrive cut, or the copy would kill the running browser with its windows. Open
        // nothing and say why.
        const QString browser = destination.browserDisplayName;
        //: Reason shown as %2 of "Couldn’t open the link in %1: %2" when a link is too long to hand to a
        //: running Chromium-family browser. %1 is the browser name, e.g. Google Chrome.
        const QString reason = QCoreApplication::translate(
            "Tavro", "The link is too long for %1 to take while it is open. Quit %1, then open the link again.")
                                   .arg(browser);
        co_return std::unexpected(BrowserLaunchError::launchFailed(browser, reason));
    }
    case ChromiumSingleton::Outcome::unreachable:
        break;
    }
    co_return co_await argumentLaunch(destination.browserDisplayName, appURL, arguments, timing);
}

} // namespace

SerialQueue& workQueue()
{
    // Never destroyed, like the scan queue: stopped with every queue before the application object
    // goes, where a static destructor would come too late.
    static SerialQueue* const queue = new SerialQueue(QStringLiteral("tavro.launch"));
    return *queue;
}

void prewarm(const QStringList& bundleIdentifiers)
{
    const QSet<QString> distinct(bundleIdentifiers.cbegin(), bundleIdentifiers.cend());
    for (const QString& identifier : distinct)
        (void)Workspace::shared().urlForApplication(identifier);
}

namespace {

// The browser's own program, as a running copy reads the first word of a command line handed to
// it: a desktop entry's `env NAME=value program …` names the program after its settings. A word of
// the launcher's would otherwise reach the browser as one more link to open.
QString browserProgram(const AppBundle& bundle)
{
    const QString executable = bundle.executablePath();
    if (!bundle.isDesktopEntry() || QFileInfo(executable).fileName() != QLatin1String("env"))
        return executable;
    for (const QString& word : bundle.exec) {
        if (!word.contains(QLatin1Char('=')) && !word.startsWith(QLatin1Char('-')))
            return word.startsWith(QLatin1Char('%')) ? executable : word;
    }
    return executable;
}

} // namespace

QCoro::Task<ChromiumSingleton::Outcome> deliverToRunningChromium(
    BrowserDestination destination, QString appURL, QString userDataDir, QStringList arguments, AutomationTiming timing)
{
    using Outcome = ChromiumSingleton::Outcome;
    const QString bundleID = destination.browserBundleIdentifier;
    // A browser that is not running is never contacted. One the user started may not be among the
    // running applications (a wrapper script runs it under another name), but it holds its lock.
    // The lock is asked first: reading one link is far cheaper than walking the process table.
    if (!ChromiumSingleton::isHeldByLiveProcess(userDataDir) && !LaunchSteps::isRunning(bundleID))
        co_return Outcome::unreachable;
    const auto bundle = Workspace::bundle(appURL);
    const QString executable = bundle ? bundle->executablePath() : QString();
    if (executable.isEmpty())
        co_return Outcome::unreachable;
    const auto socket = ChromiumSingleton::socketPath(userDataDir);
    if (!socket)
        co_return Outcome::unreachable;

    // The browser's program with Tavro's options and link, never the words of the entry's launcher.
    const QStringList argv = QStringList{browserProgram(*bundle)} + arguments;
    const QStringList header = ChromiumSingleton::header(bundleID);
    const auto ackTimeout = timing.chromiumAckTimeout;
    const QString path = *socket;
    // The exchange blocks for up to the reply time-out; the GUI thread only waits for its result.
    QFuture<Outcome> exchange = workQueue().run(
        [argv, header, path, ackTimeout] { return ChromiumSingleton::deliver(argv, header, path, ackTimeout); });
    const Outcome outcome = co_await exchange;
    if (outcome == Outcome::unreachable)
        qCInfo(lcLaunch) << "The singleton socket of" << bundleID << "did not take the link";
    if (outcome != Outcome::delivered)
        co_return outcome;
    // The command line has arrived; a failed activation is not an error. A browser known only by its
    // lock is not among the running applications and is left alone: it raises its own window.
    co_await LaunchSteps::activateIfRunning(bundleID);
    co_return Outcome::delivered;
}

namespace {

[[nodiscard]] QCoro::Task<LaunchResult> attemptOpen(
    std::optional<QUrl> url, BrowserDestination destination, bool privately, AutomationTiming timing)
{
    const QString browser = destination.browserDisplayName;
    const auto appURL = Workspace::shared().urlForApplication(destination.browserBundleIdentifier);
    if (!appURL)
        co_return std::unexpected(BrowserLaunchError::appNotFound(browser));

    if (privately) {
        const auto definition = BrowserDefinition::definition(destination.browserBundleIdentifier);
        const auto mechanism = definition ? definition->privateMechanism() : std::nullopt;
        if (!mechanism)
            co_return std::unexpected(PrivateWindowError::unsupported(browser));
        switch (mechanism->kind()) {
        case PrivateWindowMechanism::Kind::accessibilityMenuItem:
            co_return co_await PrivateWindowAX::openWithMenuItem(url, destination, *appURL, timing);
        case PrivateWindowMechanism::Kind::alwaysPrivate:
            break;
        case PrivateWindowMechanism::Kind::launchArgument: {
            const QStringList args = destination.launchStrategy.privateLaunchArguments(mechanism->argument(), url);
            if (definition->profileFamily == ProfileFamily::chromium)
                co_return co_await openInChromium(destination, *appURL, args, timing);
            co_return co_await argumentLaunch(browser, *appURL, args, timing);
        }
        }
    }

    const LaunchStrategy& strategy = destination.launchStrategy;
    if (strategy.kind() == LaunchStrategy::Kind::safariProfile)
        co_return co_await SafariAX::openProfile(url, destination, *appURL, timing);

    if (!strategy.profileArguments().isEmpty()) {
        const QStringList args = strategy.launchArguments(url);
        if (strategy.kind() == LaunchStrategy::Kind::chromiumProfileDirectory)
            co_return co_await openInChromium(destination, *appURL, args, timing);
        co_return co_await argumentLaunch(browser, *appURL, args, timing);
    }

    // Handing a link to an application starts it with the link where it does not run: one start, not
    // one for the application and one for the link. Arc alone must have a window before the link.
    const bool arc = destination.browserBundleIdentifier == QLatin1String(ArcAX::kBundleIdentifier);
    if (!url || arc) {
        // With a link the hand-over that follows is watched, and the link must not wait for this launch.
        const auto launched = co_await LaunchSteps::activationLaunch(
            *appURL, url ? std::chrono::milliseconds{} : timing.earlyExitWindow);
        if (!launched)
            co_return std::unexpected(BrowserLaunchError::launchFailed(browser, launched.error().localizedDescription));
        if (!url)
            co_return {};
        co_await ArcAX::ensureBrowserWindow(timing);
    }
    const auto handed = co_await LaunchSteps::openURLInApp(*url, *appURL, timing);
    if (!handed)
        co_return std::unexpected(BrowserLaunchError::launchFailed(browser, handed.error().localizedDescription));
    co_return {};
}

} // namespace

QCoro::Task<LaunchResult> open(
    std::optional<QUrl> url, BrowserDestination destination, bool privately, AutomationTiming timing)
{
    const QString browser = destination.browserDisplayName;
    auto opened = co_await attemptOpen(std::move(url), std::move(destination), privately, timing);
    // The link itself stays out of the log: Tavro keeps no record of what it opens.
    if (!opened)
        qCWarning(lcLaunch) << "Could not open a link in" << browser << ":" << description(opened.error());
    co_return opened;
}

} // namespace tavro::BrowserLaunchService
