// Roads of the real `tavro` on a real X server, in a home that sees the desktop's folders, each run
// paired with its reference in the same round:
// - a cold start, with and without a session bus: `tavro URL` with no Tavro running, from its start
//   until the server maps the picker's window, and the first start until it maps the Welcome
//   window, each beside a bare Qt program's start until the server maps its window;
// - the key that chooses a Chromium profile, from the moment XTEST sends it until that browser asks
//   for the page, beside the raw exchange with the same Chromium's singleton socket until it asks;
// - what Tavro keeps resident while it waits for a link with its icon in a tray, beside a bare Qt
//   program showing its window.
// Prints each figure's median ratio beside its aim; asserts nothing timed.

#include "Tavro/Launch/ChromiumSingleton.h"
#include "tests/Launch/RealChromium.h"
#include "tests/Shell/ShellHomes.h"
#include "tests/Support/BenchFigures.h"
#include "tests/Support/Listening.h"
#include "tests/Support/TempHome.h"
#include "tests/Support/WindowMaps.h"
#include "tests/Support/Xvfb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <unistd.h>

using namespace tavro;
using test::milliseconds;
using test::PairedRatios;
using test::waitUntil;

namespace {

const QString kPickerName = QStringLiteral("Choose where to open");
const QString kWelcomeName = QStringLiteral("Welcome to Tavro");
const QString kBareName = QStringLiteral("Bare window");

// The processes whose HOME is `home`, but this one.
QList<pid_t> processesOfHome(const QString& home)
{
    const QByteArray entry = "HOME=" + home.toUtf8();
    QList<pid_t> pids;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const pid_t pid = pid_t(name.toLongLong(&isNumber));
        QFile environment(QStringLiteral("/proc/%1/environ").arg(name));
        if (isNumber && pid != ::getpid() && environment.open(QIODevice::ReadOnly)
            && environment.readAll().split('\0').contains(entry))
            pids.append(pid);
    }
    return pids;
}

// Ends every process whose HOME is `home` and waits until they are gone: the Tavro that a `tavro URL`
// started runs apart, in a session of its own, and would otherwise draw its picker beside the next
// round's start.
void endProcessesOfHome(const QString& home)
{
    for (const pid_t pid : processesOfHome(home))
        ::kill(pid, SIGTERM);
    if (!QTest::qWaitFor([&] { return processesOfHome(home).isEmpty(); }, 5000)) {
        for (const pid_t pid : processesOfHome(home))
            ::kill(pid, SIGKILL);
    }
}

// What a process holds in memory, in KiB: all it has resident, and its proportional share of what it
// shares with others (a library's pages count in part).
struct Resident
{
    double rss = 0;
    double pss = 0;
    double privateDirty = 0;
};
constexpr double kSettledKiB = 16;

Resident residentOf(qint64 pid)
{
    Resident found;
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (fields.first() == "Rss:")
            found.rss = fields.at(1).toDouble();
        else if (fields.first() == "Pss:")
            found.pss = fields.at(1).toDouble();
        else if (fields.first() == "Private_Dirty:")
            found.privateDirty = fields.at(1).toDouble();
    }
    return found;
}

// What a waiting process keeps: its figures once its resident memory held within a few pages for
// two seconds (what it shares moves as other processes come and go).
std::optional<Resident> settledResident(qint64 pid)
{
    Resident last = residentOf(pid);
    int stillFor = 0;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QTest::qWait(250);
        const Resident now = residentOf(pid);
        stillFor = now.rss > 0 && std::abs(now.rss - last.rss) <= kSettledKiB ? stillFor + 1 : 0;
        last = now;
        if (stillFor == 8)
            return last;
    }
    return std::nullopt;
}

// A real X server and a temporary home, for each road.
class ShellRoadsBenchmark : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xvfb.isRunning());
        ASSERT_TRUE(xvfb.keepAlive());
    }

    // The home of a user who finished the Welcome window, with a Chromium of two profiles.
    void onboardWithTwoChromiumProfiles()
    {
        test::writeChromiumProfiles(home);
        test::storeFinishedOnboarding({});
    }

    test::Xvfb xvfb;
    test::TempHome home{test::TempHome::SystemFolders::seen};
};

TEST_F(ShellRoadsBenchmark, ColdStartBesideABareQtWindow)
{
    onboardWithTwoChromiumProfiles();
    test::WindowMaps maps(xvfb.display());

    // From the start of `program` until the server maps its window named `window`; the program and
    // all it started are ended after. Without a session bus, the first program that asks for one
    // waits for D-Bus to launch one.
    const auto timeToWindow = [&](const QString& program, const QStringList& arguments, const test::TempHome& in,
                                  const QString& window, bool withBus) -> std::optional<double> {
        QTemporaryDir runtime;
        QProcess process;
        QProcessEnvironment environment = xvfb.sessionEnvironment(in.path(), runtime.path());
        in.applyTo(environment);
        if (!withBus)
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        process.setProcessEnvironment(environment);
        maps.forgetEarlier();
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        const auto mapped = maps.waitForMap(window, clock, 20000);
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
        endProcessesOfHome(in.path());
        return mapped ? std::optional(mapped->atMs) : std::nullopt;
    };

    for (const bool withBus : {true, false}) {
        PairedRatios picker, welcome;
        for (int round = 0; round <= test::benchPairs(); ++round) {
            const auto bare = timeToWindow(QStringLiteral(TAVRO_BARE_WINDOW), {}, home, kBareName, withBus);
            const auto cold = timeToWindow(QStringLiteral(TAVRO_EXECUTABLE),
                {QStringLiteral("https://example.com/%1").arg(round)}, home, kPickerName, withBus);
            const test::TempHome firstHome(test::TempHome::SystemFolders::seen);
            const auto first = timeToWindow(QStringLiteral(TAVRO_EXECUTABLE), {}, firstHome, kWelcomeName, withBus);
            ASSERT_TRUE(bare && cold && first) << "a window was not mapped in round " << round;
            if (round == 0) // the first round fills the file caches
                continue;
            picker.add(*cold, *bare);
            welcome.add(*first, *bare);
        }
        const std::string session = withBus ? "with a session bus" : "without a session bus";
        picker.print("cold `tavro URL` to picker mapped / bare Qt window start to mapped, " + session, "ms", 1.5);
        welcome.print("first start to Welcome mapped / bare Qt window start to mapped, " + session, "ms", 1.5);
    }
}

TEST_F(ShellRoadsBenchmark, KeyToRequestBesideTheRawExchange)
{
    test::RequestRecorder server;
    const QString bundle = test::writeChromiumBundle(home.path(), xvfb.display());
    const QString dataDir = home.filePath(QStringLiteral("Library/Application Support/Chromium"));
    test::storeFinishedOnboarding({test::chromiumPersonOne()});
    // The profile list as Chromium keeps it, so that the scans at launch keep the stored profile.
    home.writeFile("Library/Application Support/Chromium/Local State",
        R"({"profile":{"info_cache":{"Default":{"name":"Person 1"}},"profiles_order":["Default"]}})");
    QDir().mkpath(home.filePath(QStringLiteral("Library/Application Support/Chromium/Default")));

    // A Chromium the user started, outside Tavro.
    const qint64 browser = test::startChromiumByHand(home.path(), xvfb.display(), server.url(QStringLiteral("/start")));
    ASSERT_NE(browser, 0);
    ASSERT_TRUE(server.waitFor(QStringLiteral("/start"), 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::holdsProfile(dataDir, browser); }, 20000));
    const QString socket = *ChromiumSingleton::socketPath(dataDir);

    QTemporaryDir runtime;
    QProcessEnvironment environment = xvfb.sessionEnvironment(home.path(), runtime.path());
    home.applyTo(environment);
    QProcess tavro;
    tavro.setProcessEnvironment(environment);
    tavro.start(QStringLiteral(TAVRO_EXECUTABLE), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::tavroListening(runtime.path()); }, 30000));
    test::WindowMaps maps(xvfb.display());

    const auto seen = [&](const QString& path) { return [&server, path] { return server.paths().contains(path); }; };
    // Each hand-over finds a browser that has finished with the previous page, as when a user
    // clicks links one at a time.
    const int settleMs = 500;
    PairedRatios keys;
    for (int round = 0; round <= test::benchPairs(); ++round) {
        const QString keyPath = QStringLiteral("/key%1").arg(round);
        QProcess link;
        link.setProcessEnvironment(environment);
        maps.forgetEarlier();
        QElapsedTimer clock;
        clock.start();
        link.start(QStringLiteral(TAVRO_EXECUTABLE), {server.url(keyPath)});
        const auto picker = maps.waitForMap(kPickerName, clock, 20000);
        ASSERT_TRUE(picker) << "no picker was mapped in round " << round;
        ASSERT_TRUE(link.state() == QProcess::NotRunning || link.waitForFinished(5000));
        maps.focus(picker->window);
        QTest::qWait(settleMs);

        // From the moment the key goes to the X server until the browser asks for the page.
        clock.restart();
        ASSERT_TRUE(maps.pressKey('1'));
        ASSERT_TRUE(waitUntil(seen(keyPath), 20000)) << "the key did not reach the browser in round " << round;
        const double keyToRequest = milliseconds(clock);
        ASSERT_TRUE(maps.waitForUnmap(picker->window, 5000));

        QTest::qWait(settleMs);
        const QString rawPath = QStringLiteral("/raw%1").arg(round);
        clock.restart();
        EXPECT_EQ(ChromiumSingleton::deliver({bundle + QStringLiteral("/Contents/MacOS/Chromium"),
                                                 QStringLiteral("--profile-directory=Default"), server.url(rawPath)},
                      {}, socket),
            ChromiumSingleton::Outcome::delivered);
        ASSERT_TRUE(waitUntil(seen(rawPath), 20000));
        const double exchange = milliseconds(clock);
        if (round > 0) // the first choice warms the caches
            keys.add(keyToRequest, exchange);
    }
    tavro.terminate();
    tavro.waitForFinished(5000);
    endProcessesOfHome(home.path());
    test::killProcessesMentioning(home.path());

    keys.print("key \"1\" sent to browser's request / raw singleton exchange to request", "ms", 1.2);
}

TEST_F(ShellRoadsBenchmark, IdleMemoryBesideABareQtWindow)
{
    onboardWithTwoChromiumProfiles();
    QTemporaryDir runtime;
    QProcessEnvironment environment = xvfb.sessionEnvironment(home.path(), runtime.path());
    home.applyTo(environment);
    // No desktop session: the icon docks the X11 way, in the tray host started here.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QProcess tray;
    tray.setProcessEnvironment(environment);
    tray.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--widthtype", "request"});
    ASSERT_TRUE(tray.waitForStarted()) << "trayer is not installed";
    // An empty tray is 2 pixels wide.
    const auto trayWidth = [&] {
        QByteArray output;
        xvfb.run(QStringLiteral("xdotool"),
            {"search", "--onlyvisible", "--class", "trayer", "getwindowgeometry", "--shell"}, &output);
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("WIDTH="))
                return line.mid(6).toInt();
        }
        return 0;
    };

    const auto waiting = [&](const QString& program, const std::function<bool()>& shown) -> std::optional<Resident> {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {});
        std::optional<Resident> kept;
        if (process.waitForStarted() && QTest::qWaitFor(shown, 20000))
            kept = settledResident(process.processId());
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
        return kept;
    };
    // A program that a build has just written stays dirty in the page cache until the system writes
    // it out, and where it is mapped it counts as the process's own private dirty memory.
    ::sync();
    PairedRatios resident, proportional, privateDirty;
    for (int round = 0; round < test::benchPairs(); ++round) {
        const auto bare
            = waiting(QStringLiteral(TAVRO_BARE_WINDOW), [&] { return !xvfb.waitForWindow(kBareName, 100).isEmpty(); });
        const auto tavro = waiting(QStringLiteral(TAVRO_EXECUTABLE), [&] { return trayWidth() >= 16; });
        ASSERT_TRUE(bare) << "the bare window did not settle";
        ASSERT_TRUE(tavro) << "Tavro did not dock or settle";
        resident.add(tavro->rss, bare->rss);
        proportional.add(tavro->pss, bare->pss);
        privateDirty.add(tavro->privateDirty, bare->privateDirty);
    }
    tray.terminate();
    tray.waitForFinished(5000);
    std::cout << "[bench] idle, proportional share: ratio " << proportional.medianRatio() << ", private dirty: ratio "
              << privateDirty.medianRatio() << std::endl;
    resident.print("Tavro waiting with its icon in the tray / bare Qt window showing, resident", "KiB", 1.3);
}

} // namespace
