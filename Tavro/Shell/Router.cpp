#include "Tavro/Shell/Router.h"

#include "Tavro/Async/WhileAlive.h"
#include "Tavro/Launch/BrowserLaunchService.h"
#include "Tavro/Model/BrowserDefinition.h"
#include "Tavro/Model/SettingsStore.h"
#include "Tavro/Picker/HeldKeys.h"
#include "Tavro/Shell/ErrorPresenter.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QPointer>

namespace tavro {

namespace {
QString chooseAnotherLabel()
{
    //: Button in the could-not-open-link alert that reopens the profile picker to choose a different browser profile.
    return QCoreApplication::translate("Tavro", "Choose Another…");
}
} // namespace

Router::Router(SettingsStore& store, QObject* parent) : QObject(parent), m_store(store) { }

Router::Route Router::route()
{
    const AppSettings& settings = m_store.settings();
    // Read while the link is handled, not from the click that produced it.
    const HeldKeys held = HeldKeys::now(settings.bypassModifier, settings.privateModifier);
    Route route{.privately = held.privately()};
    if (!settings.bypasses(held.bypass))
        return route;
    const BypassOutcome outcome = resolveBypass(m_store.bypassTarget(), route.privately);
    route.destination = outcome.destination();
    route.notice = outcome.notice();
    return route;
}

Router::BypassOutcome Router::resolveBypass(const BypassTarget& target, bool privately)
{
    if (target.kind() == BypassTarget::Kind::picker)
        return BypassOutcome::picker(target.notice());
    const BrowserDestination& destination = *target.browserDestination();
    if (!privately)
        return BypassOutcome::open(destination);
    const auto definition = BrowserDefinition::definition(destination.browserBundleIdentifier);
    if (definition && definition->privateMechanism())
        return BypassOutcome::open(destination);
    //: Notice above the profile picker when the bypass browser can't open a private window. %1 is the browser name,
    //: e.g. ChatGPT Atlas.
    return BypassOutcome::picker(
        QCoreApplication::translate("Tavro", "%1 can’t open private windows").arg(destination.browserDisplayName));
}

void Router::open(const QUrl& url, const BrowserDestination& destination, bool privately)
{
    // The alert may be answered before this returns (a launch that fails before it first waits),
    // so the retry says for itself that it is no new link.
    auto retry = whileAlive(this, [url, privately](Router& router) { Q_EMIT router.chooseAnother(url, privately); });
    launch(url, destination, privately, chooseAnotherLabel(), retry);
}

void Router::openDirect(const BrowserDestination& destination, bool privately)
{
    launch(std::nullopt, destination, privately, chooseAnotherLabel(), [] {});
}

namespace {
// Holds its own copies of the link and the destination; runs on the GUI thread, and the
// launcher's waits suspend it without blocking. A failure that ends after `router` has gone (Tavro
// quitting) shows no alert: it is logged where it was decided.
QCoro::Task<> runLaunch(std::optional<QUrl> url, BrowserDestination destination, bool privately, QString retryLabel,
    std::function<void()> retry, std::function<void()> recordUse, WhileAlive<Router> router)
{
    // The launch starts first, so that the settings write and what follows it keep the link waiting
    // no longer: by its first wait the link has gone out (a browser started with it, or the exchange
    // with a running one under way on its own thread). The use counts whatever the outcome, which
    // for a browser just started comes only after its early-exit window.
    auto launch = BrowserLaunchService::open(url, destination, privately);
    recordUse();
    const auto outcome = co_await launch;
    if (!outcome && router) {
        Q_EMIT router->openFailed([error = outcome.error(), link = url.value_or(QUrl(QStringLiteral("about:blank"))),
                                      retryLabel, retry] { ErrorPresenter::show(error, link, retryLabel, retry); });
    }
}
} // namespace

void Router::launch(std::optional<QUrl> url, BrowserDestination destination, bool privately, QString retryLabel,
    std::function<void()> retry)
{
    // A private open records no use.
    auto recordUse = whileAlive(this, [destination, privately](Router& router) {
        if (!privately)
            router.m_store.recordUse(destination);
    });
    // Not awaited: each open runs on its own, and several may be in flight at once.
    runLaunch(std::move(url), std::move(destination), privately, std::move(retryLabel), std::move(retry),
        std::move(recordUse), this);
}

} // namespace tavro
