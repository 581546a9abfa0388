#pragma once
// The application's one delegate: owns the long-lived services for the whole run, runs the launch
// sequence and takes the links the system hands over, which wait for their pickers in its
// `LinkQueue`. The windows are hosted by its `ShellWindows`, the status item and the hot keys by
// its `StatusItemController`.

#include "Tavro/Discovery/ProfileWatcher.h"
#include "Tavro/Platform/LaunchEvent.h"
#include "Tavro/Shell/LinkQueue.h"
#include "Tavro/Shell/Router.h"
#include "Tavro/Shell/ShellWindows.h"
#include "Tavro/Shell/StatusItemController.h"
#include "Tavro/Shell/SupportPolicyChecker.h"
#include "Tavro/Shell/UpdateController.h"
#include "Tavro/Shell/WindowFactory.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QMenu;
class QWidget;

namespace tavro {

class AppActivityAssertion;
class NotificationCenter;
class SettingsStore;
class StatusItem;
class UserDefaults;

// The delays of the delegate's own work, which tests shorten.
struct AppDelegateTiming
{
    // How long the browsers' file changes gather, and how long after the last one the profiles
    // are read again.
    std::chrono::milliseconds profileStreamLatency = ProfileWatcher::kDefaultStreamLatency;
    std::chrono::milliseconds profileDebounce = ProfileWatcher::kDefaultDebounce;
};

class AppDelegate : public QObject
{
    Q_OBJECT
public:
    // Options of the launch activity: user-initiated work, idle system sleep still allowed.
    static constexpr quint64 kActivityOptions = 0xEFFFFF;

    // `windows` builds Preferences and the first-run window; `launchKind` is how this process was started.
    AppDelegate(SettingsStore& store, WindowFactory windows, LaunchEvent::Kind launchKind, QObject* parent = nullptr);
    // `defaults` holds the update preferences and the record of the update opt-in migration. Without
    // a `launchKind` the launch is none the user started.
    AppDelegate(SettingsStore& store, NotificationCenter& center, UserDefaults& defaults, WindowFactory windows,
        AppDelegateTiming timing = {}, std::optional<LaunchEvent::Kind> launchKind = std::nullopt,
        QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence. The first-run window comes first on a first start, then the pickers of
    // links held from the launch: what they do not need (the status item, the warm-up, the scans,
    // the hot keys, the update and policy checks) follows once the first of them has drawn a frame.
    void applicationDidFinishLaunching();
    // The links of one open request, in the order they were given, for the link queue. A request
    // with no links at all (a plain `tavro` started while Tavro runs) is a reopen.
    void applicationOpenUrls(const QList<QUrl>& urls);
    // Open requests that came together, oldest first, each as `applicationOpenUrls` takes it.
    void applicationOpenUrlRequests(const QList<QList<QUrl>>& requests);
    // The line of links: how much of each request it takes, and the pickers.
    LinkQueue& links() { return m_links; }

    // Whether a launch of `kind` was started by the user, rather than as a login item or to open links.
    static bool isPlainUserLaunch(std::optional<LaunchEvent::Kind> kind);

    Router& router() { return m_router; }
    SettingsStore& store() const { return m_store; }
    NotificationCenter& notificationCenter() const { return m_center; }
    UpdateController& updates() { return m_updates; }
    SupportPolicyChecker& supportPolicy() { return m_supportPolicy; }
    PickerWindowController& picker() { return m_links.picker(); }
    const PickerWindowController& picker() const { return m_links.picker(); }
    bool isQuitting() const { return m_isQuitting; }

    // Opens the "Welcome to Tavro" window, or brings the open one forward.
    void showOnboarding();
    // Opens Preferences on `section` (Browsers when none), or brings the open window forward and,
    // when a section is given, switches it there.
    void showSettings(std::optional<SettingsSection> section = std::nullopt);
    // The first-run window's Finish: closes the window and shows the status item as it is now.
    void onboardingFinished();
    // A link opened from Preferences: the picker comes over the window, or with the bypass held
    // the link opens directly; the window comes back when the picker is cancelled.
    void routeFromSettings(const QUrl& url);

    enum class TerminateReply { now, cancel };
    // After onboarding, a quit request other than "Quit Tavro" or an update relaunch only collapses
    // the app to the menu bar.
    TerminateReply applicationShouldTerminate();
    // "Quit Tavro": ends the app.
    void quit();
    // Another launch of Tavro with no link. Answers true.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    StatusItem* statusItem() const { return m_statusItems.statusItem(); }
    PrivateMenuTracker& privateMenu() { return m_statusItems.privateMenu(); }
    QMenu* mainMenu() const { return m_windows.mainMenu(); }
    QWidget* settingsWindow() const { return m_windows.settingsWindow(); }
    QWidget* onboardingWindow() const { return m_windows.onboardingWindow(); }

protected:
    // Every quit request passes through applicationShouldTerminate.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The launch sequence after the activation policy, the activity, the main menu and the first
    // window or picker.
    void finishLaunching();
    // Runs finishLaunching once the first frame is drawn, or when `window`, shown first, goes
    // before it drew one.
    void finishLaunchingAfterFirstFrame(QObject* window);
    // Another launch of Tavro with no link.
    void reopen();
    void connectUpdates();
    void observeShowOnboarding();
    void observeSettings();
    void startPassiveRefresh();
    void startFileWatching();
    void prewarmBrowsers();

    // Asks the user to update, once the picker is off the screen.
    void showUpdateRequired(const QString& minimum);
    void runUpdateRequiredAlert(const QString& minimum);
    // Tells the user, once a run and once the picker is off the screen, that the settings at `path`
    // cannot be written, for `cause`; in a home whose name is no text, that nothing is read or kept
    // there at all.
    void showSettingsNotSaved(const QString& path, UserDefaultsError cause);
    void runSettingsNotSavedAlert(const QString& path, UserDefaultsError cause);
    // Tells the user, once the picker is off the screen, where the settings file that could not be
    // used was kept, and how to bring it back.
    void showSettingsSetAside(const QString& keptPath, const QString& path);

    SettingsStore& m_store;
    NotificationCenter& m_center;
    const AppDelegateTiming m_timing;
    const std::optional<LaunchEvent::Kind> m_launchKind;
    UpdateController m_updates;
    std::unique_ptr<AppActivityAssertion> m_activityAssertion;
    Router m_router;
    LinkQueue m_links;
    ShellWindows m_windows;
    bool m_isQuitting = false;
    std::unique_ptr<ProfileWatcher> m_profileWatcher;
    SupportPolicyChecker m_supportPolicy;
    StatusItemController m_statusItems;
    bool m_hasToldSettingsNotSaved = false;
};

} // namespace tavro
