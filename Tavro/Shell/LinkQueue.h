#pragma once
// The links on their way to a destination: the requests they come in and how much of each is
// taken, the link whose picker is up, the links that wait their turn behind it, and the alerts that
// wait for the picker to go. Each link is routed (`Router`): opened at once on a bypass, or asked of
// the user in the picker this queue shows.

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
    // whose picker they watch, and used only once a link comes. `router` decides where each link
    // goes and opens it; the alert of an open that failed waits here for the picker to go.
    LinkQueue(SettingsStore& store, ShellWindows& windows, Router& router, QObject* parent = nullptr);
    // Keeps a change of the line not written yet.
    ~LinkQueue() override;

    PickerWindowController& picker() { return m_picker; }
    const PickerWindowController& picker() const { return m_picker; }
    // Whether a picker is up (or waits for the screen to be unlocked).
    bool isPickerShown() const;

    // The links of the request this process was started with that it takes (web and file links):
    // the first `kMaximumLinksPerRequest` of them.
    static QList<QUrl> linksToTakeAtStart(const QList<QUrl>& links);
    // The links of a request the line has room for now, besides the links in it and those taken
    // from requests not handed over yet: a request that would overfill it is taken in part, so that
    // no link taken is dropped later. The links taken are counted until `takeRequests` has them, or
    // the turn of the event loop that took them is over.
    QList<QUrl> linksToTake(const QList<QUrl>& links);
    // Only `taken` of a request's `sent` links were taken: the next picker says so. A request of
    // which none was taken comes with no links, and is no reopen.
    void requestShortened(qsizetype taken, qsizetype sent);
    // Requests handed over together, oldest first. A request's first link replaces a picker the
    // user may have seen (one shown before these requests came, on an unlocked screen); every other
    // link waits its turn behind the links waiting from earlier requests, in order. A request with
    // no links at all is a reopen. Before the launch sequence ran, they wait for it.
    void takeRequests(const QList<QList<QUrl>>& requests);
    // The launch sequence ran: the requests that waited for it are taken, then the links an
    // earlier run left in line (`WaitingLinksFile`), read as the queue was made, which wait behind
    // the picker up now, ahead of the other waiting links.
    void launchFinished();
    // A link from Preferences: opened on a bypass, else asked in a picker over `window`, which
    // comes forward again when it is cancelled. The link of a shown picker keeps its turn: it
    // returns when this one closes.
    void routeOver(QWidget* window, const QUrl& url);
    // Preferences or the first-run window takes a shown picker's place: the user left that link's
    // request, so the rest of it and every link waiting behind it are dropped, and the windows the
    // picker ordered out come back.
    void leavePicker();
    // Runs `show` (an alert) once no picker is on the screen: at once, or when the last picker goes.
    void whenNoPicker(std::function<void()> show);

Q_SIGNALS:
    // A request with no links: another launch of Tavro, which finds the picker shown, if any.
    void reopenRequested();
    // A picker's panel went (a choice, a cancel, a window or a newer picker in its place); another
    // picker may be up by now.
    void pickerGone();

private:
    // The links of one request: held for the launch, a reopen, or taken.
    void takeRequest(const QList<QUrl>& links);
    void take(const QList<QUrl>& links);
    // The first `most` links of `links` that Tavro opens (web and file links), in order.
    static QList<QUrl> acceptedLinks(const QList<QUrl>& links, qsizetype most);
    // Whether the user may have seen the picker up now, which a new link then replaces.
    bool pickerWasSeen() const;
    // Opens `url` at once where it bypasses the picker; otherwise the route of the picker that asks.
    std::optional<Router::Route> openOrAsk(const QUrl& url);
    // Routes one link: opened at once, or asked of the user in a picker.
    void route(const QUrl& url);
    // Routes the waiting links while no picker is up.
    void routeWaitingLinks();
    void showPicker(const QUrl& url, const Router::Route& route, bool hideWindows, QPointer<QWidget> restoreOnCancel);
    // The picker closed by a choice or a cancel: the next waiting link's picker, or else the
    // windows it ordered out come back.
    void pickerClosed();
    // Only a link just handed over replaces the shown picker for good. A picker for anything else
    // (a retry, a link from Settings) puts the shown link back in line first, at its front.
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
    Router& m_router;
    PickerWindowController m_picker;
    // Links that wait for the picker shown now to close: the rest of a request, or a link whose
    // picker gave way to one that was not a new link's.
    QList<QUrl> m_waiting;
    // Open requests wait for the launch sequence until it has run.
    bool m_hasFinishedLaunching = false;
    QList<QList<QUrl>> m_requestsHeldForLaunch;
    // While requests that came together are taken, and whether the picker up now came with them:
    // nobody saw it yet, so the links of the others wait behind it.
    bool m_takingRequests = false;
    bool m_pickerCameWithTheseRequests = false;
    // Requests told that none of their links were taken, which come next with no links.
    qsizetype m_requestsTakenNone = 0;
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
