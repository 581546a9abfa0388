#include "Tavro/Shell/AppDelegate.h"

#include "Tavro/Async/SerialQueue.h"
#include "Tavro/Async/WhileAlive.h"
#include "Tavro/Controls/ProfilePhoto.h"
#include "Tavro/Discovery/DiscoveryCoordinator.h"
#include "Tavro/HandOver/HomeFolder.h"
#include "Tavro/Launch/AccessibilityPermission.h"
#include "Tavro/Launch/BrowserLaunchService.h"
#include "Tavro/Model/Notifications.h"
#include "Tavro/Model/SettingsStore.h"
#include "Tavro/Platform/Accessibility.h"
#include "Tavro/Platform/Application.h"
#include "Tavro/Platform/LaunchEvent.h"
#include "Tavro/Platform/MemoryPressure.h"
#include "Tavro/Platform/NotificationCenter.h"
#include "Tavro/Platform/ProcessActivity.h"
#include "Tavro/Platform/StatusItem.h"
#include "Tavro/Platform/UserDefaults.h"
#include "Tavro/Shell/Alert.h"
#include "Tavro/Shell/AppActivityAssertion.h"
#include "Tavro/Shell/AppVersion.h"
#include "Tavro/Shell/Router.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace tavro {

AppDelegate::AppDelegate(SettingsStore& store, WindowFactory windows, LaunchEvent::Kind launchKind, QObject* parent)
    : AppDelegate(store, NotificationCenter::defaultCenter(), UserDefaults::standard(), std::move(windows), {},
        launchKind, parent)
{ }

AppDelegate::AppDelegate(SettingsStore& store, NotificationCenter& center, UserDefaults& defaults,
    WindowFactory windows, AppDelegateTiming timing, std::optional<LaunchEvent::Kind> launchKind, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_center(center)
    , m_timing(timing)
    , m_launchKind(launchKind)
    , m_updates(false, defaults)
    , m_router(store)
    , m_links(m_store, m_windows, m_router)
    , m_windows(*this, std::move(windows), store, center, m_links.picker())
    , m_statusItems(store, m_updates, m_router)
{
    // Photos that failed to load get another chance once a scan may have fixed them.
    DiscoveryCoordinator::setPhotoFailuresReset(&ProfilePhoto::invalidateFailures);
    // Command-comma in the picker.
    connect(&m_links.picker(), &PickerWindowController::settingsRequested, this, [this] { showSettings(); });
    connect(&m_statusItems, &StatusItemController::preferencesRequested, this, [this] { showSettings(); });
    connect(&m_statusItems, &StatusItemController::quitRequested, this, &AppDelegate::quit);
    connect(&m_links, &LinkQueue::reopenRequested, this, &AppDelegate::reopen);
    // Queued: never a modal alert inside the write of a setting.
    connect(&m_store, &SettingsStore::settingsNotSaved, this, &AppDelegate::showSettingsNotSaved, Qt::QueuedConnection);
    connect(&m_store, &SettingsStore::settingsSetAside, this, &AppDelegate::showSettingsSetAside, Qt::QueuedConnection);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    Application::setActivationPolicy(Application::ActivationPolicy::accessory);

    // Never ended during the run: the first link click must not wait for a napping process.
    m_activityAssertion = std::make_unique<AppActivityAssertion>(ProcessActivity::begin(
        kActivityOptions, QStringLiteral("Tavro stays responsive so the first link click is instant")));

    m_windows.installMainMenu();
    m_windows.applyAppearance();
    // Before any window: the activation that comes with the first one finds its handler.
    Application::whenBecameActive(this, [this] {
        m_windows.applicationWillBecomeActive();
        m_windows.applicationDidBecomeActive();
    });
    // What the user waits for comes first: the first-run window, then the pickers of the links
    // that came with the launch, which wait for it. The rest follows the first frame on the screen.
    if (!m_store.settings().hasCompletedOnboarding)
        showOnboarding();
    // A home whose name is no text: nothing is read or kept there, which the user learns at once.
    if (!HomeFolder::pathIsExact())
        showSettingsNotSaved(HomeFolder::path(), UserDefaultsError::unwritable);
    // Links handed over while Tavro started (the settings may take a while to load), as links
    // come after the launch on a Mac.
    m_links.launchFinished();
    if (m_links.isPickerShown())
        finishLaunchingAfterFirstFrame(picker().model());
    else if (QWidget* welcome = m_windows.onboardingWindow())
        finishLaunchingAfterFirstFrame(welcome);
    else
        finishLaunching();
}

void AppDelegate::finishLaunchingAfterFirstFrame(QObject* window)
{
    // Once: after the first frame of the Welcome window or of a picker, whichever draws first (not
    // inside its paint), or when `window` goes before it drew one.
    auto finished = std::make_shared<bool>(false);
    const auto finish = [this, finished] {
        if (!std::exchange(*finished, true))
            finishLaunching();
    };
    const auto once = Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection);
    connect(&picker(), &PickerWindowController::firstFrameDrawn, this, finish, once);
    connect(&m_windows, &ShellWindows::onboardingWindowPainted, this, finish, once);
    connect(window, &QObject::destroyed, this, finish, once);
}

void AppDelegate::finishLaunching()
{
    // A picker already built has loaded what the warm-up would.
    if (!m_links.isPickerShown()) {
        const AppSettings settings = m_store.settings();
        picker().prewarm(settings.visibleDestinations(), settings.emojiPosition);
    }
    prewarmBrowsers();
    // Starts the updater and builds the status item.
    connectUpdates();

    // The watcher finds its folders on the scans' queue: asked first, it watches before the
    // launch's scan lands, so that no change after that scan goes unseen.
    startFileWatching();
    if (m_store.settings().hasCompletedOnboarding)
        startPassiveRefresh();

    // A user launch with the menu-bar icon hidden always shows a window.
    const AppSettings settings = m_store.settings();
    if (settings.hasCompletedOnboarding && !settings.showMenuBarIcon && isPlainUserLaunch(m_launchKind))
        showSettings();

    observeSettings();
    m_statusItems.reloadGlobalHotkeys();
    observeShowOnboarding();
}

void AppDelegate::connectUpdates()
{
    // After the first frame: the migration it begins with writes the defaults.
    m_updates.start();
    connect(&m_updates, &UpdateController::availableVersionChanged, &m_statusItems, &StatusItemController::rebuild);
    m_statusItems.rebuild();
    // An update relaunch ends the app instead of collapsing it to the menu bar.
    connect(&m_updates, &UpdateController::willRelaunch, this, [this] { m_isQuitting = true; });
    m_updates.setCanInstallNow(
        whileAlive(this, true, [](const AppDelegate& app) { return !app.m_links.isPickerShown(); }));
    connect(&m_supportPolicy, &SupportPolicyChecker::updateRequired, this, &AppDelegate::showUpdateRequired);
    m_supportPolicy.start();
}

void AppDelegate::observeSettings()
{
    connect(&m_store, &SettingsStore::settingsChanged, this, [this] {
        // First: the status menu built next takes the application's new palette.
        m_windows.applyAppearance();
        m_statusItems.rebuild();
        m_statusItems.reloadGlobalHotkeys();
    });
}

void AppDelegate::showUpdateRequired(const QString& minimum)
{
    m_links.whenNoPicker([this, minimum] { runUpdateRequiredAlert(minimum); });
}

void AppDelegate::runUpdateRequiredAlert(const QString& minimum)
{
    Application::activate(true);
    Alert alert;
    alert.style = Alert::Style::warning;
    //: Title of the alert shown when this version of Tavro is no longer supported and should be updated.
    alert.messageText = QCoreApplication::translate("Tavro", "Please update Tavro");
    //: Body of the unsupported-version alert. The first value is the running version, the second the oldest supported
    //: version, both like 1.9.1.
    alert.informativeText = QCoreApplication::translate(
        "Tavro", "Tavro %1 is no longer supported. Update to version %2 or later to keep getting fixes.")
                                .arg(AppVersion::current(), minimum);
    //: Unsupported-version alert button that starts the app update.
    alert.addButton(QCoreApplication::translate("Tavro", "Update Now"));
    //: Unsupported-version alert button that closes the alert without updating.
    alert.addButton(QCoreApplication::translate("Tavro", "Later"));
    if (alert.runModal() == Alert::kFirstButtonReturn)
        m_updates.checkForUpdates(nullptr);
}

void AppDelegate::showSettingsNotSaved(const QString& path, UserDefaultsError cause)
{
    if (!std::exchange(m_hasToldSettingsNotSaved, true))
        m_links.whenNoPicker([this, path, cause] { runSettingsNotSavedAlert(path, cause); });
}

namespace {
// What the alert about settings that cannot be written says of `cause`, with the remedy that fits
// it. %1 is the file's path.
QString settingsNotSavedText(UserDefaultsError cause)
{
    switch (cause) {
    case UserDefaultsError::tooLarge:
        //: Body of the alert shown when Tavro's settings file would grow too large to be read back. %1 is the
        //: file's path; tavro.settings.v1 is the name of the key that holds Tavro's own settings.
        return QCoreApplication::translate("Tavro",
            "Tavro can’t write its settings file %1: it would grow larger than Tavro can read back, so the changes "
            "made now will be lost when Tavro quits. Other programs may keep large values in that file: quit Tavro, "
            "remove their keys from it (keep the key tavro.settings.v1, which holds your settings), then start Tavro "
            "again.");
    case UserDefaultsError::diskFull:
        //: Body of the alert shown when the disk holding Tavro's settings file is full. %1 is the file's path.
        return QCoreApplication::translate("Tavro",
            "Tavro can’t write its settings file %1 because the disk is full, so the changes made now will be lost "
            "when Tavro quits. Make room on the disk, then change any setting: Tavro saves all of them again.");
    case UserDefaultsError::denied:
    case UserDefaultsError::unreadableFile:
        //: Body of the alert shown when Tavro may not read or write its settings file. %1 is the file's path.
        return QCoreApplication::translate("Tavro",
            "Tavro isn’t allowed to read or write its settings file %1, so the changes made now will be lost when "
            "Tavro quits. Give your user read and write access to that file and its folder, then start Tavro again.");
    case UserDefaultsError::unwritable:
    case UserDefaultsError::unstorableKey:
        break;
    }
    //: Body of the alert shown when something stands where Tavro's settings file should be. %1 is the file's path.
    return QCoreApplication::translate("Tavro",
        "Tavro can’t write its settings file %1, so the changes made now will be lost when Tavro quits. Remove or "
        "rename what is at that path (a folder or a broken link, for example), then start Tavro again.");
}
} // namespace

void AppDelegate::runSettingsNotSavedAlert(const QString& path, UserDefaultsError cause)
{
    Application::activate(true);
    Alert alert;
    alert.style = Alert::Style::warning;
    if (!HomeFolder::pathIsExact()) {
        //: Title of the alert shown at the start when the name of the home folder is not valid UTF-8.
        alert.messageText = QCoreApplication::translate("Tavro", "Tavro can’t use your home folder");
        //: Body of the alert shown when the name of the home folder is not valid UTF-8. %1 is the home
        //: folder's path, with a replacement character in place of each byte that is not valid UTF-8.
        alert.informativeText = QCoreApplication::translate("Tavro",
            "The name of your home folder %1 is not valid UTF-8, so Tavro can’t read your browsers’ profiles there "
            "and keeps nothing there: the picker has no browsers, and your choices will be lost when Tavro quits. "
            "Start Tavro with a home folder whose name is valid UTF-8.")
                                    .arg(HomeFolder::path());
    } else if (const QFileInfo folder(QFileInfo(path).path()); !folder.isDir() || !folder.isWritable()) {
        //: Title of the alert shown when Tavro cannot write its settings file.
        alert.messageText = QCoreApplication::translate("Tavro", "Tavro can’t save its settings");
        //: Body of the alert shown when Tavro may not write in the folder of its settings file (its
        //: permissions, a read-only disk, or a file in its place). %1 is the folder's path.
        alert.informativeText = QCoreApplication::translate("Tavro",
            "Tavro may not write in the folder %1, so it keeps no settings there: the changes made now will be lost "
            "when Tavro quits. Make it a folder you may write in, then start Tavro again.")
                                    .arg(folder.filePath());
    } else {
        //: Title of the alert shown when Tavro cannot write its settings file.
        alert.messageText = QCoreApplication::translate("Tavro", "Tavro can’t save its settings");
        alert.informativeText = settingsNotSavedText(cause).arg(path);
    }
    //: Button that closes the alert about settings that cannot be saved.
    alert.addButton(QCoreApplication::translate("Tavro", "OK"));
    alert.runModal();
}

void AppDelegate::showSettingsSetAside(const QString& keptPath, const QString& path)
{
    m_links.whenNoPicker([keptPath, path] {
        Application::activate(true);
        Alert alert;
        alert.style = Alert::Style::warning;
        //: Title of the alert shown when Tavro could not use its settings file and started with new settings.
        alert.messageText = QCoreApplication::translate("Tavro", "Tavro couldn’t read its settings");
        //: Body of the alert shown when Tavro could not use its settings file. %1 is where the old file is kept,
        //: %2 the settings file's own path.
        alert.informativeText = QCoreApplication::translate("Tavro",
            "Tavro’s settings file could not be used, so Tavro started with new settings. The old file is kept as %1. "
            "To bring your settings back, quit Tavro, repair that file (or remove what another program added to it), "
            "put it back as %2, then start Tavro again.")
                                    .arg(keptPath, path);
        //: Button that closes the alert about the settings file that could not be used.
        alert.addButton(QCoreApplication::translate("Tavro", "OK"));
        alert.runModal();
    });
}

void AppDelegate::observeShowOnboarding()
{
    connect(&m_center, &NotificationCenter::posted, this, [this](const QString& name, const QVariant&) {
        if (name != Notifications::kShowOnboarding)
            return;
        if (QWidget* settings = m_windows.settingsWindow())
            settings->close();
        showOnboarding();
    });
}

namespace {
// Started and not awaited: the store may be gone by the time the scan lands.
QCoro::Task<> refreshAtLaunch(WhileAlive<SettingsStore> store)
{
    co_await DiscoveryCoordinator::refresh(*store, DiscoveryCoordinator::SafariScanMode::passive);
    // Listed in the Accessibility settings, so the user only has to switch Tavro on.
    if (store && store->safariHint() == SafariHint::accessibilityNeeded && !Accessibility::isProcessTrusted())
        AccessibilityPermission::registerInList();
    // The last of the start's work: what it freed (the warm-up's drawings, the scan's reading)
    // goes back to the system instead of waiting in the heap for the next link.
    MemoryPressure::relieve();
}
} // namespace

void AppDelegate::startPassiveRefresh()
{
    refreshAtLaunch(&m_store);
}

void AppDelegate::startFileWatching()
{
    if (!m_profileWatcher)
        m_profileWatcher
            = std::make_unique<ProfileWatcher>(m_store, m_timing.profileStreamLatency, m_timing.profileDebounce);
    m_profileWatcher->start();
}

void AppDelegate::prewarmBrowsers()
{
    QStringList bundleIdentifiers;
    for (const BrowserDestination& destination : m_store.settings().visibleDestinations())
        bundleIdentifiers.append(destination.browserBundleIdentifier);
    BrowserLaunchService::workQueue().async([bundleIdentifiers] { BrowserLaunchService::prewarm(bundleIdentifiers); });
}

void AppDelegate::showOnboarding()
{
    m_links.leavePicker();
    m_windows.showOnboarding();
}

void AppDelegate::onboardingFinished()
{
    if (QWidget* window = m_windows.onboardingWindow())
        window->close();
    m_statusItems.rebuild();
}

void AppDelegate::showSettings(std::optional<SettingsSection> section)
{
    // The link waiting in a shown picker is dropped.
    m_links.leavePicker();
    m_windows.showSettings(section);
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        if (applicationShouldTerminate() == TerminateReply::cancel)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (hasVisibleWindows) {
        // Shown is not in sight: a window covered or minimised comes to the front, as an activation
        // brings it on a Mac.
        if (!m_links.isPickerShown())
            m_windows.bringShownWindowForward();
        return true;
    }
    // Without a tray to show it, a shown icon is as good as hidden: Preferences is the way in. So
    // it is for the keyboard where the tray shows the icon out of its reach.
    if (!m_store.settings().showMenuBarIcon || !StatusItem::isAvailable() || !StatusItem::isKeyboardReachable())
        showSettings();
    return true;
}

AppDelegate::TerminateReply AppDelegate::applicationShouldTerminate()
{
    if (m_isQuitting || !m_store.settings().hasCompletedOnboarding)
        return TerminateReply::now;
    m_windows.collapseToTray();
    return TerminateReply::cancel;
}

void AppDelegate::quit()
{
    m_isQuitting = true;
    QCoreApplication::quit();
}

bool AppDelegate::isPlainUserLaunch(std::optional<LaunchEvent::Kind> kind)
{
    return kind == LaunchEvent::Kind::openApplication;
}

void AppDelegate::applicationOpenUrls(const QList<QUrl>& urls)
{
    m_links.takeRequests({urls});
}

void AppDelegate::applicationOpenUrlRequests(const QList<QList<QUrl>>& requests)
{
    m_links.takeRequests(requests);
}

void AppDelegate::reopen()
{
    // A reopen on a Mac comes with an activation, which brings back a window ordered out by
    // a quit request or "Hide Tavro".
    if (!m_links.isPickerShown())
        m_windows.restoreHiddenWindow();
    applicationShouldHandleReopen(ShellWindows::hasVisibleWindows());
}

void AppDelegate::routeFromSettings(const QUrl& url)
{
    m_links.routeOver(m_windows.settingsWindow(), url);
}

} // namespace tavro
