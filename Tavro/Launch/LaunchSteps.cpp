#include "Tavro/Launch/LaunchSteps.h"
#include "Tavro/Async/SerialQueue.h"
#include "Tavro/Launch/BrowserLaunchService.h"

#include <QCoro/QCoroFuture>
#include <QFuture>

namespace tavro::LaunchSteps {

bool isRunning(const QString& bundleIdentifier)
{
    return !Workspace::shared().runningApplications(bundleIdentifier).isEmpty();
}

QCoro::Task<> activateIfRunning(QString bundleIdentifier)
{
    // Named, not a temporary of the co_await: g++ 12 destroys such a temporary's captures twice.
    QFuture<QList<RunningApplication>> lookup = BrowserLaunchService::workQueue().run(
        [bundleIdentifier] { return Workspace::shared().runningApplications(bundleIdentifier); });
    const QList<RunningApplication> running = co_await lookup;
    if (!running.isEmpty())
        Workspace::shared().activate(running.first());
}

QCoro::Task<std::expected<RunningApplication, WorkspaceError>> activationLaunch(
    QString appURL, std::chrono::milliseconds earlyExitWindow)
{
    co_return co_await Workspace::shared().openApplication(appURL, OpenConfiguration{true, false, {}, earlyExitWindow});
}

QCoro::Task<std::expected<void, WorkspaceError>> openURLInApp(QUrl url, QString appURL, AutomationTiming timing)
{
    // Built outside the co_await: GCC 12 cannot keep a braced list alive across a suspension.
    QList<QUrl> urls;
    urls.append(url);
    const OpenConfiguration configuration{true, false, {}, timing.earlyExitWindow};
    co_return co_await Workspace::shared().openUrls(urls, appURL, configuration);
}

} // namespace tavro::LaunchSteps
