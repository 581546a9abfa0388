#pragma once
// The links on their way to a destination: the one whose picker is up, the links that wait their
// turn behind it, and the alerts that wait for the picker to go. Each link is routed (`Router`):
// opened at once on a bypass, or asked of the user in the picker this queue shows.

#include "Tavro/Picker/FloatingPickerPanel.h"
#include "Tavro/Picker/PickerViewModel.h"
#include "Tavro/Picker/PickerWindowController.h"
#include "Tavro/Shell/Router.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace tavro {

class SettingsStore;
class ShellWindows;

class LinkQueue : public QObject
{
    Q_OBJECT
public:
    // The most links that wait their turn, and the most requests that wait for the launch sequence.
    static constexpr qsizetype kMaximumWaiting = 200;
    // The most links of one request taken: the first one's picker and the links waiting behind it.
    static constexpr qsizetype kMaximumLinksPerRequest = kMaximumWaiting + 1;

    // `windows` make way for the pickers and come back after them; they are built after the queue,
    // whose picker they watch, and used only once a link comes.
    LinkQueue(SettingsStore& store, ShellWindows& windows, QObject* parent = nullptr);
    // Keeps a change of the line not written yet.
    ~LinkQueue() override;

    Router& router() { return m_router; }
    PickerWindowController& picker() { return m_picker; }
    const PickerWindowController& picker() const { return m_picker; }
    // Whether a picker is up (or waits for the screen to be unlocked).
    bool isPickerShown() const;

    // A request that came before the launch sequence ran, which takes it with the others later.
    void holdUntilLaunched(const QList<QUrl>& request);
    QList<QList<QUrl>> takeRequestsHeldForLaunch();

    // The first `most` links of `links` that Tavro opens (web and file links), in order.
    static QList<QUrl> acceptedLinks(const QList<QUrl>& links, qsizetype most);
    // The links of a request the line has room for now, besides the links in it and those taken
    // from requests not handed over yet: a request that would overfill it is taken in part, so that
    // no link taken is dropped later. The links taken are counted until `take` or
    // `holdUntilLaunched` has them, or the turn of the event loop that took them is over.
    QList<QUrl> linksToTake(const QList<QUrl>& links);
    // The links of one request that Tavro accepts, in order: the first replaces a picker that is
    // up; the others wait their turn behind links still waiting from earlier requests. A picker
    // held back on a locked screen was seen by nobody: all of them wait behind its link.
    void take(const QList<QUrl>& links);
    // The links an earlier run left in line (`WaitingLinksFile`), read as the queue was made: they
    // wait behind the picker up now, ahead of the other waiting links, or the first gets a picker.
    void offerKeptLinks();
    // While pickers are held, a new link's picker waits for showHeldPicker: the next one's would
    // replace it at once. Returns whether they were held before.
    bool holdPickers(bool holding);
    // Shows the picker held back while requests that came together were taken.
    void showHeldPicker();
    // The picker for `url`, as `route` asks, over `window`, which comes forward again when it is
    // cancelled. The link of a shown picker keeps its turn: it returns when this one closes.
    void askOver(QWidget* window, const QUrl& url, const Router::Route& route);
    // Preferences or the first-run window takes a shown picker's place: the user left that link's
    // request, so the rest of it and every link waiting behind it are dropped, and the windows the
    // picker ordered out come back.
    void leavePicker();
    // What the next picker says of a request that was not taken whole.
    void setShortenedNotice(const QString& notice);
    // Runs `show` (an alert) once no picker is on the screen: at once, or when the last picker goes.
    void whenNoPicker(std::function<void()> show);

Q_SIGNALS:
    // A picker's panel went (a choice, a cancel, a window or a newer picker in its place); another
    // picker may be up by now.
    void pickerGone();

private:
    // Routes one link: opened at once, or asked of the user.
    void route(const QUrl& url);
    // Routes the waiting links while no picker is up.
    void routeWaitingLinks();
    void showPicker(const QUrl& url, const Router::Route& route, bool hideWindows, QPointer<QWidget> restoreOnCancel);
    // The picker closed by a choice or a cancel: the next waiting link's picker, or else the
    // windows it ordered out come back.
    void pickerClosed();
    // Only a link just handed over replaces the shown picker for good. A picker for anything else
    // (a retry, a link from Settings) puts the shown link back in line first.
    void keepShownLinkInLine();
    // The alerts that waited for the pickers, in the order they came, once none is shown.
    void showAlertsHeldForThePicker();
    // The links in line, oldest turn first: the picker's, then those waiting for theirs.
    QList<QUrl> line() const;
    // Keeps the line beside the settings once this turn of the event loop is over, so that the next
    // start offers it: a burst of requests costs one write.
    void keepLine();
    void writeLine();

    SettingsStore& m_store;
    ShellWindows& m_windows;
    Router m_router;
    PickerWindowController m_picker;
    // Links that wait for the picker shown now to close: the rest of a request, or a link whose
    // picker gave way to one that was not a new link's.
    QList<QUrl> m_waiting;
    // Open requests that came before the launch sequence ran.
    QList<QList<QUrl>> m_requestsHeldForLaunch;
    // A new link's picker, held back while requests that came together are taken.
    struct HeldPicker
    {
        QUrl url;
        Router::Route route;
    };
    bool m_holdingPickers = false;
    std::optional<HeldPicker> m_heldPicker;
    QList<std::function<void()>> m_alertsHeldForThePicker;
    // Links taken (`linksToTake`) whose requests have not come yet.
    qsizetype m_taken = 0;
    // The links an earlier run left in line, until the launch sequence offers them.
    QList<QUrl> m_kept;
    // The line as the file keeps it, and whether it may have changed since.
    QList<QUrl> m_lineInFile;
    bool m_lineChanged = false;
    std::optional<QString> m_shortenedNotice;
    // The window that comes forward when the picker shown now is cancelled.
    QPointer<QWidget> m_restoreOnCancel;
};

} // namespace tavro
