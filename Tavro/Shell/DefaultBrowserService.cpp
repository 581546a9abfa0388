#include "Tavro/Shell/DefaultBrowserService.h"

#include "Tavro/Async/SerialQueue.h"
#include "Tavro/Async/WhileAlive.h"
#include "Tavro/Platform/AppInfo.h"
#include "Tavro/Platform/DefaultBrowser.h"
#include "Tavro/Platform/DesktopApplications.h"
#include "Tavro/Shell/ShellLog.h"

#include <QCoreApplication>

#include <atomic>

namespace tavro::DefaultBrowserService {

namespace {
// The default web browser opens every https link.
const QString kProbeScheme = QStringLiteral("https");

QString ownBundleIdentifier()
{
    const QString identifier = AppInfo::bundleIdentifier();
    return identifier.isEmpty() ? QString::fromLatin1(kFallbackBundleIdentifier) : identifier;
}

// The number of the latest read, across threads.
std::atomic<quint64> readsStarted = 0;
} // namespace

SerialQueue& queryQueue()
{
    // Never destroyed: stopped with every queue before the application object goes, where a static
    // destructor would come too late.
    static SerialQueue* const queue = new SerialQueue(QStringLiteral("tavro.default-browser"));
    return *queue;
}

namespace {
// The answer of the files and the desktop, unnumbered.
Answer read()
{
    const std::optional<QString> entry = DefaultBrowser::handlerEntryForURLScheme(kProbeScheme);
    if (!entry
        || DesktopApplications::identifierForDesktopId(*entry).compare(ownBundleIdentifier(), Qt::CaseInsensitive) != 0)
        return {};
    const auto launchable = DefaultBrowser::checkLaunchable(*entry);
    if (!launchable)
        qCWarning(lcShell).noquote() << "The default browser names" << *entry << "but"
                                     << description(launchable.error());
    return {.isDefault = launchable.has_value(),
        .unlaunchable = launchable ? std::nullopt : std::optional(launchable.error())};
}
} // namespace

bool isDefault()
{
    return read().isDefault;
}

Answer answer()
{
    const quint64 number = ++readsStarted;
    Answer answer = read();
    answer.read = number;
    return answer;
}

std::expected<void, DefaultBrowserError> makeDefault()
{
    const QString identifier = AppInfo::bundleIdentifier();
    // An entry the desktop cannot start would send every link nowhere: the user's default stays then.
    if (!identifier.isEmpty()) {
        const QString entry = DesktopApplications::preferredDesktopId(identifier);
        if (const auto launchable = DefaultBrowser::checkLaunchable(entry); !launchable) {
            const auto error = DefaultBrowserError::unlaunchable(entry, launchable.error());
            qCWarning(lcShell).noquote() << description(error) << "- the default browser is not changed";
            return std::unexpected(error);
        }
    }
    // Setting https is enough: the system keeps http with it.
    return DefaultBrowser::setDefaultHandlerForURLScheme(QStringLiteral("https"), identifier);
}

QCoro::Task<std::optional<std::expected<void, DefaultBrowserError>>> requestDefault(QObject* caller)
{
    co_return co_await awaitWhileAlive(caller, queryQueue().run(&makeDefault));
}

QString failureText(const DefaultBrowserError& error)
{
    if (const auto launchError = error.launchError()) {
        //: Shown under the Set Tavro as Default Browser button (the Default web browser card, the welcome step) when
        //: the desktop could not start Tavro, so the default browser was left as it was. %1 is the reason, in
        //: English, e.g. its desktop entry is not installed.
        return QCoreApplication::translate("Tavro",
            "Your default browser is unchanged: your desktop can’t start Tavro, since %1. Install Tavro, then try "
            "again.")
            .arg(description(*launchError));
    }
    //: Shown under the Set Tavro as Default Browser button when the request failed. %1 is the reason, in
    //: English, e.g. the MIME-applications file /home/ada/.config/mimeapps.list could not be written (Disk full).
    return QCoreApplication::translate("Tavro", "Tavro couldn’t become your default browser: %1.")
        .arg(description(error));
}

QString launchFailureText(EntryLaunchError error)
{
    //: Shown in the Default web browser card and the welcome step, in place of the Set Tavro as Default
    //: Browser button, when the desktop's settings name Tavro but the desktop cannot start it. %1 is the
    //: reason, in English, e.g. the program its desktop entry names is not there.
    return QCoreApplication::translate("Tavro",
        "Tavro is named your default browser, but your desktop can’t start it: %1. Install Tavro again, or choose "
        "another default browser in your desktop’s settings.")
        .arg(description(error));
}

QCoro::Task<std::optional<Answer>> waitUntilDefault(
    QObject* caller, int maxAttempts, std::chrono::milliseconds interval)
{
    std::optional<Answer> last = co_await awaitWhileAlive(caller, queryQueue().run(&answer));
    // Tavro named but not started by the desktop stays so however long one waits.
    for (int remaining = maxAttempts; last && !last->isDefault && !last->unlaunchable && remaining > 0; --remaining) {
        if (!co_await sleepWhileAlive(caller, interval))
            co_return std::nullopt;
        last = co_await awaitWhileAlive(caller, queryQueue().run(&answer));
    }
    co_return last;
}

} // namespace tavro::DefaultBrowserService
