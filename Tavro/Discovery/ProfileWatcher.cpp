#include "Tavro/Discovery/ProfileWatcher.h"

#include "Tavro/Async/SerialQueue.h"
#include "Tavro/Async/WhileAlive.h"
#include "Tavro/Discovery/BrowserDiscoveryService.h"
#include "Tavro/Discovery/DiscoveryCoordinator.h"
#include "Tavro/Discovery/SafariProfileDiscovery.h"
#include "Tavro/Model/SettingsStore.h"
#include "Tavro/Platform/FileEvents.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <utility>

namespace tavro {

namespace {

const QStringList kWatchedFileNames{QStringLiteral("Local State"), QStringLiteral("profiles.ini")};

QString lastComponent(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

QString withoutLastComponent(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// The data folders of the installed browsers that exist now, Safari's profiles at `safariProfilesDir`.
QStringList existingDataFolders(const QString& safariProfilesDir)
{
    QStringList directories;
    auto add = [&](const QString& path) {
        if (!directories.contains(path))
            directories.append(path);
    };
    for (const InstalledBrowser& browser : BrowserDiscoveryService::discoverInstalled()) {
        switch (browser.definition.profileFamily) {
        case ProfileFamily::safari:
            add(safariProfilesDir);
            break;
        case ProfileFamily::chromium:
        case ProfileFamily::firefox:
            if (const auto folder = BrowserDiscoveryService::dataFolder(browser, QDir::homePath()))
                add(*folder);
            break;
        case ProfileFamily::unsupported:
            break;
        }
    }
    directories.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    return directories;
}

QCoro::Task<void> passiveRefresh(WhileAlive<ProfileWatcher> watcher, SettingsStore& store)
{
    co_await DiscoveryCoordinator::refresh(store, DiscoveryCoordinator::SafariScanMode::passive);
    if (watcher)
        Q_EMIT watcher->refreshed();
}

} // namespace

ProfileWatcher::ProfileWatcher(SettingsStore& store, QObject* parent)
    : ProfileWatcher(store, kDefaultStreamLatency, kDefaultDebounce, parent)
{ }

ProfileWatcher::ProfileWatcher(
    SettingsStore& store, std::chrono::milliseconds streamLatency, std::chrono::milliseconds debounce, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_streamLatency(streamLatency)
    , m_safariProfilesDir(
          QDir::cleanPath(SafariProfileDiscovery::libraryFolder(QDir::homePath()) + QStringLiteral("/Profiles")))
{
    m_pendingRefresh.setSingleShot(true);
    m_pendingRefresh.setInterval(debounce);
    connect(&m_pendingRefresh, &QTimer::timeout, this, &ProfileWatcher::fire);
}

QStringList ProfileWatcher::watchDirectories() const
{
    return existingDataFolders(m_safariProfilesDir);
}

// The stream goes first, so that no event arrives for a watcher that is half gone.
ProfileWatcher::~ProfileWatcher()
{
    m_stream.reset();
}

bool ProfileWatcher::isRelevant(const QString& path, const QString& safariProfilesDir)
{
    const QString name = lastComponent(path);
    if (kWatchedFileNames.contains(name))
        return true;
    // The journal files ("-wal", "-shm") of a store change with every write and are not counted.
    if (path.contains(QLatin1String("/Profile Groups/")) && name.endsWith(QLatin1String(".sqlite")))
        return true;
    return withoutLastComponent(path) == safariProfilesDir;
}

QCoro::Task<bool> ProfileWatcher::start()
{
    if (std::exchange(m_started, true))
        co_return isWatching();
    const WhileAlive<ProfileWatcher> self(this);
    // Made before the await, not inside it: a lambda's capture in an awaited expression is
    // destroyed twice by GCC 12.
    QFuture<QStringList> found = DiscoveryCoordinator::scanQueue().run(
        [safariProfilesDir = m_safariProfilesDir] { return existingDataFolders(safariProfilesDir); });
    const std::optional<QStringList> directories = co_await awaitWhileAlive(this, std::move(found));
    if (!self || !directories || directories->isEmpty())
        co_return false;
    // Kept while its watches are set up on its own queue, so that it goes with the watcher.
    self->m_stream = self->stream(*directories);
    const std::optional<bool> watching = co_await awaitWhileAlive(this, self->m_stream->startWatching());
    if (!self)
        co_return false;
    if (!watching || !*watching)
        self->m_stream.reset();
    co_return self->isWatching();
}

std::unique_ptr<FileEvents> ProfileWatcher::stream(const QStringList& directories)
{
    auto stream = std::make_unique<FileEvents>(directories, QStringLiteral("tavro.profilewatcher"), m_streamLatency);
    // Looked at on the event queue, with nothing but immutable values; only a relevant batch
    // crosses to the GUI thread.
    const QString safariProfilesDir = m_safariProfilesDir;
    connect(
        stream.get(), &FileEvents::changed, stream.get(),
        [this, safariProfilesDir](const QStringList& paths) {
            for (const QString& path : paths) {
                if (isRelevant(path, safariProfilesDir)) {
                    QMetaObject::invokeMethod(this, &ProfileWatcher::scheduleRefresh, Qt::QueuedConnection);
                    return;
                }
            }
        },
        Qt::DirectConnection);
    return stream;
}

bool ProfileWatcher::isWatching() const
{
    return m_stream != nullptr;
}

void ProfileWatcher::scheduleRefresh()
{
    // Every relevant change restarts the wait: a burst gives one refresh after its last change.
    m_pendingRefresh.start();
}

void ProfileWatcher::fire()
{
    passiveRefresh(this, m_store);
}

} // namespace tavro
