// How long a link clicked in another program takes to reach the picker when Tavro already runs, in
// a home that sees the desktop's folders: from the start of `tavro URL` until the X server maps the
// running Tavro's picker, each round beside a bare Qt program's start until the server maps its
// window. Prints the median ratio beside its aim; asserts nothing timed.

#include "Tavro/Model/AppSettings.h"
#include "Tavro/Model/SettingsStore.h"
#include "Tavro/Platform/UserDefaults.h"
#include "tests/Shell/ShellHomes.h"
#include "tests/Support/BenchFigures.h"
#include "tests/Support/Listening.h"
#include "tests/Support/TempHome.h"
#include "tests/Support/WindowMaps.h"
#include "tests/Support/Xvfb.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavro;

namespace {

constexpr xcb_keysym_t kEscape = 0xff1b;

TEST(LinkHandOverBenchmark, WarmLinkToPickerBesideABareQtWindowStart)
{
    test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.isRunning());
    ASSERT_TRUE(xvfb.keepAlive());
    test::TempHome home(test::TempHome::SystemFolders::seen);
    QTemporaryDir runtime;
    test::writeChromiumProfiles(home);
    test::storeFinishedOnboarding({});
    QProcessEnvironment environment = xvfb.sessionEnvironment(home.path(), runtime.path());
    home.applyTo(environment);

    QProcess tavro;
    tavro.setProcessEnvironment(environment);
    tavro.start(QStringLiteral(TAVRO_EXECUTABLE), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::tavroListening(runtime.path()); }, 30000));
    // The launch's scan has stored both profiles: the picker then shows the same flower every round.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const auto bytes = UserDefaults(UserDefaults::standardPath()).data(SettingsStore::kDefaultsKey);
            if (!bytes)
                return false;
            const auto stored = AppSettings::fromJsonBytes(*bytes);
            return stored && stored->destinations.size() >= 2;
        },
        30000));

    test::WindowMaps maps(xvfb.display());
    // From the start of `program` until the server maps its window named `window`.
    const auto timeToWindow = [&](QProcess& process, const QString& program, const QStringList& arguments,
                                  const QString& window) -> std::optional<test::WindowMaps::Map> {
        process.setProcessEnvironment(environment);
        maps.forgetEarlier();
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        return maps.waitForMap(window, clock, 20000);
    };

    test::PairedRatios links;
    for (int round = 0; round <= test::benchPairs(); ++round) {
        QProcess bareProcess;
        const auto bare
            = timeToWindow(bareProcess, QStringLiteral(TAVRO_BARE_WINDOW), {}, QStringLiteral("Bare window"));
        ASSERT_TRUE(bare) << "the bare window was not mapped in round " << round;
        bareProcess.terminate();
        ASSERT_TRUE(bareProcess.waitForFinished(5000));

        QProcess link;
        const auto picker = timeToWindow(link, QStringLiteral(TAVRO_EXECUTABLE),
            {QStringLiteral("https://example.com/%1").arg(round)}, QStringLiteral("Choose where to open"));
        ASSERT_TRUE(picker) << "no picker was mapped in round " << round;
        ASSERT_TRUE(link.waitForFinished(5000));
        EXPECT_EQ(link.exitCode(), 0);
        // Escape closes the picker before the next link.
        maps.focus(picker->window);
        ASSERT_TRUE(maps.pressKey(kEscape));
        ASSERT_TRUE(maps.waitForUnmap(picker->window, 5000)) << "Escape did not close the picker in round " << round;
        if (round > 0) // the first link warms the caches
            links.add(picker->atMs, bare->atMs);
    }
    tavro.terminate();
    ASSERT_TRUE(tavro.waitForFinished(5000));

    links.print("warm `tavro URL` to picker mapped / bare Qt window start to mapped", "ms", 0.25);
}

} // namespace
