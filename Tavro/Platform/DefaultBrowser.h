#pragma once
// Stands for Launch Services' table of default handlers: which application opens the links of a
// URL scheme. Kept where a Linux desktop keeps it: the "[Default Applications]" of the
// freedesktop MIME-applications files, naming desktop entries ("tavro.desktop").

#include "Tavro/Platform/DesktopEntry.h"

#include <QString>
#include <QStringList>

#include <expected>
#include <optional>

namespace tavro {

// Why the default handler of a scheme was not changed.
class DefaultBrowserError
{
public:
    enum class Kind {
        missingArgument, // no scheme or no application was named
        unreadable,      // the user's MIME-applications file exists and could not be read
        unwritable,      // the user's MIME-applications file could not be written
        unlaunchable,    // the desktop cannot start the application through the entry that would be named
    };

    static DefaultBrowserError missingArgument() { return DefaultBrowserError(Kind::missingArgument); }
    // `cause`: the system's words for the failure, or what stands at `path` in place of a file.
    static DefaultBrowserError unreadable(const QString& path, const QString& cause)
    {
        return DefaultBrowserError(Kind::unreadable, path, cause);
    }
    static DefaultBrowserError unwritable(const QString& path, int systemError)
    {
        return DefaultBrowserError(Kind::unwritable, path, qt_error_string(systemError));
    }
    static DefaultBrowserError unlaunchable(const QString& desktopId, EntryLaunchError error)
    {
        return DefaultBrowserError(Kind::unlaunchable, desktopId, description(error), error);
    }

    Kind kind() const { return m_kind; }
    // The file the failure is about, or the desktop entry's id for `unlaunchable`.
    const QString& subject() const { return m_subject; }
    // Why, in English; empty for `missingArgument`.
    const QString& cause() const { return m_cause; }
    // Why the desktop cannot start the application, for `unlaunchable`.
    std::optional<EntryLaunchError> launchError() const { return m_launchError; }

    bool operator==(const DefaultBrowserError&) const = default;

private:
    explicit DefaultBrowserError(
        Kind kind, QString subject = {}, QString cause = {}, std::optional<EntryLaunchError> launchError = std::nullopt)
        : m_kind(kind), m_subject(std::move(subject)), m_cause(std::move(cause)), m_launchError(launchError)
    { }

    Kind m_kind;
    QString m_subject;
    QString m_cause;
    std::optional<EntryLaunchError> m_launchError;
};

// The failure in a clause, naming the file or entry and the cause.
QString description(const DefaultBrowserError& error);

} // namespace tavro

namespace tavro::DefaultBrowser {

// The desktop-entry id that the files name for links of `scheme` ("tavro.desktop"), if one is set.
std::optional<QString> handlerEntryForURLScheme(const QString& scheme);
// The bundle identifier of the application that opens links of `scheme`, if one is set.
std::optional<QString> handlerForURLScheme(const QString& scheme);

// Whether the desktop can start the application that `desktopId` names: the first entry of that id
// in the entry folders is the one a desktop opens links with, and it must be launchable
// (`DesktopEntry::checkLaunchable`). A default that fails this sends links nowhere.
std::expected<void, EntryLaunchError> checkLaunchable(const QString& desktopId);

// Makes the application `bundleIdentifier` the handler of `scheme`. There is no confirmation
// prompt here: the change takes effect at once. For http or https the application becomes the web
// browser, as on a Mac and as `xdg-settings set default-web-browser` does: it takes http, https and
// text/html. Other lines of the file are kept as they were; a file that cannot be read is left
// alone. Whether the desktop can start the application is the caller's to check first.
[[nodiscard]] std::expected<void, DefaultBrowserError> setDefaultHandlerForURLScheme(
    const QString& scheme, const QString& bundleIdentifier);

// The user's MIME-applications file, "$XDG_CONFIG_HOME/mimeapps.list", which the setting goes to.
QString storePath();
// The files read for an answer, first one winning: the user's, then the system's.
QStringList lookupPaths();

} // namespace tavro::DefaultBrowser
