// Prints how long a link takes to reach a running Chromium, each road timed from its start until the
// browser asks for the page: a delivery through its singleton socket (connect, send the command
// line, read the reply, the browser opens the tab), beside Chromium's own road for the same job (a
// whole second browser process started with the link, which finds the first one and hands it over);
// and a whole open() for a browser the user started by hand, beside the raw socket exchange, both
// until the browser asks for the page. Not timed assertions; the numbers are for reading.

#include "Tavro/Launch/BrowserLaunchService.h"
#include "Tavro/Launch/ChromiumSingleton.h"
#include "Tavro/Platform/Workspace.h"
#include "Tavro/Simulation/WorkspaceHost.h"
#include "tests/Launch/LaunchTestSupport.h"
#include "tests/Launch/RealChromium.h"
#include "tests/Support/BenchFigures.h"
#include "tests/Support/Median.h"
#include "tests/Support/Xvfb.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <iostream>

using namespace tavro;
using test::median;
using test::milliseconds;
using test::waitUntil;

namespace {

// Chromium's bundle in a temporary HOME, its display, and a local server that records requests.
class ChromiumDeliveryBench : public ::testing::Test
{
protected:
    ~ChromiumDeliveryBench() override { test::killProcessesMentioning(home.path()); }

    test::Xvfb xvfb;
    test::TempHome home;
    test::RequestRecorder server;
    const QString bundle = test::writeChromiumBundle(home.path(), xvfb.display());
    const QString executable = bundle + QStringLiteral("/Contents/MacOS/Chromium");
    const BrowserDestination d = test::destination(
        "org.chromium.Chromium", "Chromium", LaunchStrategy::chromiumProfileDirectory(QStringLiteral("Default")));
    const QString dataDir = home.filePath(QStringLiteral("Library/Application Support/Chromium"));

    // Whether the browser asks for `path` within `timeoutMs`, seen as the request arrives.
    bool requested(const QString& path, int timeoutMs)
    {
        return waitUntil([&] { return server.paths().contains(path); }, timeoutMs);
    }
};

} // namespace

TEST_F(ChromiumDeliveryBench, SocketDeliveryBesideASecondBrowserProcess)
{
    ASSERT_TRUE(xvfb.isRunning());

    ASSERT_TRUE(QCoro::waitFor(BrowserLaunchService::open(QUrl(server.url(QStringLiteral("/start"))), d, false)));
    ASSERT_TRUE(server.waitFor(QStringLiteral("/start"), 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ChromiumSingleton::socketPath(dataDir).has_value(); }, 20000));
    const QString socket = *ChromiumSingleton::socketPath(dataDir);

    // Each hand-over is measured against a browser that has finished with the previous page, as
    // when a user clicks links one at a time.
    const int settleMs = 500;
    QList<double> deliveries;
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(settleMs);
        const QString path = QStringLiteral("/delivered%1").arg(i);
        QElapsedTimer timer;
        timer.start();
        const auto outcome = ChromiumSingleton::deliver(
            {executable, QStringLiteral("--profile-directory=Default"), server.url(path)}, {}, socket);
        EXPECT_EQ(outcome, ChromiumSingleton::Outcome::delivered);
        ASSERT_TRUE(requested(path, 20000));
        deliveries.append(milliseconds(timer));
    }

    QList<double> secondProcesses;
    for (int i = 0; i < 2; ++i) {
        QTest::qWait(settleMs);
        const QString path = QStringLiteral("/second%1").arg(i);
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(executable, {QStringLiteral("--profile-directory=Default"), server.url(path)});
        ASSERT_TRUE(requested(path, 60000));
        secondProcesses.append(milliseconds(timer));
        // It may have ended while the event loop waited for the request.
        EXPECT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(60000));
    }

    for (double d : deliveries)
        std::cout << "[bench] delivery " << d << " ms\n";
    const double delivery = median(deliveries);
    const double second = median(secondProcesses);
    std::cout << "[bench] singleton delivery until the browser asks for the page, median of " << deliveries.size()
              << ": " << delivery << " ms\n"
              << "[bench] second browser process started until the browser asks for the page, median of "
              << secondProcesses.size() << ": " << second << " ms" << std::endl;
}

TEST_F(ChromiumDeliveryBench, OpenForABrowserStartedByHandBesideTheRawExchange)
{
    ASSERT_TRUE(xvfb.isRunning());

    const qint64 browser = test::startChromiumByHand(home.path(), xvfb.display(), server.url(QStringLiteral("/start")));
    ASSERT_NE(browser, 0);
    ASSERT_TRUE(server.waitFor(QStringLiteral("/start"), 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::holdsProfile(dataDir, browser); }, 20000));
    const QString socket = *ChromiumSingleton::socketPath(dataDir);

    const int settleMs = 500;
    QList<double> opens;
    QList<double> exchanges;
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(settleMs);
        const QString openPath = QStringLiteral("/open%1").arg(i);
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(QCoro::waitFor(BrowserLaunchService::open(QUrl(server.url(openPath)), d, false)));
        ASSERT_TRUE(requested(openPath, 20000));
        opens.append(milliseconds(timer));

        QTest::qWait(settleMs);
        const QString rawPath = QStringLiteral("/raw%1").arg(i);
        timer.restart();
        EXPECT_EQ(ChromiumSingleton::deliver(
                      {executable, QStringLiteral("--profile-directory=Default"), server.url(rawPath)}, {}, socket),
            ChromiumSingleton::Outcome::delivered);
        ASSERT_TRUE(requested(rawPath, 20000));
        exchanges.append(milliseconds(timer));
    }
    EXPECT_TRUE(WorkspaceHost::launches().isEmpty());
    EXPECT_EQ(test::browserProcesses(home.path()), QList<qint64>{browser});

    std::cout << "[bench] open() for a browser started by hand until it asks for the page, median of " << opens.size()
              << ": " << median(opens) << " ms\n"
              << "[bench] raw socket exchange until the browser asks for the page, median of " << exchanges.size()
              << ": " << median(exchanges) << " ms" << std::endl;
}
