#include "Tavro/Shell/LoginItem.h"

#include "Tavro/Async/SerialQueue.h"
#include "Tavro/Async/WhileAlive.h"
#include "Tavro/Controls/HintBanner.h"
#include "Tavro/Discovery/BrowserDataPermission.h"
#include "Tavro/Launch/AccessibilityPermission.h"
#include "Tavro/Platform/UrlOpener.h"
#include "Tavro/Shell/ShellLog.h"

#include <QCoreApplication>
#include <QUrl>

namespace tavro::LoginItem {

namespace {
void openAddress(const QString& address)
{
    UrlOpener::open(QUrl(address));
}

bool isRegistered()
{
    return AutostartEntry::status() != AutostartEntry::Status::notRegistered;
}
} // namespace

std::expected<void, AutostartError> setEnabled(bool enabled)
{
    auto outcome = enabled ? AutostartEntry::registerMainApp() : AutostartEntry::unregisterMainApp();
    if (!outcome)
        qCWarning(lcShell).noquote() << QStringLiteral("Tavro: failed to update login item: ")
                + description(outcome.error());
    return outcome;
}

SerialQueue& queue()
{
    // Never destroyed, as the default browser's queue: stopped with every queue as Tavro ends.
    static SerialQueue* const queue = new SerialQueue(QStringLiteral("tavro.login-item"));
    return *queue;
}

QCoro::Task<std::optional<bool>> requestEnabled(QObject* caller, bool enabled)
{
    co_return co_await awaitWhileAlive(caller, queue().run([enabled] {
        if (setEnabled(enabled))
            return enabled;
        return !enabled && isRegistered();
    }));
}

QCoro::Task<std::optional<bool>> readEnabled(QObject* caller)
{
    co_return co_await awaitWhileAlive(caller, queue().run(&isRegistered));
}

QString accessibilityUnavailableText()
{
    //: Said in place of the Grant Accessibility button on a desktop that has no such setting (the Permissions pane,
    //: the welcome window's Safari step).
    return QCoreApplication::translate("Tavro",
        "This desktop has no Accessibility setting to grant: Safari profiles can’t be opened here, other browsers work "
        "without it.");
}

void openDefaultBrowserSettings()
{
    const QUrl pane(QStringLiteral("x-apple.systempreferences:com.apple.Desktop-Settings.extension"));
    UrlOpener::open(pane.isValid() ? pane : QUrl(QStringLiteral("x-apple.systempreferences:")));
}

void openAccessibilitySettings()
{
    openAddress(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
}

void openFilesAndFoldersSettings()
{
    openAddress(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_FilesAndFolders"));
}

void connectHintBanner(const HintBanner* banner)
{
    QObject::connect(banner, &HintBanner::registerForAccessibilityRequested, banner,
        [] { AccessibilityPermission::registerInList(); });
    QObject::connect(banner, &HintBanner::openAccessibilitySettingsRequested, banner, &openAccessibilitySettings);
    QObject::connect(banner, &HintBanner::probeBrowserDataRequested, banner, [] { BrowserDataPermission::probe(); });
    QObject::connect(banner, &HintBanner::openFilesAndFoldersSettingsRequested, banner, &openFilesAndFoldersSettings);
}

} // namespace tavro::LoginItem
