#include "Tavro/Shell/LinkQueue.h"

#include "Tavro/HandOver/LinkForwarding.h"
#include "Tavro/Model/SettingsStore.h"
#include "Tavro/Platform/MemoryPressure.h"
#include "Tavro/Shell/Alert.h"
#include "Tavro/Shell/ShellLog.h"
#include "Tavro/Shell/ShellWindows.h"
#include "Tavro/Shell/WaitingLinksFile.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tavro {

namespace {
// A flood of requests would otherwise hold memory, and the user's pickers, for ever: the ones
// that waited longest go, and the newest, which a person just sent, stay. The links of requests
// handed over never come to this: each was taken only as far as the line had room (`linksToTake`).
template <typename Item> void appendWaiting(QList<Item>& line, const QList<Item>& items)
{
    const qsizetype before = line.size();
    line.append(items);
    const qsizetype excess = line.size() - LinkQueue::kMaximumWaiting;
    if (excess <= 0)
        return;
    line.remove(0, excess);
    // Once for each time the line fills up.
    if (before < LinkQueue::kMaximumWaiting)
        qCWarning(lcShell) << "Too much waits for a picker; dropping what waited longest";
}
} // namespace

LinkQueue::LinkQueue(SettingsStore& store, ShellWindows& windows, Router& router, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_windows(windows)
    , m_router(router)
    , m_kept(WaitingLinksFile::read())
    , m_lineInFile(m_kept)
{
    // "Choose Another…" in a failure alert steps in front of the shown picker, whose link keeps its turn.
    connect(&m_router, &Router::chooseAnother, this, [this](const QUrl& url, bool privately) {
        keepShownLinkInLine();
        showPicker(url, Router::Route{.privately = privately}, true, nullptr);
        keepLine();
    });
    // Never over the picker: an alert is modal and would hold the link back.
    connect(&m_router, &Router::openFailed, this, &LinkQueue::whenNoPicker);
    connect(&m_picker, &PickerWindowController::chosen, this,
        [this](const QUrl& url, const BrowserDestination& destination, bool privately) {
            m_router.open(url, destination, privately);
            pickerClosed();
        });
    connect(&m_picker, &PickerWindowController::cancelled, this, [this] {
        if (QPointer<QWidget> window = std::exchange(m_restoreOnCancel, nullptr))
            ShellWindows::bringForward(window);
        pickerClosed();
    });
    // What a picker's frames held goes back to the system once it and the workers that drew it are gone.
    const auto relieveMemory = [] { MemoryPressure::relieveAfter(ShellWindows::kMemoryReliefDelay); };
    connect(&m_picker, &PickerWindowController::chosen, this, relieveMemory);
    connect(&m_picker, &PickerWindowController::cancelled, this, relieveMemory);
    // However the picker goes, what waited for it comes, unless a newer picker took its place.
    connect(this, &LinkQueue::pickerGone, this, &LinkQueue::showAlertsHeldForThePicker);
}

LinkQueue::~LinkQueue()
{
    writeLine();
}

bool LinkQueue::isPickerShown() const
{
    return m_picker.panel() != nullptr;
}

QList<QUrl> LinkQueue::linksToTakeAtStart(const QList<QUrl>& links)
{
    return acceptedLinks(links, kMaximumLinksPerRequest);
}

QList<QUrl> LinkQueue::acceptedLinks(const QList<QUrl>& links, qsizetype most)
{
    QList<QUrl> accepted;
    for (const QUrl& link : links) {
        if (accepted.size() < most && LinkForwarding::isAcceptedLink(link))
            accepted.append(link);
    }
    return accepted;
}

QList<QUrl> LinkQueue::linksToTake(const QList<QUrl>& links)
{
    // The line holds one picker's link and the links waiting behind it. The first link taken takes
    // the place of the picker up now, where the user may have seen it.
    const qsizetype room = kMaximumLinksPerRequest - line().size() + (pickerWasSeen() ? 1 : 0) - m_taken;
    const QList<QUrl> taken = acceptedLinks(links, std::max<qsizetype>(room, 0));
    // The intake hands the links on in the turn it takes them; those of a sender that gave up by
    // then never come.
    if (m_taken == 0 && !taken.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { m_taken = 0; }, Qt::QueuedConnection);
    m_taken += taken.size();
    return taken;
}

void LinkQueue::requestShortened(qsizetype taken, qsizetype sent)
{
    qCWarning(lcShell) << "Took" << taken << "of the" << sent << "links of one request";
    if (taken == 0)
        ++m_requestsTakenNone;
    //: Notice at the top of the picker when one request held more links than Tavro takes at once. %1 is the number
    //: of links taken, %2 the number given.
    m_shortenedNotice = QCoreApplication::translate("Tavro", "Only %1 of %2 links were taken").arg(taken).arg(sent);
}

void LinkQueue::takeRequests(const QList<QList<QUrl>>& requests)
{
    // Nested in an alert's event loop, the outer call ends what the requests began.
    const bool nested = std::exchange(m_takingRequests, true);
    for (const QList<QUrl>& request : requests) {
        // A request of which no link was taken asked for no reopen either.
        if (request.isEmpty() && m_requestsTakenNone > 0)
            --m_requestsTakenNone;
        else
            takeRequest(request);
    }
    m_takingRequests = nested;
    if (!nested) {
        m_requestsTakenNone = 0;
        m_pickerCameWithTheseRequests = false;
    }
}

void LinkQueue::takeRequest(const QList<QUrl>& links)
{
    if (!m_hasFinishedLaunching) {
        m_taken = std::max<qsizetype>(0, m_taken - links.size());
        appendWaiting(m_requestsHeldForLaunch, {links});
        keepLine();
    } else if (links.isEmpty()) {
        Q_EMIT reopenRequested();
    } else {
        take(links);
    }
}

void LinkQueue::take(const QList<QUrl>& links)
{
    const QList<QUrl> accepted = acceptedLinks(links, links.size());
    m_taken = std::max<qsizetype>(0, m_taken - accepted.size());
    if (accepted.isEmpty())
        return;
    if (isPickerShown() && !pickerWasSeen()) {
        appendWaiting(m_waiting, accepted);
    } else {
        appendWaiting(m_waiting, accepted.mid(1));
        route(accepted.first());
        routeWaitingLinks();
    }
    keepLine();
}

void LinkQueue::launchFinished()
{
    m_hasFinishedLaunching = true;
    takeRequests(std::exchange(m_requestsHeldForLaunch, {}));
    // An earlier run's links were taken before this start's: they come next, in their order.
    if (m_kept.isEmpty())
        return;
    m_waiting = std::exchange(m_kept, {}) + m_waiting;
    routeWaitingLinks();
    keepLine();
}

void LinkQueue::routeOver(QWidget* window, const QUrl& url)
{
    const std::optional<Router::Route> route = openOrAsk(url);
    if (!route)
        return;
    keepShownLinkInLine();
    showPicker(url, *route, false, window);
    keepLine();
}

void LinkQueue::leavePicker()
{
    if (!isPickerShown())
        return;
    // Every waiting link waits for this picker: left in line, they would pop up after some later
    // link's picker, maybe hours later.
    const qsizetype dropped = std::exchange(m_waiting, {}).size();
    qCInfo(lcShell) << "A window replaced the picker; dropped its link and" << dropped << "waiting";
    m_picker.dismiss(false);
    m_windows.bringBackHiddenWindows();
    keepLine();
}

void LinkQueue::whenNoPicker(std::function<void()> show)
{
    if (isPickerShown())
        m_alertsHeldForThePicker.append(std::move(show));
    else
        show();
}

bool LinkQueue::pickerWasSeen() const
{
    // Held back on a locked screen, or come with the requests taken now, it was seen by nobody.
    return isPickerShown() && !m_picker.waitsForUnlock() && !m_pickerCameWithTheseRequests;
}

std::optional<Router::Route> LinkQueue::openOrAsk(const QUrl& url)
{
    const Router::Route route = m_router.route();
    if (route.asks())
        return route;
    m_router.open(url, *route.destination, route.privately);
    return std::nullopt;
}

void LinkQueue::route(const QUrl& url)
{
    if (const std::optional<Router::Route> route = openOrAsk(url))
        showPicker(url, *route, true, nullptr);
}

void LinkQueue::routeWaitingLinks()
{
    while (!isPickerShown() && !m_waiting.isEmpty())
        route(m_waiting.takeFirst());
}

void LinkQueue::pickerClosed()
{
    routeWaitingLinks();
    if (!isPickerShown())
        m_windows.bringBackHiddenWindows();
    keepLine();
}

void LinkQueue::keepShownLinkInLine()
{
    if (isPickerShown() && m_picker.model())
        m_waiting.prepend(m_picker.model()->url);
}

void LinkQueue::showPicker(
    const QUrl& url, const Router::Route& route, bool hideWindows, QPointer<QWidget> restoreOnCancel)
{
    if (hideWindows)
        m_windows.orderOutForPicker();
    const AppSettings settings = m_store.settings();
    m_restoreOnCancel = restoreOnCancel;
    m_pickerCameWithTheseRequests = m_takingRequests;
    // The picker takes the keyboard and the mouse, which an alert still up would keep from it: the
    // alert waits with the others and comes back once no picker is up.
    Alert::setAsideShownAlerts([this](std::function<void()> show) { whenNoPicker(std::move(show)); });
    // The controller closes a picker still shown without its cancel: a new link replaces it.
    const std::optional<QString> notice = route.notice ? route.notice : std::exchange(m_shortenedNotice, std::nullopt);
    m_picker.present(url, settings.visibleDestinations(), settings.lastUsedDestinationID,
        symbol(settings.bypassModifier), settings.reduceAnimations, settings.emojiPosition, settings.appearance, notice,
        route.privately, settings.privateModifier, settings.bypassModifier);
    if (PickerViewModel* model = m_picker.model())
        connect(model, &QObject::destroyed, this, &LinkQueue::pickerGone);
}

void LinkQueue::showAlertsHeldForThePicker()
{
    // An alert's own loop may bring a new link, whose picker the next alerts wait for again.
    while (!isPickerShown() && !m_alertsHeldForThePicker.isEmpty())
        m_alertsHeldForThePicker.takeFirst()();
}

QList<QUrl> LinkQueue::line() const
{
    QList<QUrl> links;
    if (isPickerShown() && m_picker.model())
        links.append(m_picker.model()->url);
    links += m_kept + m_waiting;
    for (const QList<QUrl>& request : m_requestsHeldForLaunch)
        links += request;
    return links;
}

void LinkQueue::keepLine()
{
    if (!std::exchange(m_lineChanged, true))
        QMetaObject::invokeMethod(this, &LinkQueue::writeLine, Qt::QueuedConnection);
}

void LinkQueue::writeLine()
{
    if (!std::exchange(m_lineChanged, false))
        return;
    // Only links the next start takes: a request held for the launch keeps its others until then.
    const QList<QUrl> inLine = line();
    QList<QUrl> links = acceptedLinks(inLine, inLine.size());
    if (links == m_lineInFile)
        return;
    WaitingLinksFile::keep(links);
    m_lineInFile = std::move(links);
}

} // namespace tavro
