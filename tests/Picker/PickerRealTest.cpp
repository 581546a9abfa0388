#include "tests/Support/Artifacts.h"
#include "tests/Support/Xvfb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRectF>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

using namespace tavro;

namespace {

// Reads the helper's report lines as they come.
class Helper
{
public:
    Helper(const QString& display, const QStringList& arguments, const QProcessEnvironment& overrides = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(overrides);
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        // Only read by a build under AddressSanitizer, whose leak check runs when the helper exits.
        env.insert("LSAN_OPTIONS", "suppressions=" TAVRO_LSAN_SUPPRESSIONS);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(TAVRO_PICKER_HELPER, arguments);
    }

    ~Helper()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    // The first line starting with `prefix`, waiting up to `timeoutMs`; empty when none came.
    QString waitFor(const QString& prefix, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (true) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                m_lines.append(line);
                if (line.startsWith(prefix))
                    return line;
            }
            const int left = timeoutMs - int(clock.elapsed());
            if (left <= 0 || (m_process.state() == QProcess::NotRunning && !m_process.canReadLine()))
                return {};
            m_process.waitForReadyRead(std::min(left, 200));
        }
    }

    QStringList lines() const { return m_lines; }
    // Whether a line starting with `prefix` came, waiting up to `timeoutMs` for one not read yet.
    bool saw(const QString& prefix, int timeoutMs = 10000)
    {
        const auto read = [&](const QString& line) { return line.startsWith(prefix); };
        return std::ranges::any_of(m_lines, read) || !waitFor(prefix, timeoutMs).isEmpty();
    }
    bool finished(int timeoutMs = 5000) { return m_process.waitForFinished(timeoutMs); }
    int exitCode() const { return m_process.exitCode(); }
    // Waits up to `timeoutMs` for `last`, the line the helper says as it ends, then for it to end well.
    void expectEndsWith(const QString& last, int timeoutMs = 10000)
    {
        EXPECT_EQ(waitFor(last.section(u' ', 0, 0), timeoutMs), last) << m_lines.join('\n').toStdString();
        EXPECT_TRUE(finished());
        EXPECT_EQ(exitCode(), 0);
    }

private:
    QProcess m_process;
    QStringList m_lines;
};

// One xdotool client for the whole check, fed commands on its standard input. The X server gives
// back the pointer a client moved when that client disconnects, and keys it left down stay stuck,
// so everything a check presses and moves goes through this one long-lived client.
class Xdo
{
public:
    explicit Xdo(const QString& display)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        m_process.setProcessEnvironment(env);
        m_process.start("xdotool", {"-"});
        m_process.waitForStarted(5000);
    }

    ~Xdo()
    {
        send("keyup shift");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    void send(const QString& command)
    {
        m_process.write(command.toUtf8() + '\n');
        m_process.waitForBytesWritten(2000);
    }

private:
    QProcess m_process;
};

} // namespace

// Each check runs on a bare X server and under a window manager, which places, focuses and lists
// windows as a desktop does.
enum class Desktop { bareX, openbox };

class PickerRealTest : public testing::TestWithParam<Desktop>
{
protected:
    static void TearDownTestSuite() { servers.clear(); }

    virtual Desktop desktop() const { return GetParam(); }

    void SetUp() override
    {
        auto& server = servers[desktop()];
        if (!server) {
            server = std::make_unique<test::Xvfb>(1440, 900);
            ASSERT_TRUE(server->keepAlive());
            if (desktop() == Desktop::openbox) {
                ASSERT_TRUE(server->startWindowManager()) << "openbox did not start";
            }
        }
        xvfb = server.get();
        ASSERT_TRUE(xvfb->isRunning()) << "Xvfb did not start";
    }

    static QString artifact(const QString& name)
    {
        const QString suffix = xvfb == servers[Desktop::openbox].get() ? QStringLiteral("-openbox") : QString();
        return test::artifact(name + suffix + QStringLiteral(".png"));
    }

    static int xdotool(const QStringList& arguments, QByteArray* output = nullptr)
    {
        return xvfb->run("xdotool", arguments, output);
    }

    // The picker window's frame as the X server has it.
    static QRect windowFrame()
    {
        QByteArray output;
        if (xdotool({"search", "--name", "Choose where to open", "getwindowgeometry", "--shell"}, &output) != 0)
            return {};
        QHash<QString, int> values;
        for (const QByteArray& line : output.split('\n')) {
            const auto parts = line.split('=');
            if (parts.size() == 2)
                values.insert(QString::fromLatin1(parts[0]), parts[1].toInt());
        }
        return {values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT")};
    }

    static QPoint pointer()
    {
        QByteArray output;
        xdotool({"getmouselocation", "--shell"}, &output);
        int x = -1, y = -1;
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("X="))
                x = line.mid(2).toInt();
            if (line.startsWith("Y="))
                y = line.mid(2).toInt();
        }
        return {x, y};
    }

    // Moves the pointer, pressing Shift first when asked, and waits until the server has done both
    // (one client runs its commands in order).
    static std::unique_ptr<Xdo> pointAt(QPoint at, bool shift = false)
    {
        auto xdo = std::make_unique<Xdo>(xvfb->display());
        if (shift)
            xdo->send("keydown shift");
        xdo->send(QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()));
        QElapsedTimer clock;
        clock.start();
        while (pointer() != at && clock.elapsed() < 5000)
            QThread::msleep(20);
        return xdo;
    }

    // The colour of the screen's pixel at `at`, as ImageMagick writes it ("#RRGGBB").
    static QByteArray pixel(QPoint at)
    {
        QByteArray output;
        xvfb->run("import",
            {"-window", "root", "-depth", "8", "-crop", QStringLiteral("1x1+%1+%2").arg(at.x()).arg(at.y()), "txt:-"},
            &output);
        const qsizetype hash = output.lastIndexOf('#');
        return hash < 0 ? QByteArray() : output.mid(hash, 7);
    }

    static bool pickerIsVisible()
    {
        return xdotool({"search", "--onlyvisible", "--name", "Choose where to open"}) == 0;
    }

    static void saveScreen(const QString& name)
    {
        EXPECT_EQ(xvfb->run("import", {"-window", "root", artifact(name)}), 0);
        expectScreenshot(artifact(name));
    }

    static void expectCentredOn(const QRect& frame, QPoint pointer)
    {
        EXPECT_EQ(frame.size(), QSize(604, 499));
        EXPECT_LE(std::abs(frame.x() + frame.width() / 2 - pointer.x()), 1);
        EXPECT_LE(std::abs(frame.y() + frame.height() / 2 - pointer.y()), 1);
    }

    static void expectScreenshot(const QString& path)
    {
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(image.size(), QSize(1440, 900));
    }

    static inline std::map<Desktop, std::unique_ptr<test::Xvfb>> servers;
    static inline test::Xvfb* xvfb = nullptr;
};

TEST_P(PickerRealTest, OneChoosesTheFirstPetalOfAPanelCentredOnThePointer)
{
    const auto xdo = pointAt({500, 420});
    ASSERT_EQ(pointer(), QPoint(500, 420));
    const QString shot = artifact("picker-light");
    Helper helper(xvfb->display(), {"--appearance", "light", "--screenshot", shot});
    EXPECT_EQ(helper.waitFor("pointer"), "pointer 500 420");
    const QString shown = helper.waitFor("shown");
    ASSERT_FALSE(shown.isEmpty()) << helper.lines().join('\n').toStdString();
    EXPECT_TRUE(shown.endsWith("private=0"));
    expectCentredOn(windowFrame(), {500, 420});
    expectScreenshot(shot);

    xdo->send("key 1");
    helper.expectEndsWith("chose Profile 1 private=0");
}

TEST_P(PickerRealTest, EscapeCancels)
{
    const auto xdo = pointAt({1000, 500});
    const QString shot = artifact("picker-dark");
    Helper helper(xvfb->display(), {"--appearance", "dark", "--screenshot", shot});
    ASSERT_FALSE(helper.waitFor("shown").isEmpty()) << helper.lines().join('\n').toStdString();
    expectCentredOn(windowFrame(), {1000, 500});
    expectScreenshot(shot);

    xdo->send("key Escape");
    helper.expectEndsWith("cancelled");
}

TEST_P(PickerRealTest, ShiftHeldWhenTheLinkArrivesMeansPrivate)
{
    const auto xdo = pointAt({600, 380}, true);
    const QString shot = artifact("picker-private");
    Helper helper(xvfb->display(), {"--appearance", "light", "--screenshot", shot});
    const QString shown = helper.waitFor("shown");
    ASSERT_FALSE(shown.isEmpty()) << helper.lines().join('\n').toStdString();
    EXPECT_TRUE(shown.endsWith("private=1")) << shown.toStdString();

    // With Shift still down the key reads "@" on this keyboard; the picker takes it as "2".
    xdo->send("key 2");
    helper.expectEndsWith("chose Profile 2 private=1");
}

TEST_P(PickerRealTest, TheShiftHeldForBypassIsIgnoredUntilPressedAgain)
{
    const auto xdo = pointAt({600, 380}, true);
    Helper helper(xvfb->display(), {"--bypass-is-private"});
    const QString shown = helper.waitFor("shown");
    ASSERT_FALSE(shown.isEmpty()) << helper.lines().join('\n').toStdString();
    EXPECT_TRUE(shown.endsWith("private=0")) << shown.toStdString();
    xdo->send("keyup shift");
    xdo->send("keydown shift");
    xdo->send("key 3");
    helper.expectEndsWith("chose Profile 3 private=1");
}

// The second picker's window names its states through the atoms the first one was given.
TEST_P(PickerRealTest, NoTaskbarOrPagerListsThePicker)
{
    const auto xdo = pointAt({700, 450});
    Helper helper(xvfb->display(), {"--links", "2"});
    for (int picker = 1; picker <= 2; ++picker) {
        SCOPED_TRACE(picker);
        ASSERT_FALSE(helper.waitFor("shown").isEmpty()) << helper.lines().join('\n').toStdString();
        const QString window = xvfb->waitForWindow("Choose where to open", 5000);
        ASSERT_FALSE(window.isEmpty());
        QByteArray states;
        ASSERT_EQ(xvfb->run("xprop", {"-id", window, "_NET_WM_STATE"}, &states), 0);
        EXPECT_TRUE(states.contains("_NET_WM_STATE_SKIP_TASKBAR")) << states.toStdString();
        EXPECT_TRUE(states.contains("_NET_WM_STATE_SKIP_PAGER")) << states.toStdString();
        xdo->send("key Escape");
        EXPECT_EQ(helper.waitFor("cancelled"), "cancelled");
    }
    EXPECT_TRUE(helper.finished());
}

// With no compositing manager, at twice the scale, the window is shaped to the flower at
// device pixels: the shape's edges step by one pixel where the petals, the hub and the key caps are
// round, not by the two of a shape worked out in points.
TEST_P(PickerRealTest, AtTwiceTheScaleTheShapeFollowsDevicePixels)
{
    const auto xdo = pointAt({720, 450});
    QProcessEnvironment scaled;
    scaled.insert("QT_SCALE_FACTOR", "2");
    Helper helper(xvfb->display(), {"--screenshot", artifact("picker-2x")}, scaled);
    ASSERT_FALSE(helper.waitFor("shown").isEmpty()) << helper.lines().join('\n').toStdString();
    const QString window = xvfb->waitForWindow("Choose where to open", 5000);
    ASSERT_FALSE(window.isEmpty());
    const QList<QRect> shape = xvfb->windowShape(window);
    ASSERT_GT(shape.size(), 10) << "the window is shaped to the flower";
    const auto odd = [](int value) { return value % 2 != 0; };
    EXPECT_TRUE(std::ranges::any_of(shape, [&](const QRect& r) {
        return odd(r.x()) || odd(r.y()) || odd(r.width()) || odd(r.height());
    })) << "every edge of the shape lies on an even pixel: it was worked out in points";
    xdo->send("key Escape");
    EXPECT_EQ(helper.waitFor("cancelled"), "cancelled");
}

INSTANTIATE_TEST_SUITE_P(Desktops, PickerRealTest, testing::Values(Desktop::bareX, Desktop::openbox),
    [](const testing::TestParamInfo<Desktop>& info) {
        return info.param == Desktop::openbox ? std::string("openbox") : std::string("bareX");
    });

// The user's press on another window or on the desktop cancels the picker within a second, and the
// next link's picker takes the keys.
TEST_P(PickerRealTest, AClickOnAnotherWindowOrTheDesktopCancels)
{
    const auto other = xvfb->startClient("xmessage", {"-geometry", "300x100+40+40", "another program"});
    ASSERT_FALSE(xvfb->waitForWindow("xmessage", 5000).isEmpty());

    const auto xdo = pointAt({900, 500});
    Helper helper(xvfb->display(), {"--links", "3"});
    ASSERT_FALSE(helper.waitFor("shown").isEmpty()) << helper.lines().join('\n').toStdString();
    xdo->send("mousemove 150 80");
    xdo->send("click 1");
    EXPECT_EQ(helper.waitFor("cancelled", 1000), "cancelled") << "a click on another window";

    ASSERT_FALSE(helper.waitFor("shown").isEmpty()) << helper.lines().join('\n').toStdString();
    xdo->send("mousemove 1300 850");
    xdo->send("click 1");
    EXPECT_EQ(helper.waitFor("cancelled", 1000), "cancelled") << "a click on the desktop";

    ASSERT_FALSE(helper.waitFor("shown").isEmpty()) << helper.lines().join('\n').toStdString();
    xdo->send("key 1");
    helper.expectEndsWith("chose Profile 1 private=0");
}

// Another program maps a window over the picker and takes the focus (a browser coming up): the
// picker stays, above that window, and the next key still chooses.
TEST_P(PickerRealTest, AWindowThatTakesTheFocusLeavesThePickerAboveWithTheKeys)
{
    const QPoint at(720, 450);
    const auto xdo = pointAt(at);
    Helper helper(xvfb->display(), {});
    ASSERT_FALSE(helper.waitFor("shown").isEmpty()) << helper.lines().join('\n').toStdString();

    const auto browser = xvfb->startClient(
        "xmessage", {"-title", "A browser", "-bg", "red", "-geometry", "900x700+270+100", "a browser"});
    const QString window = xvfb->waitForWindow("A browser", 5000);
    ASSERT_FALSE(window.isEmpty());
    xdotool({"windowactivate", window});
    xdotool({"windowraise", window, "windowfocus", window});
    QByteArray focused;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            xdotool({"getwindowfocus"}, &focused);
            return focused.trimmed() == window.toLatin1();
        },
        5000))
        << "the other window never took the focus";

    // The flower's hub, not the other window's red, under the pointer.
    QByteArray hub;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            hub = pixel(at);
            return !hub.isEmpty() && hub != "#FF0000";
        },
        2000))
        << "the picker is under the other window: " << hub.toStdString();
    xdo->send("key 1");
    helper.expectEndsWith("chose Profile 1 private=0", 2000);
}

// A program's full-screen window that no window manager handles and that leaves the keyboard alone
// (a game, a video player) locks nothing: a link's picker shows over it at once, with the keys.
TEST_P(PickerRealTest, AFullScreenWindowThatLeavesTheKeyboardAloneHoldsNoPickerBack)
{
    const QPoint at(720, 450);
    const auto xdo = pointAt(at);
    const auto fullScreen = xvfb->startClient("xmessage",
        {"-xrm", "*overrideRedirect: True", "-geometry", "1440x900+0+0", "-bg", "green", "a full-screen window"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return pixel(at) == "#00FF00"; }, 5000)) << "the full-screen window never came";

    Helper helper(xvfb->display(), {});
    ASSERT_FALSE(helper.waitFor("shown").isEmpty()) << helper.lines().join('\n').toStdString();
    EXPECT_FALSE(helper.lines().contains("waiting")) << "the picker waited for an unlock";
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixel(at) != "#00FF00"; }, 2000)) << "the picker is under the window";
    xdo->send("key 1");
    helper.expectEndsWith("chose Profile 1 private=0", 2000);
}

namespace {

// A screen locker on the check's display, started as an idle timer starts it; where the user's
// password would end the lock, the check ends it.
class ScreenLocker
{
public:
    virtual ~ScreenLocker() = default;
    // Returns once the locker has been asked to lock.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Whether the locker still runs: one that cannot take the keyboard gives up.
    virtual bool isRunning() const = 0;
    // What the lock screen shows under the pointer; empty for a locker that leaves the windows seen.
    virtual QByteArray colour() const = 0;
};

// A locker that locks as it starts, as `xss-lock` starts one when the X screen saver starts, and
// runs until the user's password ends it: here, until it is killed.
class LockerProgram : public ScreenLocker
{
public:
    LockerProgram(const test::Xvfb& server, QString program, QStringList arguments, QByteArray colour,
        QProcessEnvironment environment = {})
        : m_server(server)
        , m_program(std::move(program))
        , m_arguments(std::move(arguments))
        , m_colour(std::move(colour))
        , m_environment(std::move(environment))
    { }
    void lock() override
    {
        m_process = m_server.startClient(m_program, m_arguments, m_environment);
        ASSERT_TRUE(m_process->waitForStarted());
    }
    void unlock() override
    {
        m_process->kill();
        ASSERT_TRUE(m_process->waitForFinished());
    }
    bool isRunning() const override { return m_process && m_process->state() == QProcess::Running; }
    QByteArray colour() const override { return m_colour; }

private:
    const test::Xvfb& m_server;
    QString m_program;
    QStringList m_arguments;
    QByteArray m_colour;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_process;
};

// The lockers that read the user's password hash themselves (slock, xtrlock) run as root here, as
// the checks do. slock is installed with file capabilities that a container's bounding set may
// refuse to exec: a copy, which has none, runs as root all the same. xtrlock refuses a user with
// no password: it is given a hash in a mount namespace of its own, where /etc/shadow is a file
// that holds one no password matches.
const QTemporaryDir& lockerFiles()
{
    static const QTemporaryDir folder;
    static const bool written = [] {
        QFile shadow(folder.filePath("shadow"));
        return QFile::copy("/usr/bin/slock", folder.filePath("slock")) && shadow.open(QIODevice::WriteOnly)
            && shadow.write("root:$6$tavro$no-password-matches-this-hash:20000:0:99999:7:::\n") > 0;
    }();
    EXPECT_TRUE(written) << "the lockers' files were not written in " << folder.path().toStdString();
    return folder;
}

// The X screen saver daemon, which blanks after the idle time and locks on top of that. It locks
// only for a user with a password, not for root, so here it blanks: its blank screen takes the
// keyboard and the pointer and covers each monitor as its lock screen does, and a key or a click
// ends it.
class Xscreensaver : public ScreenLocker
{
public:
    explicit Xscreensaver(const test::Xvfb& server) : m_server(server)
    {
        QFile settings(m_home.filePath(".xscreensaver"));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("mode: blank\nlock: False\nfade: False\nunfade: False\ntimeout: 1:00:00\nsplash: False\n");
        settings.close();
        QProcessEnvironment home;
        home.insert("HOME", m_home.path());
        m_daemon = m_server.startClient("xscreensaver", {"-no-splash"}, home);
        EXPECT_TRUE(m_daemon->waitForStarted());
        EXPECT_TRUE(QTest::qWaitFor([&] { return command("-time") == 0; }, 10000)) << "xscreensaver never answered";
    }
    ~Xscreensaver() override
    {
        command("-exit");
        if (!m_daemon->waitForFinished(5000))
            m_daemon->kill();
    }
    // Returns once the screen is blank, or the daemon gave up: it waits for the keyboard a while.
    void lock() override { command("-activate"); }
    void unlock() override { command("-deactivate"); }
    bool isRunning() const override { return m_daemon->state() == QProcess::Running; }
    QByteArray colour() const override { return "#000000"; }

private:
    int command(const QString& request) const
    {
        return m_server.run("xscreensaver-command", {request}, nullptr, 20000);
    }

    const test::Xvfb& m_server;
    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_daemon;
};

struct LockerRow
{
    QString name;
    std::function<std::unique_ptr<ScreenLocker>(const test::Xvfb&)> start;
};

// i3lock and xscreensaver map their windows before they take the keyboard, the others after.
const LockerRow lockers[] = {
    {"i3lock",
        [](const test::Xvfb& server) {
            return std::make_unique<LockerProgram>(server, "i3lock", QStringList{"-n", "-c", "204080"}, "#204080");
        }},
    {"xscreensaver", [](const test::Xvfb& server) { return std::make_unique<Xscreensaver>(server); }},
    {"slock",
        [](const test::Xvfb& server) {
            return std::make_unique<LockerProgram>(server, lockerFiles().filePath("slock"), QStringList{}, "#000000");
        }},
    {"xsecurelock",
        [](const test::Xvfb& server) {
            QProcessEnvironment blank;
            blank.insert("XSECURELOCK_SAVER", "saver_blank");
            return std::make_unique<LockerProgram>(server, "xsecurelock", QStringList{}, "#000000", blank);
        }},
    {"xtrlock",
        [](const test::Xvfb& server) {
            return std::make_unique<LockerProgram>(server, "unshare",
                QStringList{"--mount", "--propagation", "private", "sh", "-c",
                    R"(mount --bind "$0" /etc/shadow && exec xtrlock)", lockerFiles().filePath("shadow")},
                QByteArray());
        }},
};

} // namespace

// A picker on screen never keeps the screen from locking: the locker takes the keyboard and the
// top, and a key or a click on the lock screen is no choice. Once unlocked the picker comes back
// with the keys; a link that came while the screen was locked shows its picker then.
TEST_P(PickerRealTest, AScreenLockerLocksOverThePickerAndTheLinkWaitsForTheUnlock)
{
    const QPoint at(720, 450);
    const auto xdo = pointAt(at);
    for (const LockerRow& row : lockers) {
        SCOPED_TRACE(row.name.toStdString());
        const auto locker = row.start(*xvfb);
        const auto expectLocked = [&] {
            EXPECT_TRUE(QTest::qWaitFor([] { return !pickerIsVisible(); }, 10000)) << "the picker is over the lock";
            if (!locker->colour().isEmpty()) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return pixel(at) == locker->colour(); }, 5000))
                    << "the screen shows " << pixel(at).toStdString();
            }
            EXPECT_TRUE(xvfb->keyboardIsGrabbed()) << "the locker does not hold the keyboard";
            EXPECT_TRUE(locker->isRunning());
        };

        Helper helper(xvfb->display(), {"--screenshot", artifact("picker-before-lock-" + row.name)});
        ASSERT_FALSE(helper.waitFor("shown").isEmpty()) << helper.lines().join('\n').toStdString();
        locker->lock();
        expectLocked();
        saveScreen("picker-locked-" + row.name);
        xdo->send("key 1");
        EXPECT_TRUE(helper.waitFor("chose", 1000).isEmpty()) << "a key on the lock screen chose";
        EXPECT_TRUE(locker->isRunning()) << "the locker gave up";
        locker->unlock();
        EXPECT_TRUE(QTest::qWaitFor([] { return pickerIsVisible(); }, 10000)) << "the picker did not come back";
        expectCentredOn(windowFrame(), at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pixel(at) != locker->colour(); }, 5000));
        saveScreen("picker-unlocked-" + row.name);
        xdo->send("key 2");
        helper.expectEndsWith("chose Profile 2 private=0");

        locker->lock();
        Helper arrived(xvfb->display(), {});
        EXPECT_EQ(arrived.waitFor("waiting"), "waiting") << arrived.lines().join('\n').toStdString();
        expectLocked();
        xdo->send("mousemove 100 100");
        xdo->send("click 1");
        xdo->send(QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()));
        EXPECT_TRUE(arrived.waitFor("cancelled", 1000).isEmpty()) << "a click on the lock screen cancelled";
        locker->unlock();
        ASSERT_TRUE(arrived.saw("shown")) << arrived.lines().join('\n').toStdString();
        xdo->send("key 3");
        EXPECT_EQ(arrived.waitFor("chose"), "chose Profile 3 private=0") << arrived.lines().join('\n').toStdString();
        EXPECT_FALSE(arrived.lines().contains("cancelled"));
        EXPECT_TRUE(arrived.finished());
    }
}
// Pickers shown with the pointer at each corner and edge of one monitor, and of two side by side:
// every petal lies wholly on the monitor under the pointer, and no two petals overlap.
struct MonitorLayout
{
    const char* name;
    QSize screen;
    QList<QRect> monitors;
    Desktop desktop;
    friend void PrintTo(const MonitorLayout& layout, std::ostream* out) { *out << layout.name; }
};

class PickerPlacementRealTest : public testing::TestWithParam<std::tuple<MonitorLayout, int>>
{
protected:
    static void TearDownTestSuite() { servers.clear(); }

    static test::Xvfb* server(const MonitorLayout& layout)
    {
        auto& server = servers[layout.name];
        if (!server) {
            server = std::make_unique<test::Xvfb>(layout.screen.width(), layout.screen.height());
            if (!server->keepAlive())
                return nullptr;
            if (layout.desktop == Desktop::openbox && !server->startWindowManager())
                return nullptr;
            // Monitors of RandR that divide the one screen, as two displays side by side do.
            for (qsizetype i = 0; layout.monitors.size() > 1 && i < layout.monitors.size(); ++i) {
                const QRect m = layout.monitors[i];
                const QString geometry
                    = QStringLiteral("%1/300x%2/200+%3+%4").arg(m.width()).arg(m.height()).arg(m.x()).arg(m.y());
                if (server->run("xrandr", {"--setmonitor", QStringLiteral("monitor%1").arg(i), geometry, "none"}) != 0)
                    return nullptr;
            }
        }
        return server.get();
    }

    // The corners of each monitor, and the middle of each of its edges.
    static QList<QPoint> places(const QList<QRect>& monitors)
    {
        QList<QPoint> result;
        for (const QRect& m : monitors) {
            const QPoint centre = m.center();
            result += {m.topLeft(), m.topRight(), m.bottomLeft(), m.bottomRight(), {centre.x(), m.top()},
                {centre.x(), m.bottom()}, {m.left(), centre.y()}, {m.right(), centre.y()}};
        }
        return result;
    }

    static QRectF rectFrom(const QString& text)
    {
        const QStringList values = text.split(u',');
        return values.size() == 4
            ? QRectF(values[0].toDouble(), values[1].toDouble(), values[2].toDouble(), values[3].toDouble())
            : QRectF();
    }

    static inline std::map<std::string, std::unique_ptr<test::Xvfb>> servers;
};

TEST_P(PickerPlacementRealTest, EveryPetalLiesOnTheMonitorUnderThePointerClearOfTheOthers)
{
    const auto& [layout, count] = GetParam();
    test::Xvfb* xvfb = server(layout);
    ASSERT_TRUE(xvfb && xvfb->isRunning()) << "the X server or its monitors did not start";
    const QList<QPoint> all = places(layout.monitors);
    QStringList placeArguments;
    for (const QPoint place : all)
        placeArguments.append(QStringLiteral("%1,%2").arg(place.x()).arg(place.y()));
    QStringList arguments{"--places", placeArguments.join(u' '), "--destinations", QString::number(count)};
    // A person may look at the twelve-petal pickers.
    if (count == 12)
        arguments += {"--screenshot", test::artifact(QStringLiteral("picker-%1.png").arg(layout.name))};
    Helper helper(xvfb->display(), arguments);
    for (const QPoint place : all) {
        SCOPED_TRACE(QStringLiteral("pointer at %1,%2").arg(place.x()).arg(place.y()).toStdString());
        ASSERT_EQ(helper.waitFor("placed"), QStringLiteral("placed %1 %2").arg(place.x()).arg(place.y()))
            << helper.lines().join('\n').toStdString();
        const QStringList frame = helper.waitFor("frame").split(u' ');
        ASSERT_EQ(frame.size(), 5) << helper.lines().join('\n').toStdString();
        const QPointF origin(frame[1].toInt(), frame[2].toInt());
        const QRect monitor = *std::ranges::find_if(layout.monitors, [&](const QRect& m) { return m.contains(place); });
        QList<QList<QRectF>> petals;
        for (int i = 0; i < count; ++i) {
            const QStringList line = helper.waitFor(QStringLiteral("petal %1 ").arg(i)).split(u' ');
            ASSERT_GE(line.size(), 3) << helper.lines().join('\n').toStdString();
            QList<QRectF> parts;
            for (const QString& part : line.mid(2))
                parts.append(rectFrom(part).translated(origin));
            for (const QRectF& part : parts) {
                EXPECT_TRUE(QRectF(monitor).contains(part))
                    << "petal " << i << " reaches past its monitor: " << line.join(u' ').toStdString();
            }
            for (qsizetype j = 0; j < petals.size(); ++j) {
                for (const QRectF& part : parts) {
                    for (const QRectF& other : petals[j]) {
                        const QRectF common = part.intersected(other);
                        EXPECT_LT(common.width() * common.height(), 0.5)
                            << "petals " << j << " and " << i << " overlap";
                    }
                }
            }
            petals.append(parts);
        }
    }
    helper.expectEndsWith("done");
}

INSTANTIATE_TEST_SUITE_P(Monitors, PickerPlacementRealTest,
    testing::Combine(testing::Values(MonitorLayout{"oneMonitor", {1440, 900}, {QRect(0, 0, 1440, 900)}, Desktop::bareX},
                         MonitorLayout{"oneMonitorOpenbox", {1440, 900}, {QRect(0, 0, 1440, 900)}, Desktop::openbox},
                         MonitorLayout{"twoMonitors", {2048, 768}, {QRect(0, 0, 1024, 768), QRect(1024, 0, 1024, 768)},
                             Desktop::bareX}),
        testing::Values(6, 12, 30)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param));
    });
