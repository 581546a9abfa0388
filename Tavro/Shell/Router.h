#pragma once
// Decides where each incoming link goes: on a bypass straight to a destination, else to the
// picker, which the caller shows. Starts every open of a destination; the alert of a failure goes
// to whoever shows it (`openFailed`).

#include "Tavro/Model/BrowserDestination.h"
#include "Tavro/Model/BypassTarget.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

namespace tavro {

class SettingsStore;

class Router : public QObject
{
    Q_OBJECT
public:
    // The Router's reading of the store's bypass target for one link.
    class BypassOutcome
    {
    public:
        enum class Kind { open, picker };

        static BypassOutcome open(const BrowserDestination& d) { return BypassOutcome(Kind::open, d, {}); }
        static BypassOutcome picker(const std::optional<QString>& notice = std::nullopt)
        {
            return BypassOutcome(Kind::picker, {}, notice);
        }

        Kind kind() const { return m_kind; }
        const std::optional<BrowserDestination>& destination() const { return m_destination; }
        const std::optional<QString>& notice() const { return m_notice; }

        bool operator==(const BypassOutcome&) const = default;

    private:
        BypassOutcome(Kind kind, std::optional<BrowserDestination> d, std::optional<QString> notice)
            : m_kind(kind), m_destination(std::move(d)), m_notice(std::move(notice))
        { }

        Kind m_kind;
        std::optional<BrowserDestination> m_destination;
        std::optional<QString> m_notice;
    };

    // Where a link goes, by the keys held and the settings: opened here in `destination`, or asked
    // of the user in the picker, with `notice` above it; privately or not either way.
    struct Route
    {
        // Absent when the picker asks.
        std::optional<BrowserDestination> destination = std::nullopt;
        bool privately = false;
        std::optional<QString> notice = std::nullopt;

        bool asks() const { return !destination; }
    };

    explicit Router(SettingsStore& store, QObject* parent = nullptr);

    // Where the link handled now goes, by the keys held now and the settings. Opens nothing: a
    // bypassed link is opened with `open`.
    Route route();
    // Opens the link in the destination; returns at once, the launch finishes later.
    void open(const QUrl& url, const BrowserDestination& destination, bool privately);
    // Opens the destination without a link (a new window or tab).
    void openDirect(const BrowserDestination& destination, bool privately);

    static BypassOutcome resolveBypass(const BypassTarget& target, bool privately);

Q_SIGNALS:
    // An open failed: `showAlert` shows its alert and waits for the user's answer. Nobody sees it
    // unless a receiver runs it.
    void openFailed(const std::function<void()>& showAlert);
    // "Choose Another…" in the alert of a failed open: the picker again for `url`, in private mode
    // with `privately`.
    void chooseAnother(const QUrl& url, bool privately);

private:
    void launch(std::optional<QUrl> url, BrowserDestination destination, bool privately, QString retryLabel,
        std::function<void()> retry);

    SettingsStore& m_store;
};

} // namespace tavro
