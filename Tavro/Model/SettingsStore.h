#pragma once

#include "Tavro/Model/AppSettings.h"
#include "Tavro/Model/BypassTarget.h"
#include "Tavro/Model/DiscoveryHints.h"
#include "Tavro/Model/GlobalHotkeyTarget.h"
#include "Tavro/Platform/UserDefaults.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <expected>
#include <optional>

namespace tavro {

// Owns the settings record while the application runs. Every operation that changes the record,
// the whole of it or one field, stores the whole record under "tavro.settings.v1" once and then
// emits settingsChanged once; one that changes nothing writes and emits nothing. The hints emit
// only when they change. Loading writes and emits nothing.
// GUI thread only.
class SettingsStore : public QObject
{
    Q_OBJECT
public:
    static const QString kDefaultsKey;
    // The file beside the defaults (or the first free "<name>.2", "<name>.3"…) that keeps
    // undecodable stored bytes before the first write replaces them.
    static QString unreadableBackupFileName();

    explicit SettingsStore(UserDefaults& defaults, QObject* parent = nullptr);

    // The instance on the standard user defaults; only the shell's wiring uses it.
    static SettingsStore& shared();

    const AppSettings& settings() const { return m_settings; }
    // Replaces the whole record: one write, none when it is the record already held.
    void setSettings(const AppSettings& settings);
    // Edits the record in place: one write, none when `change` changes nothing.
    template <typename Change> void edit(Change&& change)
    {
        AppSettings next = m_settings;
        change(next);
        setSettings(next);
    }

    SafariHint safariHint() const { return m_safariHint; }
    void setSafariHint(SafariHint hint);
    const BrowserDataHint& browserDataHint() const { return m_browserDataHint; }
    void setBrowserDataHint(const BrowserDataHint& hint);

    // Safari destinations stored with a blank profile name become the current-profile
    // destination (or go, when one exists already); run at load.
    static AppSettings repairingBlankSafariProfiles(const AppSettings& settings);

    // Editing operations: an id that names no destination does nothing at all.
    void setVisible(bool visible, const QUuid& id);
    void setHotkey(const std::optional<QString>& key, const QUuid& id);
    void resetHotkeys();
    void setProfileEmoji(const std::optional<QString>& emoji, const QUuid& id);
    void setNodeColor(std::optional<quint32> hex, const QUuid& id);
    void setPreferEmojiOverPhoto(bool value, const QUuid& id);
    // Moves the destinations at `source` (offsets into all destinations sorted by sort order)
    // before the one at `destination`, then renumbers sort orders from 0.
    void move(const QList<qsizetype>& source, qsizetype destination);
    void recordUse(const BrowserDestination& destination);

    // Folds one scan into the stored destinations, keeping the user's choices for every
    // profile found again; new profiles come after every stored destination, in scan order, so
    // that no stored one moves. Writes only when the list changed.
    void mergeDiscovered(const QList<BrowserDestination>& scanned, const QSet<QString>& unreliableBundles);

    std::optional<BrowserDestination> lastUsedDestination() const;
    std::optional<BrowserDestination> bypassDestination() const;
    std::optional<QString> bypassDestinationLabel() const;
    BypassTarget bypassTarget() const;
    QList<GlobalHotkeyBinding> globalHotkeyBindings() const;

Q_SIGNALS:
    void settingsChanged(const tavro::AppSettings& settings);
    void safariHintChanged(tavro::SafariHint hint);
    void browserDataHintChanged(const tavro::BrowserDataHint& hint);
    // A write did not reach the defaults file at `path`, for `cause`: the record lives in memory only.
    void settingsNotSaved(const QString& path, tavro::UserDefaultsError cause);
    // The defaults file at `path` could not be used and was kept at `keptPath` before the first
    // write replaced it: the settings it held are not the ones in use. Told once.
    void settingsSetAside(const QString& keptPath, const QString& path);

private:
    void load();
    void persist();
    std::expected<void, UserDefaultsError> keepUnreadableData();
    std::optional<qsizetype> indexOf(const QUuid& id) const;
    // One write of one destination's field, none when it keeps its value.
    template <typename Change> void editDestination(qsizetype index, Change&& change)
    {
        edit([&](AppSettings& s) { change(s.destinations[index]); });
    }

    UserDefaults& m_defaults;
    AppSettings m_settings;
    SafariHint m_safariHint = SafariHint::none;
    BrowserDataHint m_browserDataHint;
    std::optional<QByteArray> m_unreadableData;
    bool m_hasToldSetAside = false;
};

} // namespace tavro
