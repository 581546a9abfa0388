#include "Tavro/Launch/PrivateWindowAX.h"
#include "Tavro/Launch/LaunchSteps.h"
#include "Tavro/Launch/SafariAX.h"
#include "Tavro/Launch/SafariWindowCache.h"
#include "Tavro/Model/BrowserDefinition.h"
#include "Tavro/Model/LaunchStrategy.h"
#include "Tavro/Platform/KeyEvents.h"
#include "Tavro/Platform/Workspace.h"

#include <QCoro/QCoroTimer>

namespace tavro::PrivateWindowAX {

namespace A = Accessibility;
using Clock = std::chrono::steady_clock;

namespace {

// Shift, Control, Option and Command.
constexpr quint64 kHeldModifierMask = 0x1E0000;
constexpr qsizetype kTypedChunkUnits = 20;

std::optional<RunningApplication> running(const QString& bundleID)
{
    const auto apps = Workspace::shared().runningApplications(bundleID);
    if (apps.isEmpty())
        return std::nullopt;
    return apps.first();
}

std::optional<AXElement> app(const QString& bundleID)
{
    const auto application = running(bundleID);
    if (!application)
        return std::nullopt;
    return A::createApplication(application->processIdentifier);
}

QList<AXElement> children(const AXElement& element)
{
    return A::elementsAttribute(element, A::kChildrenAttribute).value_or(QList<AXElement>());
}

} // namespace

const QSet<QString>& knownIdentifiers()
{
    static const QSet<QString> identifiers{
        QStringLiteral("NewPrivateWindow"), QStringLiteral("newIncognitoWindowMenuItemId")};
    return identifiers;
}

const QSet<QString>& englishTitles()
{
    static const QSet<QString> titles{QStringLiteral("New Private Window"), QStringLiteral("New Incognito Window")};
    return titles;
}

FieldKind fieldKind(const std::optional<AXElement>& element)
{
    if (!element || element->isNull())
        return FieldKind::other;
    if (A::stringAttribute(*element, A::kSubroleAttribute) == QLatin1String(A::kSecureTextFieldSubrole))
        return FieldKind::secure;
    const QString role = A::stringAttribute(*element, A::kRoleAttribute).value_or(QString());
    if (role == QLatin1String("AXTextField") || role == QLatin1String("AXComboBox")
        || role == QLatin1String("AXTextArea"))
        return FieldKind::address;
    return FieldKind::other;
}

std::optional<int> matchRank(const MenuItem& item)
{
    if (knownIdentifiers().contains(item.identifier))
        return 0;
    if (englishTitles().contains(item.title))
        return 1;
    if (item.commandChar.toUpper() == QLatin1String("N") && item.commandModifiers == 1)
        return 2;
    return std::nullopt;
}

MenuItem describe(const AXElement& element)
{
    return MenuItem{A::stringAttribute(element, A::kIdentifierAttribute).value_or(QString()),
        A::stringAttribute(element, A::kTitleAttribute).value_or(QString()),
        A::stringAttribute(element, A::kMenuItemCmdCharAttribute).value_or(QString()),
        A::integerAttribute(element, A::kMenuItemCmdModifiersAttribute).value_or(-1)};
}

std::optional<AXElement> privateWindowItem(const AXElement& application)
{
    const auto bar = A::elementAttribute(application, A::kMenuBarAttribute);
    if (!bar)
        return std::nullopt;
    // After the Apple menu: the application menu, File and Edit.
    const QList<AXElement> barItems = children(*bar).mid(1, 3);
    std::optional<AXElement> best;
    int bestRank = 0;
    auto consider = [&](const AXElement& element) {
        const auto rank = matchRank(describe(element));
        if (rank && (!best || *rank < bestRank)) {
            best = element;
            bestRank = *rank;
        }
    };
    for (const AXElement& barItem : barItems) {
        for (const AXElement& menu : children(barItem)) {
            for (const AXElement& item : children(menu)) {
                consider(item);
                for (const AXElement& submenu : children(item)) {
                    for (const AXElement& subitem : children(submenu))
                        consider(subitem);
                }
            }
        }
    }
    return best;
}

QList<AXElement> windows(const QString& bundleID)
{
    const auto application = app(bundleID);
    if (!application)
        return {};
    return A::elementsAttribute(*application, A::kWindowsAttribute).value_or(QList<AXElement>());
}

QCoro::Task<bool> openPrivateWindow(QString bundleID, std::chrono::milliseconds timeout, AutomationTiming timing)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (A::isProcessTrusted()) {
            if (const auto application = app(bundleID)) {
                if (const auto item = privateWindowItem(*application)) {
                    if (A::performAction(*item, A::kPressAction) == AXError::success)
                        co_return true;
                }
            }
        }
        if (Clock::now() >= deadline)
            co_return false;
        co_await QCoro::sleepFor(timing.menuPressPoll);
    }
}

QCoro::Task<std::optional<AXElement>> newWindow(
    QString bundleID, QList<AXElement> excluding, std::chrono::milliseconds timeout, AutomationTiming timing)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        for (const AXElement& window : windows(bundleID)) {
            if (excluding.contains(window))
                continue;
            if (A::stringAttribute(window, A::kSubroleAttribute) == QLatin1String(A::kStandardWindowSubrole))
                co_return window;
        }
        if (Clock::now() >= deadline)
            co_return std::nullopt;
        co_await QCoro::sleepFor(timing.newWindowPoll);
    }
}

QCoro::Task<bool> focus(AXElement window, QString bundleID, std::chrono::milliseconds timeout, AutomationTiming timing)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Each step may be refused; what counts is whether the window has the focus below, and the
        // loop tries again until the deadline.
        (void)A::setAttributeValue(window, A::kMinimizedAttribute, false);
        (void)A::setAttributeValue(window, A::kMainAttribute, true);
        (void)A::performAction(window, A::kRaiseAction);
        if (const auto application = running(bundleID))
            Workspace::shared().activate(*application);
        co_await QCoro::sleepFor(timing.focusSettle);

        const auto application = app(bundleID);
        const auto focused = application ? A::elementAttribute(*application, A::kFocusedWindowAttribute) : std::nullopt;
        const auto front = Workspace::shared().frontmostApplication();
        if (focused == window && front && front->bundleIdentifier == bundleID)
            co_return true;
        if (Clock::now() >= deadline)
            co_return false;
    }
}

QCoro::Task<LoadResult> loadURL(QUrl url, AXElement window, QString bundleID, AutomationTiming timing)
{
    if (!running(bundleID))
        co_return LoadResult::failed;

    // The user may still hold the private-window modifier from choosing the petal; ⌘L would
    // arrive as ⇧⌘L.
    const auto modifiersDeadline = Clock::now() + timing.modifierReleaseDeadline;
    while (KeyEvents::flagsState(KeyEvents::kHidSystemState) & kHeldModifierMask) {
        if (Clock::now() >= modifiersDeadline)
            co_return LoadResult::failed;
        co_await QCoro::sleepFor(timing.modifierReleasePoll);
    }

    if (!co_await focus(window, bundleID, timing.loadFocusTimeout, timing))
        co_return LoadResult::failed;

    postKey(KeyEvents::kKeyL, KeyEvents::kMaskCommand);
    co_await QCoro::sleepFor(timing.afterCommandL);

    const auto application = app(bundleID);
    const auto field = application ? A::elementAttribute(*application, A::kFocusedUIElementAttribute) : std::nullopt;
    switch (fieldKind(field)) {
    case FieldKind::address:
        break;
    case FieldKind::secure:
        co_return LoadResult::locked;
    case FieldKind::other:
        co_return LoadResult::failed;
    }

    const QString text = absoluteString(url);
    if (A::setAttributeValue(*field, A::kValueAttribute, text) == AXError::success) {
        postKey(KeyEvents::kKeyReturn, 0);
    } else {
        type(text);
        co_await QCoro::sleepFor(timing.afterTyping);
        postKey(KeyEvents::kKeyReturn, 0);
    }
    co_return LoadResult::loaded;
}

namespace {

// A browser started for the private window: Safari loses its remembered windows, another browser
// is given the time to show its first window.
QCoro::Task<> awaitStart(QString bundleID, QString appURL, AutomationTiming timing)
{
    co_await LaunchSteps::activationLaunch(appURL);
    co_await QCoro::sleepFor(timing.afterSafariStart);
    if (bundleID == kSafariBundleIdentifier) {
        SafariWindowCache::windows().clear();
        co_return;
    }
    const auto deadline = Clock::now() + timing.firstWindowDeadline;
    while (windows(bundleID).isEmpty() && Clock::now() < deadline)
        co_await QCoro::sleepFor(timing.firstWindowPoll);
    co_await QCoro::sleepFor(timing.afterFirstWindow);
}

// Hands the link to Safari's remembered private window; nothing when that window is gone or did
// not come to the front, and a new one is to be opened.
QCoro::Task<std::optional<LaunchResult>> reuseSafariWindow(QUrl url, QString appURL, AutomationTiming timing)
{
    const auto cached = SafariWindowCache::window(SafariWindowCache::privateWindowKey());
    if (!cached || !SafariAX::raiseWindow(*cached))
        co_return std::nullopt;
    co_await QCoro::sleepFor(timing.cachedWindowSettle);
    // Trust the raise only when the cached window really came to the front.
    if (SafariAX::focusedWindow() != cached)
        co_return std::nullopt;
    const auto handed = co_await LaunchSteps::openURLInApp(url, appURL, timing);
    if (!handed)
        co_return LaunchResult(std::unexpected(handed.error()));
    co_return LaunchResult();
}

// Brings the new private window forward and, with a link, fills it in.
QCoro::Task<LaunchResult> show(
    std::optional<QUrl> url, AXElement window, QString bundleID, QString browser, AutomationTiming timing)
{
    if (!url) {
        co_await focus(window, bundleID, timing.privateFocusTimeout, timing);
        co_return {};
    }
    // Named, not switched on: g++ 12 resumes a switch on a co_await's result into a broken frame.
    const LoadResult loaded = co_await loadURL(*url, window, bundleID, timing);
    if (loaded == LoadResult::locked)
        co_return std::unexpected(PrivateWindowError::locked(browser));
    if (loaded == LoadResult::failed)
        co_return std::unexpected(PrivateWindowError::menuItemNotFound(browser));
    co_return {};
}

} // namespace

QCoro::Task<LaunchResult> openWithMenuItem(
    std::optional<QUrl> url, BrowserDestination destination, QString appURL, AutomationTiming timing)
{
    const QString browser = destination.browserDisplayName;
    if (!A::isProcessTrusted())
        co_return std::unexpected(PrivateWindowError::accessibilityDenied(browser));
    const QString bundleID = destination.browserBundleIdentifier;
    const bool isSafari = bundleID == kSafariBundleIdentifier;
    const bool startedNow = !LaunchSteps::isRunning(bundleID);
    if (startedNow)
        co_await awaitStart(bundleID, appURL, timing);
    if (isSafari && url) {
        const std::optional<LaunchResult> reused = co_await reuseSafariWindow(*url, appURL, timing);
        if (reused)
            co_return *reused;
    }

    const QList<AXElement> snapshot = windows(bundleID);
    if (!co_await openPrivateWindow(bundleID, timing.privateMenuTimeout, timing))
        co_return std::unexpected(PrivateWindowError::menuItemNotFound(browser));
    const auto window = co_await newWindow(bundleID, snapshot, timing.privateNewWindowTimeout, timing);
    if (!window)
        co_return std::unexpected(PrivateWindowError::menuItemNotFound(browser));
    if (isSafari)
        SafariWindowCache::windows().insert(SafariWindowCache::privateWindowKey(), *window);
    const LaunchResult shown = co_await show(url, *window, bundleID, browser, timing);
    if (!shown)
        co_return shown;

    if (isSafari && startedNow) {
        co_await QCoro::sleepFor(timing.beforeClosingBlankWindows);
        SafariAX::closeBlankWindows(*window);
    }
    co_return {};
}

void postKey(quint16 keyCode, quint64 flags)
{
    KeyEvents::post(KeyEvent{keyCode, true, flags, {}});
    KeyEvents::post(KeyEvent{keyCode, false, flags, {}});
}

void type(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); at += kTypedChunkUnits) {
        const QString chunk = text.mid(at, kTypedChunkUnits);
        KeyEvents::post(KeyEvent{KeyEvents::kKeyA, true, 0, chunk});
        KeyEvents::post(KeyEvent{KeyEvents::kKeyA, false, 0, chunk});
    }
}

} // namespace tavro::PrivateWindowAX
