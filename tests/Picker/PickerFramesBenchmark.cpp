// How the picker draws while it blooms open on a real X server, in a home that sees the desktop's
// folders, with six petals and 150 other applications installed:
// - the share of 60 Hz frames that the real `tavro-app`'s picker fills while it opens, counted as
//   the X server receives its drawings (the window's damage reports), quiet, while the benchmark
//   keeps all cores but one busy, and while it spins twice as many threads as there are cores, each
//   beside the tasks runnable as it measured;
// - the real `tavro-app`'s main thread time per picker, from the link sent until the picker, up for
//   1.3 s, is closed, with six destinations beside two, in homes that see the desktop's folders;
// - a helper's main thread time for a 1.3 s picker, with and without a compositing manager's
//   selection held.
// Prints figures; asserts nothing timed.

#include "Tavro/Model/AppSettings.h"
#include "Tavro/Model/SettingsStore.h"
#include "Tavro/Picker/DestinationPickerView.h"
#include "Tavro/Picker/PickerViewModel.h"
#include "Tavro/Platform/UserDefaults.h"
#include "tests/Discovery/DiscoveryFixtures.h"
#include "tests/Shell/ShellHomes.h"
#include "tests/Support/BenchFigures.h"
#include "tests/Support/Listening.h"
#include "tests/Support/Median.h"
#include "tests/Support/TempHome.h"
#include "tests/Support/WindowMaps.h"
#include "tests/Support/Xvfb.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <poll.h>
#include <stop_token>
#include <thread>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

using namespace tavro;
using test::median;

namespace {

constexpr int kRounds = 7;

// The fields of /proc/loadavg: the load averages, then "runnable/all" tasks at this moment.
QList<QByteArray> loadFields()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    const QList<QByteArray> fields = file.open(QIODevice::ReadOnly) ? file.readAll().split(' ') : QList<QByteArray>();
    return fields.size() >= 4 ? fields : QList<QByteArray>{"0", "0", "0", "0/0"};
}

// The tasks running or ready to run right now: the load of the moment, which the average over a
// minute reaches only after a minute.
double runnableTasks()
{
    return loadFields().at(3).split('/').first().toDouble();
}

// Keeps `count` cores busy until it goes away.
class CpuBurner
{
public:
    explicit CpuBurner(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([](std::stop_token stop) {
                volatile unsigned spin = 0;
                while (!stop.stop_requested())
                    spin = spin + 1;
            });
        }
    }

private:
    std::vector<std::jthread> m_threads;
};

// The times of the drawings that reach the next window mapped on a display, as its X server
// reports them: every window made is watched from its start, so that its first frame is counted.
class DamageWatcher
{
public:
    explicit DamageWatcher(const QString& display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
        std::free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        m_damageNotify = damage && damage->present ? damage->first_event + XCB_DAMAGE_NOTIFY : 0;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~DamageWatcher() { xcb_disconnect(m_connection); }

    bool hasDamage() const { return m_damageNotify != 0; }

    // The milliseconds after its map of each drawing of the next window mapped within `timeoutMs`,
    // for `forMs` after the map; none when no window was mapped.
    std::optional<QList<double>> drawingsOfNextWindow(int timeoutMs, double forMs)
    {
        std::optional<xcb_window_t> mapped;
        QElapsedTimer sinceMap;
        QList<double> drawings;
        const QDeadlineTimer deadline(timeoutMs);
        while (!mapped ? !deadline.hasExpired() : double(sinceMap.nsecsElapsed()) / 1e6 < forMs) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const int type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                    xcb_damage_create(m_connection, xcb_generate_id(m_connection), created->window,
                        XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    xcb_flush(m_connection);
                } else if (type == XCB_MAP_NOTIFY && !mapped) {
                    mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                    sinceMap.start();
                } else if (type == m_damageNotify && mapped
                    && reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == *mapped) {
                    drawings.append(double(sinceMap.nsecsElapsed()) / 1e6);
                }
                std::free(event);
            }
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&descriptor, 1, 1);
        }
        return mapped ? std::optional(drawings) : std::nullopt;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    int m_damageNotify = 0;
};

// The share of the whole 60 Hz slots of `openingMs` after the map that got at least one drawing.
double filledSlots(const QList<double>& drawings, double openingMs)
{
    const double slot = 1000.0 / 60;
    const int slots = int(openingMs / slot);
    QSet<int> filled;
    for (const double t : drawings) {
        if (t < slots * slot)
            filled.insert(int(t / slot));
    }
    return double(filled.size()) / slots;
}

// The frames of the real `tavro-app`, counted by the X server, quiet and under two loads.
TEST(PickerFramesBenchmark, FramesTheXServerReceivesFromTavro)
{
    test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.isRunning());
    ASSERT_TRUE(xvfb.keepAlive());
    test::TempHome home(test::TempHome::SystemFolders::seen);
    constexpr int kPetals = 6;
    test::writeChromiumProfiles(home, kPetals);
    for (int i = 0; i < 150; ++i)
        test::installApp(home, QStringLiteral("Other %1").arg(i), QStringLiteral("org.example.other%1").arg(i));
    test::storeFinishedOnboarding({});
    QTemporaryDir runtime;
    const QProcessEnvironment environment = xvfb.sessionEnvironment(home.path(), runtime.path());
    QProcess tavro;
    tavro.setProcessEnvironment(environment);
    tavro.start(QStringLiteral(TAVRO_EXECUTABLE), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::tavroListening(runtime.path()); }, 30000));
    // The launch's scan finds the profiles and its warm-up settles.
    QTest::qWait(3000);

    const double openingMs = (0.6 + PickerMotion::kPetalStagger * kPetals) * 1000;
    int round = 0;
    const auto open = [&]() -> std::optional<double> {
        DamageWatcher watcher(xvfb.display());
        if (!watcher.hasDamage())
            return std::nullopt;
        QProcess link;
        link.setProcessEnvironment(environment);
        link.start(QStringLiteral(TAVRO_EXECUTABLE), {QStringLiteral("https://example.com/%1").arg(++round)});
        const auto drawings = watcher.drawingsOfNextWindow(10000, openingMs);
        link.waitForFinished(5000);
        xvfb.run(QStringLiteral("xdotool"), {"key", "Escape"});
        QTest::qWait(300);
        return drawings ? std::optional(filledSlots(*drawings, openingMs)) : std::nullopt;
    };
    // The frames filled, their median over the rounds, and the tasks runnable meanwhile.
    struct Frames
    {
        double filled = 0;
        double load = 0;
    };
    const auto frames = [&](int burners) -> std::optional<Frames> {
        CpuBurner burner(burners);
        QList<double> filled, load;
        for (int i = 0; i <= kRounds; ++i) {
            const auto share = open();
            if (!share)
                return std::nullopt;
            if (i == 0) // the first picker of a load settles it
                continue;
            filled.append(*share);
            load.append(runnableTasks());
        }
        return Frames{median(filled), median(load)};
    };
    const int cores = QThread::idealThreadCount();
    const int allButOneBurners = std::max(1, cores - 1);
    const int twiceOverBurners = 2 * cores - 1;
    const auto quiet = frames(0);
    const auto allButOne = frames(allButOneBurners);
    const auto twiceOver = frames(twiceOverBurners);
    // Started apart by `tavro`, which has ended.
    if (const qint64 app = test::listeningTavro(runtime.path()))
        ::kill(pid_t(app), SIGTERM);
    ASSERT_TRUE(quiet && allButOne && twiceOver) << "no picker was mapped, or the X server has no damage extension";

    std::cout << "[bench] tavro-app's picker opening as the X server receives it, median of " << kRounds << ", quiet ("
              << quiet->load << " tasks runnable): " << 100 * quiet->filled
              << "% of whole 60 Hz slots (aim: at least 98%)\n"
              << "[bench] the same with " << allButOneBurners << " of " << cores << " cores kept busy ("
              << allButOne->load << " tasks runnable): " << 100 * allButOne->filled << "% (aim: at least 95%)\n"
              << "[bench] the same with " << twiceOverBurners << " threads spinning on " << cores << " cores ("
              << twiceOver->load << " tasks runnable): " << 100 * twiceOver->filled
              << "% (aim: at least 95% at 16 tasks runnable on 8 cores)" << std::endl;
}

// A Tavro of its own home whose picker shows a Chromium of `petals` profiles, running on `xvfb`.
// The home sees the desktop's folders, so its first scan also finds the browsers installed there;
// those are then hidden from the picker, as a user hides them in Preferences, and Tavro started anew.
class RunningTavro
{
public:
    RunningTavro(const test::Xvfb& xvfb, int petals) : m_petals(petals)
    {
        test::writeChromiumProfiles(m_home, petals);
        test::storeFinishedOnboarding({});
        m_environment = xvfb.sessionEnvironment(m_home.path(), m_runtime.path());
        m_home.applyTo(m_environment);
        m_tavro.setProcessEnvironment(m_environment);
    }
    ~RunningTavro() { stop(); }

    // Whether it listens for links with the Chromium profiles alone in its picker.
    bool ready()
    {
        if (!start() || !QTest::qWaitFor([&] { return chromiumProfiles() == m_petals; }, 30000))
            return false;
        stop();
        std::optional<AppSettings> settings = stored();
        if (!settings)
            return false;
        for (BrowserDestination& destination : settings->destinations)
            destination.isVisible = destination.browserID == QStringLiteral("chromium");
        UserDefaults defaults(m_defaultsPath);
        return defaults.setData(SettingsStore::kDefaultsKey, settings->toJsonBytes()) && defaults.synchronize()
            && start() && visibleDestinations() == m_petals;
    }
    qsizetype visibleDestinations() const
    {
        const auto settings = stored();
        return settings ? settings->visibleDestinations().size() : 0;
    }

    // The main thread's processor time for one picker: from `tavro URL` started until the picker,
    // mapped and left up for `shownMs`, has been closed with Escape; none where a step failed.
    std::optional<double> pickerCost(test::WindowMaps& maps, int shownMs)
    {
        const double before = test::mainThreadMilliseconds(m_tavro.processId());
        QProcess link;
        link.setProcessEnvironment(m_environment);
        maps.forgetEarlier();
        QElapsedTimer clock;
        clock.start();
        link.start(QStringLiteral(TAVRO_EXECUTABLE), {QStringLiteral("https://example.com/%1").arg(++m_links)});
        const auto picker = maps.waitForMap(QStringLiteral("Choose where to open"), clock, 20000);
        // The picker stays up while it opens: it is not unmapped before `shownMs`.
        if (!picker || maps.waitForUnmap(picker->window, shownMs) || !link.waitForFinished(5000))
            return std::nullopt;
        maps.focus(picker->window);
        if (!maps.pressKey(0xff1b) || !maps.waitForUnmap(picker->window, 5000))
            return std::nullopt;
        const double after = test::mainThreadMilliseconds(m_tavro.processId());
        return before >= 0 && after >= 0 ? std::optional(after - before) : std::nullopt;
    }

private:
    bool start()
    {
        m_tavro.start(QStringLiteral(TAVRO_EXECUTABLE), {});
        return QTest::qWaitFor([&] { return test::tavroListening(m_runtime.path()); }, 30000);
    }
    void stop()
    {
        m_tavro.terminate();
        m_tavro.waitForFinished(5000);
    }
    std::optional<AppSettings> stored() const
    {
        const auto bytes = UserDefaults(m_defaultsPath).data(SettingsStore::kDefaultsKey);
        if (!bytes)
            return std::nullopt;
        const auto settings = AppSettings::fromJsonBytes(*bytes);
        return settings ? std::optional(*settings) : std::nullopt;
    }
    qsizetype chromiumProfiles() const
    {
        const auto settings = stored();
        return settings
            ? std::ranges::count(settings->destinations, QStringLiteral("chromium"), &BrowserDestination::browserID)
            : 0;
    }

    int m_petals;
    int m_links = 0;
    test::TempHome m_home{test::TempHome::SystemFolders::seen};
    // Where this home keeps the settings, read while the home is the newest.
    const QString m_defaultsPath = UserDefaults::standardPath();
    QTemporaryDir m_runtime;
    QProcessEnvironment m_environment;
    QProcess m_tavro;
};

// The real `tavro-app`'s main thread per picker, six petals beside two, the two Tavros taking turns.
TEST(PickerFramesBenchmark, MainThreadPerPickerOfSixPetalsBesideTwo)
{
    test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.isRunning());
    ASSERT_TRUE(xvfb.keepAlive());
    // Each Tavro's scan is waited for before the next home is made: a home points this process's
    // folders at itself while it is the newest.
    RunningTavro six(xvfb, 6);
    ASSERT_TRUE(six.ready()) << "the Tavro of six profiles shows " << six.visibleDestinations() << " destinations";
    RunningTavro two(xvfb, 2);
    ASSERT_TRUE(two.ready()) << "the Tavro of two profiles shows " << two.visibleDestinations() << " destinations";
    test::WindowMaps maps(xvfb.display());

    constexpr int kShownMs = 1300;
    test::PairedRatios perPicker;
    for (int round = 0; round <= test::benchPairs(); ++round) {
        // Which goes first changes every round, so that neither always finds the caches the other warmed.
        std::optional<double> sixCost, twoCost;
        if (round % 2 == 0) {
            sixCost = six.pickerCost(maps, kShownMs);
            twoCost = two.pickerCost(maps, kShownMs);
        } else {
            twoCost = two.pickerCost(maps, kShownMs);
            sixCost = six.pickerCost(maps, kShownMs);
        }
        ASSERT_TRUE(sixCost && twoCost) << "a picker did not show and close in round " << round;
        if (round > 0) // the first picker of each warms its caches
            perPicker.add(*sixCost, *twoCost);
    }
    perPicker.print("tavro-app main thread per picker, 6 petals / 2 petals", "ms", 1.3);
}

// A helper's picker: its main thread's time.
TEST(PickerFramesBenchmark, MainThreadWithAndWithoutACompositor)
{
    test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.isRunning());
    ASSERT_TRUE(xvfb.keepAlive());
    test::TempHome home;
    test::installApp(home, QStringLiteral("Google Chrome"), QStringLiteral("com.google.Chrome"));
    for (int i = 0; i < 150; ++i)
        test::installApp(home, QStringLiteral("Other %1").arg(i), QStringLiteral("org.example.other%1").arg(i));
    QTemporaryDir runtime;
    const QProcessEnvironment environment = xvfb.sessionEnvironment(home.path(), runtime.path());

    const auto open = [&](bool compositor) -> std::optional<double> {
        QProcess helper;
        helper.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral("--petals"), QStringLiteral("6")};
        if (compositor)
            arguments.append(QStringLiteral("--hold-compositor"));
        helper.start(QStringLiteral(TAVRO_PICKER_FRAMES_HELPER), arguments);
        if (!helper.waitForFinished(20000))
            return std::nullopt;
        // "frames FILLED of SLOTS cpu MS paints COUNT"
        const QList<QByteArray> words = helper.readAllStandardOutput().trimmed().split(' ');
        if (words.size() != 8 || words.at(0) != "frames")
            return std::nullopt;
        return words.at(5).toDouble();
    };

    QList<double> plainCpu, compositedCpu;
    for (int round = 0; round < kRounds; ++round) {
        const auto plain = open(false);
        const auto composited = open(true);
        ASSERT_TRUE(plain && composited);
        plainCpu.append(*plain);
        compositedCpu.append(*composited);
    }
    std::cout << "[bench] helper's picker main thread without a compositor, median of " << kRounds << ": "
              << median(plainCpu) << " ms, with a compositor's selection held: " << median(compositedCpu)
              << " ms, ratio " << median(plainCpu) / median(compositedCpu) << " (aim: within 1.2)" << std::endl;
}

} // namespace
