#include "Tavro/Discovery/SafariSetup.h"

#include "Tavro/Async/WhileAlive.h"
#include "Tavro/Discovery/DiscoveryCoordinator.h"
#include "Tavro/Launch/AccessibilityPermission.h"
#include "Tavro/Model/BrowserDefinition.h"
#include "Tavro/Model/SettingsStore.h"
#include "Tavro/Platform/Accessibility.h"
#include "Tavro/Platform/Workspace.h"

#include <QCoro/QCoroTimer>

namespace tavro::SafariSetup {

bool isSafariInstalled()
{
    return Workspace::shared().urlForApplication(kSafariBundleIdentifier).has_value();
}

QStringList safariProfiles(const SettingsStore& store)
{
    QStringList names;
    for (const BrowserDestination& destination : store.settings().destinations) {
        if (destination.browserBundleIdentifier == kSafariBundleIdentifier && destination.profileID)
            names.append(destination.profileDisplayName);
    }
    return names;
}

QCoro::Task<void> launchSafari(Timing timing)
{
    const std::optional<QString> url = Workspace::shared().urlForApplication(kSafariBundleIdentifier);
    if (!url)
        co_return;
    OpenConfiguration configuration;
    configuration.activates = false;
    // A failed start is not reported: the scans that follow find Safari not running.
    co_await Workspace::shared().openApplication(*url, configuration);
    co_await QCoro::sleepFor(timing.afterLaunch);
}

QCoro::Task<void> detect(SettingsStore& store, std::function<void()> openAccessibilitySettings, Timing timing)
{
    AccessibilityPermission::registerInList();
    if (!Accessibility::isProcessTrusted()) {
        if (openAccessibilitySettings)
            openAccessibilitySettings();
        co_return;
    }
    const WhileAlive alive(&store);
    if (Workspace::shared().runningApplications(kSafariBundleIdentifier).isEmpty())
        co_await launchSafari(timing);
    if (!alive)
        co_return;

    int retries = 0;
    co_await DiscoveryCoordinator::refresh(store, DiscoveryCoordinator::SafariScanMode::interactive);
    while (alive && safariProfiles(store).isEmpty() && store.safariHint() != SafariHint::none
        && retries != timing.maxRetries) {
        co_await QCoro::sleepFor(timing.betweenScans);
        ++retries;
        if (!alive)
            co_return;
        co_await DiscoveryCoordinator::refresh(store, DiscoveryCoordinator::SafariScanMode::interactive);
    }
}

} // namespace tavro::SafariSetup
