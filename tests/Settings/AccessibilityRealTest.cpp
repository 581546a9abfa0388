// The real `tavro` under Xvfb, with a session bus and the AT-SPI registry, read by a real AT-SPI
// client (pyatspi) as a screen reader reads it: Preferences section by section, the Welcome
// window step by step, and a link's picker while the private-window key is held.

#include "Tavro/Controls/FocusRing.h"
#include "tests/Discovery/DiscoveryFixtures.h"
#include "tests/Model/Fixtures.h"
#include "tests/Settings/PreferencesRealFixture.h"
#include "tests/Support/AccessibilityBus.h"
#include "tests/Support/Listening.h"

using namespace tavro;

namespace {

class AccessibilityRealTest : public test::PreferencesRealTest
{
protected:
    void SetUp() override
    {
        test::PreferencesRealTest::SetUp();
        ASSERT_TRUE(bus.isRunning()) << "no session bus with the accessibility bus";
        environment = bus.environment(environment);
    }

    // A Brave with two profiles, the first stored with its key, emoji and colour set: the scan at
    // start finds it again and keeps them, and adds the second after it.
    void seed(AppSettings& settings) override
    {
        test::writeLocalState(
            home, QStringLiteral("BraveSoftware/Brave-Browser"), {{"Default", "Work"}, {"Profile 1", "Home"}});
        test::installApp(home, QStringLiteral("Brave Browser"), QStringLiteral("com.brave.Browser"));
        BrowserDestination work = test::destination(QStringLiteral("com.brave.Browser"), QStringLiteral("Default"));
        work.browserID = QStringLiteral("brave");
        work.browserDisplayName = QStringLiteral("Brave");
        work.profileDisplayName = QStringLiteral("Work");
        work.hotkey = QStringLiteral("k");
        work.profileEmoji = QStringLiteral("🦊");
        work.nodeColorHex = 0xCFE2F0;
        settings.destinations = {work};
        settings.hasCompletedOnboarding = !m_onboarding;
    }

    // What the walk found; empty when it found nothing wrong.
    QString walk(const QString& what)
    {
        QProcess walker;
        QProcessEnvironment walkerEnvironment = environment;
        walkerEnvironment.insert(QStringLiteral("DISPLAY"), xvfb.display());
        // The keyboard walk looks for the focus ring in its own colour.
        walkerEnvironment.insert(
            QStringLiteral("TAVRO_RING_COLOUR"), FocusRing::kColour.color(GetParam() == AppAppearance::dark).name());
        walker.setProcessEnvironment(walkerEnvironment);
        walker.setProcessChannelMode(QProcess::MergedChannels);
        walker.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TAVRO_WALK_SCRIPT), what});
        if (!walker.waitForFinished(90000)) {
            walker.kill();
            return QStringLiteral("the walk did not finish");
        }
        const QString output = QString::fromUtf8(walker.readAll());
        return walker.exitCode() == 0 ? QString() : output;
    }

    // Starts Tavro, hands it a link from a second `tavro`, as from the desktop, and walks its picker
    // as `what`: the findings.
    void walkTheFirstPicker(const QString& what, QString& findings)
    {
        tavro.setProcessEnvironment(environment);
        tavro.start(QStringLiteral(TAVRO_EXECUTABLE), {});
        ASSERT_TRUE(tavro.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return test::tavroListening(runtime.path()); }, 20000));
        QProcess link;
        link.setProcessEnvironment(environment);
        link.start(QStringLiteral(TAVRO_EXECUTABLE), {QStringLiteral("https://example.test/")});
        ASSERT_TRUE(link.waitForFinished(10000));
        ASSERT_EQ(link.exitCode(), 0);
        ASSERT_FALSE(xvfb.waitForWindow(QStringLiteral("^Choose where to open "), 20000).isEmpty());
        findings = walk(what);
    }

    test::AccessibilityBus bus{xvfb.display()};
    bool m_onboarding = false;
};

class OnboardingAccessibilityRealTest : public AccessibilityRealTest
{
protected:
    OnboardingAccessibilityRealTest() { m_onboarding = true; }
};

// Keys alone, typed on the X server: the light row on a bare server, which gives a window the
// keyboard only when told, the dark one under openbox, which focuses windows as a desktop does.
class KeyboardRealTest : public AccessibilityRealTest
{
protected:
    void SetUp() override
    {
        AccessibilityRealTest::SetUp();
        if (GetParam() == AppAppearance::dark) {
            ASSERT_TRUE(xvfb.startWindowManager());
        }
    }
};

// Under openbox, which minimises, stacks and activates windows as a desktop does.
class ReopenRealTest : public KeyboardRealTest
{ };

// With Safari installed, so that the Welcome window has all four steps.
class OnboardingKeyboardRealTest : public KeyboardRealTest
{
protected:
    OnboardingKeyboardRealTest() { m_onboarding = true; }

    void seed(AppSettings& settings) override
    {
        KeyboardRealTest::seed(settings);
        test::installApp(home, QStringLiteral("Safari"), QStringLiteral("com.apple.Safari"));
    }
};

// A Turkish keyboard and language, and two profiles keyed with the dotted and the dotless i.
class TurkishKeysRealTest : public AccessibilityRealTest
{
protected:
    void seed(AppSettings& settings) override
    {
        AccessibilityRealTest::seed(settings);
        settings.destinations[0].hotkey = QStringLiteral("i");
        BrowserDestination home = test::destination(QStringLiteral("com.brave.Browser"), QStringLiteral("Profile 1"));
        home.browserID = QStringLiteral("brave");
        home.browserDisplayName = QStringLiteral("Brave");
        home.profileDisplayName = QStringLiteral("Home");
        home.hotkey = QStringLiteral("ı");
        settings.destinations.append(home);
    }
};

std::string windowManagerRowName(const ::testing::TestParamInfo<AppAppearance>& info)
{
    return info.param == AppAppearance::dark ? "dark_openbox" : "light_bare";
}

} // namespace

TEST_P(AccessibilityRealTest, PreferencesReadsRightToAScreenReader)
{
    ASSERT_FALSE(openPreferences().isEmpty()) << "no Preferences window appeared";
    const QString findings = walk(QStringLiteral("preferences"));
    EXPECT_TRUE(findings.isEmpty()) << findings.toStdString();
}

// The link comes from a second `tavro`, as from the desktop; Shift is held and let go on the X server.
TEST_P(AccessibilityRealTest, ThePickerAnnouncesPrivateModeAndRenamesItsPetals)
{
    QString findings;
    ASSERT_NO_FATAL_FAILURE(walkTheFirstPicker(QStringLiteral("picker"), findings));
    EXPECT_TRUE(findings.isEmpty()) << findings.toStdString();
}

// A reopen (`tavro` with no link), the keyboard's way in where no tray shows the icon, brings
// Preferences back from behind another program's window and from the minimised.
TEST_P(ReopenRealTest, AReopenRaisesRestoresAndActivatesPreferences)
{
    const QString preferences = openPreferences();
    ASSERT_FALSE(preferences.isEmpty()) << "no Preferences window appeared";
    const auto activeWindow = [&] {
        QByteArray output;
        xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, &output);
        return QString::fromLatin1(output.trimmed());
    };
    const std::unique_ptr<QProcess> other = xvfb.startClient(QStringLiteral("xmessage"),
        {QStringLiteral("-name"), QStringLiteral("Other"), QStringLiteral("another program")});
    const QString cover = xvfb.waitForWindow(QStringLiteral("^xmessage$|^Other$"), 10000);
    ASSERT_FALSE(cover.isEmpty()) << "no other program's window appeared";
    for (const QString& away : {QStringLiteral("covered"), QStringLiteral("minimised")}) {
        if (away == QLatin1String("covered"))
            ASSERT_EQ(xvfb.run(QStringLiteral("xdotool"),
                          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), cover}),
                0);
        else
            ASSERT_EQ(xvfb.run(QStringLiteral("xdotool"),
                          {QStringLiteral("windowminimize"), QStringLiteral("--sync"), preferences}),
                0);
        ASSERT_NE(activeWindow(), preferences) << away.toStdString();
        QProcess reopen;
        reopen.setProcessEnvironment(environment);
        reopen.start(command().first(), command().mid(1));
        ASSERT_TRUE(reopen.waitForFinished(10000));
        EXPECT_EQ(reopen.exitCode(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == preferences; }, 10000))
            << away.toStdString() << ": the active window is " << activeWindow().toStdString();
    }
}

// Under a Turkish layout and language each key shows as its own capital, İ and I, and the picker
// opens for a capital typed with Caps Lock.
TEST_P(TurkishKeysRealTest, DottedAndDotlessIAreTwoKeysInThePicker)
{
    ASSERT_EQ(
        xvfb.run(QStringLiteral("setxkbmap"), {QStringLiteral("-display"), xvfb.display(), QStringLiteral("tr")}), 0);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("tr_TR.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("tr_TR.UTF-8"));
    QString findings;
    ASSERT_NO_FATAL_FAILURE(walkTheFirstPicker(QStringLiteral("turkish-picker"), findings));
    EXPECT_TRUE(findings.isEmpty()) << findings.toStdString();
}

TEST_P(OnboardingAccessibilityRealTest, TheWelcomeWindowReadsRightToAScreenReader)
{
    tavro.setProcessEnvironment(environment);
    tavro.start(QStringLiteral(TAVRO_EXECUTABLE), {});
    ASSERT_TRUE(tavro.waitForStarted());
    ASSERT_FALSE(xvfb.waitForWindow(QStringLiteral("^Welcome to Tavro$"), 20000).isEmpty());
    const QString findings = walk(QStringLiteral("onboarding"));
    EXPECT_TRUE(findings.isEmpty()) << findings.toStdString();
}

// Every pane from the sidebar, the emoji and colour popovers, a hot-key recording, a row built
// anew for a colour and for hiding it, a row moved with Alt+Down and Alt+Up, Reset Hotkeys,
// Refresh Profiles and Set Tavro as Default Browser: at every stop a control of Tavro in sight has
// the keyboard, no control but the one used (or what took its place) takes it during a change, no
// other box sends its state again, each result is announced once, and Tab meets the rows and the
// System pane's controls as the screen shows them.
TEST_P(KeyboardRealTest, PreferencesWithKeysAloneNeverLoseTheFocus)
{
    ASSERT_FALSE(openPreferences().isEmpty()) << "no Preferences window appeared";
    const QString findings = walk(QStringLiteral("keyboard-preferences"));
    EXPECT_TRUE(findings.isEmpty()) << findings.toStdString();
}

// Every step, each choice of each step (the default browser, a rescan, every row of the bypass
// menus, the update box, Back) and once round each step's Tab order; no control but the one used
// takes the keyboard during a change, and each new step's title, the default browser's answer and
// the end of a scan are announced once.
TEST_P(OnboardingKeyboardRealTest, TheWelcomeWindowWithKeysAloneNeverLosesTheFocus)
{
    tavro.setProcessEnvironment(environment);
    tavro.start(QStringLiteral(TAVRO_EXECUTABLE), {});
    ASSERT_TRUE(tavro.waitForStarted());
    ASSERT_FALSE(xvfb.waitForWindow(QStringLiteral("^Welcome to Tavro$"), 20000).isEmpty());
    const QString findings = walk(QStringLiteral("keyboard-onboarding"));
    EXPECT_TRUE(findings.isEmpty()) << findings.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardRealTest, ::testing::Values(AppAppearance::light, AppAppearance::dark), windowManagerRowName);
INSTANTIATE_TEST_SUITE_P(Keys, OnboardingKeyboardRealTest, ::testing::Values(AppAppearance::light, AppAppearance::dark),
    windowManagerRowName);
INSTANTIATE_TEST_SUITE_P(
    Light, AccessibilityRealTest, ::testing::Values(AppAppearance::light), [](const auto&) { return "light"; });
INSTANTIATE_TEST_SUITE_P(Openbox, ReopenRealTest, ::testing::Values(AppAppearance::dark), windowManagerRowName);
INSTANTIATE_TEST_SUITE_P(
    Light, TurkishKeysRealTest, ::testing::Values(AppAppearance::light), [](const auto&) { return "light"; });
INSTANTIATE_TEST_SUITE_P(Light, OnboardingAccessibilityRealTest, ::testing::Values(AppAppearance::light),
    [](const auto&) { return "light"; });
