#pragma once
// Starting Tavro at login, and the System Settings panes Tavro sends the user to.

#include "Tavro/Platform/AutostartEntry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <expected>
#include <optional>

namespace tavro {
class HintBanner;
class SerialQueue;
} // namespace tavro

namespace tavro::LoginItem {

// Registers (true) or unregisters (false) Tavro as a login item. A refusal is logged and
// returned, so that the caller can put its switch back.
[[nodiscard]] std::expected<void, AutostartError> setEnabled(bool enabled);
// `setEnabled` on `queue()`, so that the GUI thread never waits on the autostart entry: whether
// Tavro is a login item afterwards (a refusal leaves it as the system keeps it: off after a refused
// registration, on after a refused removal of an entry that is still there), or nothing when
// `caller` is destroyed first.
QCoro::Task<std::optional<bool>> requestEnabled(QObject* caller, bool enabled);
// Whether Tavro is a login item as the system keeps it (an entry waiting for approval counts), read on
// `queue()` after the changes asked before; nothing when `caller` is destroyed first.
QCoro::Task<std::optional<bool>> readEnabled(QObject* caller);
// The queue the autostart entry is written and read on ("tavro.login-item").
SerialQueue& queue();

// Where this desktop opens no System Settings (`UrlOpener::opensSystemSettings`), these lead
// nowhere and nothing offers them.
// What a desktop without the Accessibility setting says in place of a button to it.
QString accessibilityUnavailableText();
void openDefaultBrowserSettings();
void openAccessibilitySettings();
void openFilesAndFoldersSettings();

// What a hint banner's buttons do wherever a banner shows: list Tavro where the system asks
// (Accessibility, Files & Folders), then open that pane of System Settings. "Re-check" is the
// banner's host's to connect.
void connectHintBanner(const HintBanner* banner);
} // namespace tavro::LoginItem
