// Runs several real `tavro` processes against one home: only one of them stays and shows the link
// the other handed to it, the values of Qt's own options never reach a picker, and a lock file left
// beside the settings by a crash holds back neither the first picker nor a hand-over. Then what a
// careless local program does to the link socket: a sender that gives up, more connections than
// open files, a burst of links.
// A picker counts as shown when the process logs "picker shown" (the picker's debug category).

#include "Tavro/HandOver/LinkForwarding.h"
#include "Tavro/HandOver/LinkIntake.h"
#include "Tavro/Platform/UserDefaults.h"
#include "Tavro/Starting/FileDescriptor.h"
#include "tests/Shell/ShellHomes.h"
#include "tests/Support/AccessibilityBus.h"
#include "tests/Support/Listening.h"
#include "tests/Support/TempHome.h"
#include "tests/Support/Xvfb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <vector>

using namespace tavro;

namespace {

using namespace std::chrono_literals;

// What a person still calls "at once".
constexpr std::chrono::milliseconds kPromptly = 1s;
// By then a Tavro has stored its first scan, many times over.
constexpr std::chrono::milliseconds kStoreWritten = 3s;

class Tavro
{
public:
    // The application itself by default: `tavro` would start one for links apart from the test.
    // `inChild` runs in the new process before the program does.
    Tavro(const QProcessEnvironment& environment, const QStringList& arguments,
        const QString& program = QStringLiteral(TAVRO_APPLICATION), const std::function<void()>& inChild = {})
    {
        m_process.setProcessEnvironment(environment);
        if (inChild)
            m_process.setChildProcessModifier(inChild);
        m_process.start(program, arguments);
    }
    ~Tavro()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    pid_t pid() const { return pid_t(m_process.processId()); }
    // -1 while running or after a crash.
    int exitCode() const
    {
        return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
            ? m_process.exitCode()
            : -1;
    }
    qsizetype pickersShown()
    {
        m_standardError += m_process.readAllStandardError();
        return m_standardError.count("picker shown");
    }
    QByteArray standardError()
    {
        pickersShown();
        return m_standardError;
    }

private:
    QProcess m_process;
    QByteArray m_standardError;
};

// The sockets open in `pid`.
qsizetype openSockets(pid_t pid)
{
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    qsizetype sockets = 0;
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(fd)).symLinkTarget().contains(QLatin1String("socket:[")))
            ++sockets;
    }
    return sockets;
}

// The anonymous memory that `pid` holds (RssAnon), in KiB; 0 when it cannot be read.
qulonglong anonymousMemoryKiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).simplified().split(' ').first().toULongLong();
    }
    return 0;
}

// Whether every thread of `pid` is stopped.
bool isStopped(pid_t pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + task + QStringLiteral("/stat"));
        // The state follows the name, which is in parentheses.
        if (!stat.open(QIODevice::ReadOnly) || !stat.readAll().split(')').last().startsWith(" T"))
            return false;
    }
    return true;
}

// The soft limit of open files of `pid`; 0 when it cannot be read.
qulonglong openFileLimit(pid_t pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : limits.readAll().split('\n')) {
        if (line.startsWith("Max open files"))
            return line.mid(int(qstrlen("Max open files"))).simplified().split(' ').first().toULongLong();
    }
    return 0;
}

class TavroStartUpTest : public ::testing::Test
{
protected:
    TavroStartUpTest()
    {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert("HOME", home.path());
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_LOGGING_RULES", "tavro.picker.debug=true");
    }

    std::unique_ptr<Tavro> start(const QStringList& arguments)
    {
        return std::make_unique<Tavro>(environment, arguments);
    }

    // Runs a `tavro` that hands its arguments to the running one and ends.
    int handOver(const QStringList& arguments)
    {
        Tavro client(environment, arguments, QStringLiteral(TAVRO_EXECUTABLE));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !client.isRunning(); }, 10000)) << "the hand-over did not end";
        return client.exitCode();
    }

    bool listening() const
    {
        return QTest::qWaitFor([&] { return test::tavroListening(runtime.path()); }, 10000);
    }

    // This home's link socket in the test's runtime folder.
    QString socketPath() const { return runtime.filePath(QFileInfo(LinkForwarding::defaultSocketPath()).fileName()); }

    test::TempHome home;
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(TavroStartUpTest, TwoStartedAtOnceLeaveOneRunningThatShowsTheLinkHandedToIt)
{
    test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.isRunning());
    environment = xvfb.sessionEnvironment(home.path(), runtime.path());
    environment.insert("QT_LOGGING_RULES", "tavro.picker.debug=true");
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        auto one = start({"https://one.test/"});
        auto two = start({"https://two.test/"});
        // One of them hands its link to the other and ends.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !one->isRunning() || !two->isRunning(); }, 10000)) << "both still run";
        Tavro& survivor = one->isRunning() ? *one : *two;
        Tavro& client = one->isRunning() ? *two : *one;
        EXPECT_EQ(client.exitCode(), 0) << client.standardError().toStdString();
        // It came after the survivor's own link, whose picker it replaced or took the place of.
        const QString handedOver = &client == one.get() ? QStringLiteral("one") : QStringLiteral("two");
        EXPECT_FALSE(xvfb.waitForWindow("Choose where to open " + handedOver + "\\.test", 10000).isEmpty())
            << survivor.standardError().toStdString();
        EXPECT_TRUE(survivor.isRunning()) << survivor.standardError().toStdString();
        EXPECT_EQ(client.pickersShown(), 0);
    }
}

TEST_F(TavroStartUpTest, ValuesOfQtOptionsAreNeverLinks)
{
    // Options Qt consumes itself (-platform) and ones it leaves to a platform not in use
    // (-display, -name), on the starting road and on the hand-over road alike: none of their
    // values is a link, so neither process shows a picker until a real link comes.
    auto running = start({"-platform", "offscreen", "-session", "1a2b3c", "-style", "fusion"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::tavroListening(runtime.path()); }, 10000));
    EXPECT_EQ(handOver({"-session", "4d5e6f", "--display", ":7", "-name", "tavro"}), 0);
    EXPECT_EQ(handOver({"https://link.test/"}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->pickersShown() >= 1; }, 10000));
    EXPECT_EQ(running->pickersShown(), 1) << running->standardError().toStdString();
}

TEST_F(TavroStartUpTest, AnEmptyLockBesideTheSettingsHoldsBackNeitherThePickerNorAHandOver)
{
    // An installed Chromium with one profile: the first scan stores it, so the settings are
    // written soon after start-up.
    home.writeFile("Applications/Chromium.app/Contents/Info.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>CFBundleIdentifier</key><string>org.chromium.Chromium</string>"
        "<key>CFBundleExecutable</key><string>Chromium</string>"
        "<key>CFBundleName</key><string>Chromium</string></dict></plist>\n");
    home.writeFile("Library/Application Support/Chromium/Local State",
        R"({"profile":{"info_cache":{"Default":{"name":"Person 1"}},"profiles_order":["Default"]}})");
    // What a Tavro killed between creating the settings' lock and writing its owner leaves, at
    // the settings file and at the settings file of earlier versions.
    home.writeFile(QDir(home.path()).relativeFilePath(UserDefaults::standardPath()) + ".lock", {});
    home.writeFile("Library/Preferences/com.vaskhaldor.Tavro.ini.lock", {});

    auto running = start({"https://one.test/"});
    QElapsedTimer sinceListening;
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::tavroListening(runtime.path()); }, 10000));
    sinceListening.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->pickersShown() >= 1; }, 10000))
        << running->standardError().toStdString();
    EXPECT_LT(sinceListening.elapsed(), kPromptly.count());

    // Soon after, the running Tavro stores the scan. Links handed to it over that time are taken,
    // each sender is told so at once, and each link's picker follows as promptly.
    while (sinceListening.elapsed() < kStoreWritten.count()) {
        const int shown = running->pickersShown();
        QElapsedTimer handOverTime;
        handOverTime.start();
        ASSERT_EQ(handOver({"https://two.test/"}), 0);
        EXPECT_LT(handOverTime.elapsed(), kPromptly.count());
        EXPECT_TRUE(QTest::qWaitFor([&] { return running->pickersShown() > shown; }, kPromptly.count()))
            << "the handed-over link's picker came late";
    }
}

// A session bus that hangs as Tavro starts (stopped here) holds back neither the picker of the link
// Tavro starts with nor the next link's: Tavro starts without its accessibility bridge, and says so.
TEST_F(TavroStartUpTest, AHangingSessionBusHoldsBackNoPicker)
{
    test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.isRunning());
    test::AccessibilityBus bus(xvfb.display());
    ASSERT_TRUE(bus.isRunning());
    environment = bus.environment(xvfb.sessionEnvironment(home.path(), runtime.path()));
    environment.insert("QT_LOGGING_RULES", "tavro.picker.debug=true");
    const auto busProcess = pid_t(bus.sessionBusProcessId());
    ::kill(busProcess, SIGSTOP);
    const auto resume = qScopeGuard([&] { ::kill(busProcess, SIGCONT); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return isStopped(busProcess); }, 10000));

    auto running = start({"https://first.test/"});
    ASSERT_TRUE(listening()) << running->standardError().toStdString();
    QElapsedTimer sinceListening;
    sinceListening.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->pickersShown() >= 1; }, 10000))
        << running->standardError().toStdString();
    EXPECT_LT(sinceListening.elapsed(), kPromptly.count());
    EXPECT_EQ(handOver({"https://second.test/"}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return running->pickersShown() >= 2; }, kPromptly.count()));
    EXPECT_TRUE(running->standardError().contains("without its accessibility bridge"))
        << running->standardError().toStdString();
}

// Ctrl+C in the terminal Tavro holds, `kill`, the terminal closing: each ends Tavro as "Quit Tavro"
// does, its socket gone with it, the link still in line kept for the next start, and the next
// link starts a new Tavro that shows it.
class TavroSignalTest : public TavroStartUpTest, public ::testing::WithParamInterface<int>
{ };

TEST_P(TavroSignalTest, EndsTavroAsQuitDoesAndTheNextLinkStartsANewOne)
{
    auto running = start({"https://kept.test/"});
    ASSERT_TRUE(listening()) << running->standardError().toStdString();
    ::kill(running->pid(), GetParam());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !running->isRunning(); }, 5000));
    EXPECT_EQ(running->exitCode(), 0) << running->standardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
    QFile kept(home.filePath("Library/Preferences/com.vaskhaldor.Tavro.links.json"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), R"({"links":["https://kept.test/"]})");

    EXPECT_EQ(handOver({"https://after-signal.test/"}), 0);
    EXPECT_TRUE(listening());
    const qint64 next = test::listeningTavro(runtime.path());
    ASSERT_NE(next, 0);
    ::kill(pid_t(next), SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !test::tavroListening(runtime.path()); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Signals, TavroSignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
    [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// The processor time, in clock ticks, that the thread named `name` of `pid` has used; -1 where
// there is no such thread.
long threadTicks(pid_t pid, const QByteArray& name)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
        QFile stat(tasks + QLatin1Char('/') + task + QStringLiteral("/stat"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name || !stat.open(QIODevice::ReadOnly))
            continue;
        // After the name in parentheses: the state, then user and system time as the 12th and 13th.
        const QList<QByteArray> fields = stat.readAll().split(')').last().simplified().split(' ');
        return fields.size() > 12 ? fields.at(11).toLong() + fields.at(12).toLong() : -1;
    }
    return -1;
}

// Each process-wide queue busy as Tavro is asked to end: the picture queue painting a browser's
// icon, a drawing of 16,000 paths (1 MB), for the picker of the link Tavro started with; the scan
// reading a browser's 2,000 profiles. Tavro ends as asked, with no fault, once it has stopped the
// queue.
struct BusyQueueCase
{
    const char* name;
    QByteArray thread;
    std::function<void(const test::TempHome&)> prepare;
};

void PrintTo(const BusyQueueCase& row, std::ostream* out)
{
    *out << row.name;
}

class TavroBusyQueueTest : public TavroStartUpTest, public ::testing::WithParamInterface<BusyQueueCase>
{ };

TEST_P(TavroBusyQueueTest, EndsAsAskedWhileTheQueueWorks)
{
    test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.isRunning());
    environment = xvfb.sessionEnvironment(home.path(), runtime.path());
    environment.insert("QT_LOGGING_RULES", "tavro.async.debug=true");
    test::storeFinishedOnboarding({test::chromiumPersonOne()});
    GetParam().prepare(home);
    // A thread still working as the process ends does not fail every time.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto running = start({"https://busy.test/"});
        // The queue is made for its first work, which begins at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return threadTicks(running->pid(), GetParam().thread) >= 0; }, 20000))
            << running->standardError().toStdString();
        ::kill(running->pid(), SIGTERM);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !running->isRunning(); }, 20000))
            << "still running; " << running->standardError().toStdString();
        const QByteArray log = running->standardError();
        EXPECT_EQ(running->exitCode(), 0) << log.toStdString();
        EXPECT_TRUE(log.contains("Stopped " + GetParam().thread)) << log.toStdString();
        EXPECT_FALSE(log.contains("ERROR")) << log.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Queues, TavroBusyQueueTest,
    ::testing::Values(
        BusyQueueCase{"PaintingAnIcon", "tavro.icons",
            [](const test::TempHome& home) {
                home.writeFile("Applications/Chromium.app/Contents/Info.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>CFBundleIdentifier</key><string>org.chromium.Chromium</string>"
                    "<key>CFBundleExecutable</key><string>Chromium</string>"
                    "<key>CFBundleIconFile</key><string>app.svg</string>"
                    "<key>CFBundleName</key><string>Chromium</string></dict></plist>\n");
                QByteArray drawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1024 1024\">\n";
                for (int i = 0; i < 16000; ++i) {
                    drawing += QStringLiteral("<path d=\"M%1 %2c40 -30 80 30 120 0s40 90 0 120z\" opacity=\".5\"/>\n")
                                   .arg((i * 37) % 1000)
                                   .arg((i * 91) % 1000)
                                   .toUtf8();
                }
                home.writeFile("Applications/Chromium.app/Contents/Resources/app.svg", drawing + "</svg>\n");
            }},
        BusyQueueCase{"Scanning", "tavro.discovery",
            [](const test::TempHome& home) { test::writeChromiumProfiles(home, 2000); }}),
    [](const ::testing::TestParamInfo<BusyQueueCase>& info) { return std::string(info.param.name); });

// A Tavro that did not answer in time (stopped here, as a debugger or a frozen session stops it)
// does not show a link once it goes on: its sender was told the link was not taken.
TEST_F(TavroStartUpTest, ALinkWhoseSenderGaveUpIsNotShown)
{
    auto running = start({});
    ASSERT_TRUE(listening());
    ::kill(running->pid(), SIGSTOP);
    auto resume = qScopeGuard([&] { ::kill(running->pid(), SIGCONT); });
    // A thread stops once it leaves the kernel; one that waits on the disk lets the others run on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return isStopped(running->pid()); }, 10000));
    Tavro gaveUp(environment, {"https://gave-up.test/"}, QStringLiteral(TAVRO_EXECUTABLE));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gaveUp.isRunning(); }, 10000));
    EXPECT_EQ(gaveUp.exitCode(), 1);
    EXPECT_TRUE(gaveUp.standardError().contains("did not take the links")) << gaveUp.standardError().toStdString();
    // What to do about it: end the Tavro that holds the home's lock.
    EXPECT_TRUE(gaveUp.standardError().contains(
        "the Tavro holding the lock " + home.filePath("Library/Preferences/com.vaskhaldor.Tavro.lock").toUtf8()))
        << gaveUp.standardError().toStdString();
    resume.dismiss();
    ::kill(running->pid(), SIGCONT);

    // Links are taken in turn: once the next one's picker is up, the first had its chance.
    EXPECT_EQ(handOver({"https://later.test/"}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->pickersShown() >= 1; }, 10000));
    EXPECT_EQ(running->pickersShown(), 1) << running->standardError().toStdString();
}

// Started with few descriptors to spare, as a desktop session starts programs, and held by more
// idle connections than that: Tavro serves a share of them that leaves it descriptors of its own,
// keeps its socket, and takes and shows the next link once they go. With a higher hard limit it
// raises its own to that.
TEST_F(TavroStartUpTest, MoreConnectionsThanOpenFilesLeaveTheSocketWorking)
{
    constexpr rlim_t kFewFiles = 64;
    for (const rlim_t hardLimit : {kFewFiles, rlim_t(4096)}) {
        SCOPED_TRACE(hardLimit);
        Tavro running(environment, {}, QStringLiteral(TAVRO_APPLICATION), [hardLimit] {
            const rlimit limit{kFewFiles, hardLimit};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        });
        ASSERT_TRUE(listening()) << running.standardError().toStdString();
        EXPECT_EQ(openFileLimit(running.pid()), hardLimit);

        std::vector<FileDescriptor> idle;
        const QByteArray path = QFile::encodeName(socketPath());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), path.size());
        for (rlim_t i = 0; i < 3 * kFewFiles; ++i) {
            FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
            if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
                idle.push_back(std::move(fd));
        }
        // Tavro took all it serves at a time, besides its listening socket: the latest of them, each in
        // the place of an older one that said nothing, and one less where the test's own look at the
        // socket was among them and has gone since.
        const qsizetype served
            = qsizetype(qMin<rlim_t>(hardLimit / LinkIntake::kOpenFilesPerRequest, LinkIntake::kMaximumOpenRequests));
        EXPECT_TRUE(QTest::qWaitFor([&] { return openSockets(running.pid()) >= served; }, 5000))
            << openSockets(running.pid());
        idle.clear();

        EXPECT_EQ(handOver({"https://next.test/"}), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return running.pickersShown() >= 1; }, kPromptly.count()))
            << running.standardError().toStdString();
    }
}

// Many senders at once, each with one link, as a script gone wrong sends them: every link told
// "taken" gets its picker, in the order it came (shown, or kept in line when the burst ends), the
// others are told they were not taken, and a link sent after the burst, which takes the place of
// the picker on the screen, has its picker there at once.
TEST_F(TavroStartUpTest, ABurstOfLinksLeavesTavroPromptForTheNext)
{
    constexpr int kSenders = 8;
    constexpr int kLinksEach = 400;
    // Far less than a picker for each link would leave: some 50 MiB.
    constexpr qulonglong kBurstMemoryKiB = 20 * 1024;
    test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.isRunning());
    QProcessEnvironment session = xvfb.sessionEnvironment(home.path(), runtime.path());
    session.insert("QT_LOGGING_RULES", "tavro.picker.debug=true");
    Tavro running(session, {});
    ASSERT_TRUE(listening()) << running.standardError().toStdString();
    const qulonglong memoryBefore = anonymousMemoryKiB(running.pid());

    std::atomic<int> answered = 0;
    std::atomic<int> done = 0;
    // Each sender's links told "taken", in the order it sent them.
    std::vector<QStringList> takenOf(kSenders);
    std::vector<std::thread> senders;
    for (int sender = 0; sender < kSenders; ++sender) {
        senders.emplace_back([&, sender, path = socketPath()] {
            for (int i = 0; i < kLinksEach; ++i) {
                const QUrl link(QStringLiteral("https://burst.test/%1/%2").arg(sender).arg(i));
                const auto taken = LinkForwarding::forward({link}, path);
                answered += taken ? 1 : 0;
                if (taken && *taken == 1)
                    takenOf[sender].append(link.toString());
            }
            ++done;
        });
    }
    // Waiting with the event loop running reads what Tavro writes, which it would otherwise wait for.
    const bool burstEnded = QTest::qWaitFor([&] { return done == kSenders; }, 120000);
    for (std::thread& sender : senders)
        sender.join();
    ASSERT_TRUE(burstEnded);
    QElapsedTimer sinceBurst;
    sinceBurst.start();
    EXPECT_EQ(answered, kSenders * kLinksEach);

    EXPECT_EQ(handOver({"https://after.test/"}), 0);
    EXPECT_FALSE(xvfb.waitForWindow("after\\.test", int(kPromptly.count() - sinceBurst.elapsed())).isEmpty())
        << "the picker of the link after the burst came " << sinceBurst.elapsed() << " ms after it; "
        << running.pickersShown() << " pickers shown";
    // The links in line: the one after the burst, then those that wait for their pickers. Every
    // other link taken had its picker shown.
    QStringList line;
    qsizetype taken = 0;
    for (const QStringList& links : takenOf)
        taken += links.size();
    const auto readLine = [&] {
        QFile kept(home.filePath("Library/Preferences/com.vaskhaldor.Tavro.links.json"));
        line.clear();
        if (kept.open(QIODevice::ReadOnly)) {
            for (const QJsonValue link : QJsonDocument::fromJson(kept.readAll()).object().value("links").toArray())
                line.append(link.toString());
        }
        return line.value(0) == "https://after.test/" && running.pickersShown() == taken - line.size() + 2;
    };
    EXPECT_TRUE(QTest::qWaitFor(readLine, 5000))
        << taken << " taken, " << line.size() << " in line, " << running.pickersShown() << " pickers shown";
    // Each waits among the links its sender was told were taken, in the order they were sent.
    std::vector<qsizetype> next(kSenders, 0);
    for (const QString& link : line.mid(1)) {
        const int sender = link.section(QLatin1Char('/'), 3, 3).toInt();
        ASSERT_TRUE(sender >= 0 && sender < kSenders) << link.toStdString();
        next[sender] = takenOf[sender].indexOf(link, next[sender]) + 1;
        EXPECT_GT(next[sender], 0) << link.toStdString() << " waits out of its sender's order, or was not taken";
    }
    // Far fewer pickers than links: a turn of Tavro's event loop takes every request that waits
    // and builds one picker. Each sender waits for Tavro to take its request before it sends the
    // next, so a turn takes at most one request of each.
    EXPECT_LT(running.pickersShown(), kSenders * kLinksEach / 4);
    // What the burst took is given back, but for what the allocator keeps at hand.
    EXPECT_LT(anonymousMemoryKiB(running.pid()), memoryBefore + kBurstMemoryKiB)
        << memoryBefore << " KiB before the burst";
}

} // namespace
