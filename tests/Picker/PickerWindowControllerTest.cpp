#include "Tavro/Picker/PickerWindowController.h"
#include "Tavro/Controls/Appearance.h"
#include "Tavro/Picker/DestinationPickerView.h"
#include "Tavro/Picker/FloatingPickerPanel.h"
#include "Tavro/Picker/FlowerLayout.h"
#include "Tavro/Picker/PickerPictures.h"
#include "Tavro/Picker/PickerViewModel.h"
#include "Tavro/Platform/GlobalEventMonitor.h"
#include "Tavro/Platform/ModifierFlags.h"
#include "Tavro/Simulation/AnnouncementsHost.h"
#include "Tavro/Simulation/KeyEventsHost.h"
#include "Tavro/Simulation/ScreensHost.h"
#include "tests/Picker/PickerFixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace tavro;

class PickerWindowControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // One 1440 × 900 screen with a 25-point menu bar at the top.
        ScreensHost::setScreens({{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)}});
        ScreensHost::setPointerLocation({700, 400});
        list = test::destinations(4);
        QObject::connect(&controller, &PickerWindowController::chosen, &controller,
            [this](const QUrl&, const BrowserDestination& d, bool privately) {
                EXPECT_EQ(controller.panel(), nullptr) << "the picker is gone before the caller hears of it";
                chosen.append({d.profileDisplayName, privately});
            });
        QObject::connect(&controller, &PickerWindowController::cancelled, &controller, [this] {
            EXPECT_EQ(controller.panel(), nullptr);
            ++cancels;
        });
    }

    void TearDown() override
    {
        controller.dismiss(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    struct Options
    {
        bool startPrivate = false;
        BypassModifier privateModifier = BypassModifier::shift;
        // No test's private key, unless it says so.
        BypassModifier bypassModifier = BypassModifier::command;
        AppAppearance appearance = AppAppearance::system;
    };

    void present(const Options& options)
    {
        controller.present(QUrl("https://example.com/a"), list, std::nullopt, QStringLiteral("⌥"), true,
            EmojiPosition::besideIcon, options.appearance, std::nullopt, options.startPrivate, options.privateModifier,
            options.bypassModifier);
    }
    void present() { present(Options{}); }

    FloatingPickerPanel* panel() const { return controller.panel(); }

    static void sendModifiers(QWidget* target, int key, bool down, Qt::KeyboardModifiers before)
    {
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, before);
        QApplication::sendEvent(target, &event);
    }

    static bool sendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text)
    {
        QKeyEvent event(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    PickerWindowController controller;
    QList<BrowserDestination> list;
    QList<std::pair<QString, bool>> chosen;
    int cancels = 0;
};

TEST_F(PickerWindowControllerTest, PanelIsCentredOnThePointerWithTheRoomToTheVisibleEdges)
{
    present();
    ASSERT_TRUE(panel());
    EXPECT_TRUE(panel()->isVisible());
    const QRect frame = panel()->geometry();
    EXPECT_EQ(frame.size(), QSize(604, 499));
    EXPECT_EQ(frame.topLeft(), QPoint(700 - 302, 400 - 249));
    EXPECT_EQ(controller.model()->screenRoom, (EdgeRoom{700, 740, 375, 500}));
    EXPECT_EQ(panel()->windowTitle(), "Choose where to open example.com");
}

TEST_F(PickerWindowControllerTest, NearACornerThePanelOverhangsTheScreen)
{
    ScreensHost::setPointerLocation({10, 40});
    present();
    // The hub stays on the pointer; the canvas holds the petals wherever they went to stay on the screen.
    const QSize size = panel()->size();
    EXPECT_EQ(panel()->geometry().topLeft(), QPoint(10 - size.width() / 2, 40 - size.height() / 2));
    EXPECT_GE(size.width(), 604);
    EXPECT_GE(size.height(), 499);
    EXPECT_EQ(controller.model()->screenRoom, (EdgeRoom{10, 1430, 15, 860}));
}

TEST_F(PickerWindowControllerTest, ThePointerPicksTheScreenUnderIt)
{
    ScreensHost::setScreens(
        {{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)}, {QRect(1440, 0, 1920, 1080), QRect(1440, 0, 1920, 1040)}});
    ScreensHost::setPointerLocation({2000, 1000});
    present();
    EXPECT_EQ(controller.model()->screenRoom, (EdgeRoom{560, 1360, 1000, 40}));
    ScreensHost::setScreens({});
    present();
    EXPECT_TRUE(controller.model()->screenRoom.isUnconstrained()) << "no screen at all: unconstrained";
}

TEST_F(PickerWindowControllerTest, AKeyChoosesAndThePanelGoesAwayAfterTheHandler)
{
    present();
    QPointer<FloatingPickerPanel> shown = panel();
    QPointer<QWidget> view = shown->contentView();
    QPointer<PickerViewModel> model = controller.model();
    QTest::keyClick(shown.data(), Qt::Key_1);
    EXPECT_EQ(chosen, (QList<std::pair<QString, bool>>{{"Profile 1", false}}));
    // Still alive until the event loop runs again, so the handler that closed it could return safely.
    ASSERT_TRUE(view);
    EXPECT_FALSE(shown->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view);
    EXPECT_FALSE(model);
    ASSERT_TRUE(shown) << "the panel waits, hidden, for the next picker";
    EXPECT_FALSE(shown->isVisible());
}

// A crafted record of 75,000 destinations: the picker holds as many as the screen shows (no fewer
// than it has keys), stays a window the size of that many, and "1" still opens the first.
TEST_F(PickerWindowControllerTest, AHugeRecordGetsAPickerNoLargerThanTheScreenShows)
{
    list = test::destinations(75000);
    present();
    ASSERT_TRUE(panel());
    const int shown = FlowerLayout::maximumCount(QSizeF(1440, 875));
    EXPECT_EQ(shown, 35) << "a 1440 × 875 frame fits fewer petals than there are keys";
    EXPECT_EQ(controller.model()->destinations, list.mid(0, shown));
    const FlowerLayout layout(shown);
    EXPECT_LE(panel()->width(), layout.canvasWidth() + 1);
    EXPECT_LE(panel()->height(), layout.canvasHeight() + 1);
    QTest::keyClick(panel(), Qt::Key_1);
    EXPECT_EQ(chosen, (QList<std::pair<QString, bool>>{{"Profile 1", false}}));

    // A tall screen shows more than the keys reach.
    EXPECT_GT(FlowerLayout::maximumCount(QSizeF(3840, 2160)), 35);
    EXPECT_EQ(FlowerLayout::maximumCount(QSizeF()), 35) << "no screen at all";
}

TEST_F(PickerWindowControllerTest, ClickingAPetalOrTheBackdropClosesFromInsideTheView)
{
    present();
    QPointer<DestinationPickerView> view = qobject_cast<DestinationPickerView*>(panel()->contentView());
    ASSERT_TRUE(view);
    QTest::mouseClick(view.data(), Qt::LeftButton, {}, view->petalRect(2).center().toPoint());
    EXPECT_EQ(chosen, (QList<std::pair<QString, bool>>{{"Profile 3", false}}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view);

    present();
    view = qobject_cast<DestinationPickerView*>(panel()->contentView());
    QTest::mouseClick(view.data(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(cancels, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view);
}

// One key pressed in the picker: whether the picker handles it (else it goes on to the
// application), and the selection after it, where the case says.
struct KeyPress
{
    int key;
    Qt::KeyboardModifiers modifiers = {};
    const char* text = "";
    bool handled = true;
    std::optional<int> selectedAfter = std::nullopt;
};

// Keys pressed in a picker shown with `held` keys down and `privateModifier` as the private key:
// what each does, and what the picker chose, cancelled or asked for by the end. The picker goes
// exactly when a key chooses or cancels. With `letterHotkeys` the destinations' keys are letters: on
// a Turkish keyboard "ı" comes as Key_I, and "İ" (Shift with "i") is a key of its own; with Control
// held the key code stands for the letter. With `afterAnotherPicker` the panel showed a picker of
// another link before, private, dark, with a notice and its selection moved, left with Escape.
struct KeyCase
{
    const char* name;
    QList<KeyPress> presses;
    QList<std::pair<QString, bool>> chosen = {};
    quint64 held = 0;
    BypassModifier privateModifier = BypassModifier::shift;
    bool letterHotkeys = false;
    bool startsPrivate = false;
    bool afterAnotherPicker = false;
    int cancels = 0;
    int settingsRequests = 0;
    friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

class PickerKeys : public PickerWindowControllerTest, public testing::WithParamInterface<KeyCase>
{ };

TEST_P(PickerKeys, EachKeyDoesWhatItSays)
{
    const KeyCase& c = GetParam();
    if (c.letterHotkeys) {
        list[0].hotkey = QStringLiteral("i");
        list[1].hotkey = QStringLiteral("ı");
        list[2].hotkey = QStringLiteral("İ");
        list[3].hotkey = QStringLiteral("d");
    }
    KeyEventsHost::setHeldModifiers(c.held);
    QSignalSpy settingsRequests(&controller, &PickerWindowController::settingsRequested);
    if (c.afterAnotherPicker) {
        controller.present(QUrl("https://example.org/"), list, std::nullopt, QStringLiteral("⌥"), true,
            EmojiPosition::besideIcon, AppAppearance::dark, QStringLiteral("Brave isn’t installed"), true,
            BypassModifier::shift, BypassModifier::command);
        sendKey(panel(), Qt::Key_Right, {}, "");
        ASSERT_TRUE(sendKey(panel(), Qt::Key_Escape, {}, "\x1b"));
        cancels = 0;
    }
    present({.privateModifier = c.privateModifier});
    ASSERT_TRUE(panel());
    EXPECT_EQ(controller.model()->isPrivate(), c.startsPrivate);
    if (c.afterAnotherPicker) {
        const auto* view = qobject_cast<DestinationPickerView*>(panel()->contentView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->model(), controller.model()) << "the panel draws this picker";
        EXPECT_EQ(QAccessible::queryAccessibleInterface(panel())->text(QAccessible::Name),
            "Choose where to open example.com");
        EXPECT_FALSE(explicitAppearance(panel()));
        EXPECT_EQ(panel()->findChildren<GlobalEventMonitor*>().size(), 1);
    }
    for (const KeyPress& press : c.presses) {
        SCOPED_TRACE(press.text);
        ASSERT_TRUE(panel()) << "a key after the picker went";
        const qsizetype ends = chosen.size() + cancels;
        EXPECT_EQ(sendKey(panel(), press.key, press.modifiers, QString::fromUtf8(press.text)), press.handled);
        EXPECT_EQ(panel() == nullptr, chosen.size() + cancels > ends) << "the picker stays unless the key ends it";
        if (press.selectedAfter) {
            EXPECT_EQ(controller.model()->selectedIndex(), *press.selectedAfter);
        }
    }
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(cancels, c.cancels);
    EXPECT_EQ(settingsRequests.count(), c.settingsRequests);
}

INSTANTIATE_TEST_SUITE_P(Table, PickerKeys,
    testing::Values(KeyCase{.name = "escapeCancels", .presses = {{Qt::Key_Escape, {}, "\x1b"}}, .cancels = 1},
        KeyCase{.name = "returnChoosesTheSelection",
            .presses = {{Qt::Key_Right, {}, "", true, 1}, {Qt::Key_Down, {}, "", true, 2}, {Qt::Key_Return, {}, "\r"}},
            .chosen = {{"Profile 3", false}}},
        // No last used destination: "0" is no key either.
        KeyCase{.name = "afterAnotherPickerReturnChoosesTheFirstNormally",
            .presses = {{Qt::Key_Return, {}, "\r"}},
            .chosen = {{"Profile 1", false}},
            .afterAnotherPicker = true},
        KeyCase{.name = "unmatchedKeysGoOn", .presses = {{Qt::Key_X, {}, "x", false}, {Qt::Key_0, {}, "0", false}}},
        // Command-comma is always swallowed and the picker stays; Command with a petal key chooses it.
        KeyCase{.name = "commandCommaOpensSettings",
            .presses = {{Qt::Key_Comma, Qt::MetaModifier, ","}, {Qt::Key_2, Qt::MetaModifier, ""}},
            .chosen = {{"Profile 2", false}},
            .settingsRequests = 1},
        // Without Command a comma is a key like any other, one a user may record for a petal.
        KeyCase{.name = "plainCommaGoesOn", .presses = {{Qt::Key_Comma, {}, ",", false}}},
        KeyCase{.name = "shiftedDigitChoosesItsPetal",
            .presses = {{Qt::Key_At, Qt::ShiftModifier, "@"}},
            .chosen = {{"Profile 2", false}},
            .privateModifier = BypassModifier::option},
        // Only Shift is taken off a key: where a layout types "!" without Shift, it stays "!", also
        // under a private key that is not Shift.
        KeyCase{.name = "symbolTypedWithoutShiftStaysItself",
            .presses = {{Qt::Key_Exclam, Qt::ControlModifier, "!", false}},
            .held = ModifierFlag::kControl,
            .privateModifier = BypassModifier::control,
            .startsPrivate = true},
        KeyCase{.name = "privateKeyHeldAtArrivalOpensPrivately",
            .presses = {{Qt::Key_Exclam, Qt::ShiftModifier, "!"}},
            .chosen = {{"Profile 1", true}},
            .held = ModifierFlag::kShift,
            .startsPrivate = true},
        KeyCase{.name = "dottedLetter",
            .presses = {{Qt::Key_I, {}, "i"}},
            .chosen = {{"Profile 1", false}},
            .privateModifier = BypassModifier::option,
            .letterHotkeys = true},
        KeyCase{.name = "dotlessLetter",
            .presses = {{Qt::Key_I, {}, "ı"}},
            .chosen = {{"Profile 2", false}},
            .privateModifier = BypassModifier::option,
            .letterHotkeys = true},
        KeyCase{.name = "capitalDottedLetter",
            .presses = {{0x130, Qt::ShiftModifier, "İ"}},
            .chosen = {{"Profile 3", false}},
            .privateModifier = BypassModifier::option,
            .letterHotkeys = true},
        KeyCase{.name = "controlLeavesNoLetter",
            .presses = {{Qt::Key_I, Qt::ControlModifier, "\t"}},
            .chosen = {{"Profile 1", false}},
            .privateModifier = BypassModifier::option,
            .letterHotkeys = true},
        KeyCase{.name = "shiftedLatinLetter",
            .presses = {{Qt::Key_D, Qt::ShiftModifier, "D"}},
            .chosen = {{"Profile 4", false}},
            .privateModifier = BypassModifier::option,
            .letterHotkeys = true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickerWindowControllerTest, TheKeyHeldForBypassIsNoPrivateRequestUntilPressedAgain)
{
    KeyEventsHost::setHeldModifiers(ModifierFlag::kShift);
    present({.bypassModifier = BypassModifier::shift});
    EXPECT_FALSE(controller.model()->isPrivate());
    // The held key is ignored: another key pressed beside it changes nothing.
    sendModifiers(panel(), Qt::Key_Control, true, Qt::ShiftModifier);
    EXPECT_FALSE(controller.model()->isPrivate()) << "Shift is still the held one";
    // Released, it is ignored no more: the next press below makes the picker private.
    sendModifiers(panel(), Qt::Key_Shift, false, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(controller.model()->isPrivate());
    EXPECT_TRUE(AnnouncementsHost::posted().isEmpty());
    sendModifiers(panel(), Qt::Key_Shift, true, Qt::ControlModifier);
    EXPECT_TRUE(controller.model()->isPrivate());
    EXPECT_EQ(AnnouncementsHost::posted(),
        (QList<AnnouncementsHost::Posted>{{"Private window", Announcements::Priority::high}}));
}

TEST_F(PickerWindowControllerTest, StartingPrivateEndsAtTheFirstChangeWithoutTheKey)
{
    present({.startPrivate = true, .privateModifier = BypassModifier::option});
    EXPECT_TRUE(controller.model()->isPrivate());
    sendModifiers(panel(), Qt::Key_Shift, true, {});
    EXPECT_FALSE(controller.model()->isPrivate());
    EXPECT_EQ(AnnouncementsHost::posted(),
        (QList<AnnouncementsHost::Posted>{{"Normal window", Announcements::Priority::high}}));
    sendModifiers(panel(), Qt::Key_Alt, true, Qt::ShiftModifier);
    EXPECT_TRUE(controller.model()->isPrivate());
}

TEST_F(PickerWindowControllerTest, ASecondLinkReplacesTheFirstWithoutCancellingIt)
{
    present();
    QPointer<QWidget> first = panel()->contentView();
    present();
    EXPECT_EQ(cancels, 0);
    EXPECT_NE(panel()->contentView(), first.data());
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isVisible());
    // Keys that still reach the old picker's view do nothing to the new picker.
    EXPECT_FALSE(sendKey(first.data(), Qt::Key_1, {}, "1"));
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(PickerWindowControllerTest, APressOutsideThePickerCancelsAndOneOnItDoesNot)
{
    present();
    auto* monitor = panel()->findChild<GlobalEventMonitor*>();
    ASSERT_NE(monitor, nullptr);
    ScreensHost::setPointerLocation(panel()->geometry().center());
    Q_EMIT monitor->mouseDown();
    EXPECT_EQ(cancels, 0) << "the panel handles its own presses";
    ScreensHost::setPointerLocation({40, 60});
    Q_EMIT monitor->mouseDown();
    EXPECT_EQ(cancels, 1);
}

// A screen locker locked the screen: the link waits with its picker, which holds no grab a locker
// would fail on and shows again with the keys once the screen is unlocked.
TEST_F(PickerWindowControllerTest, ALockedScreenHidesThePickerAndItsPressesAreNoChoice)
{
    present();
    auto* monitor = panel()->findChild<GlobalEventMonitor*>();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << "a locker's grab of the keyboard would fail";
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "a locker's grab of the pointer would fail";
    Q_EMIT monitor->lockedChanged(true);
    ASSERT_NE(panel(), nullptr);
    EXPECT_FALSE(panel()->isVisible());
    ScreensHost::setPointerLocation({40, 60});
    Q_EMIT monitor->mouseDown();
    EXPECT_EQ(cancels, 0);
    Q_EMIT monitor->lockedChanged(false);
    EXPECT_TRUE(panel()->isVisible());
    Q_EMIT monitor->mouseDown();
    EXPECT_EQ(cancels, 1) << "a press outside the picker on an unlocked screen";
}

TEST_F(PickerWindowControllerTest, ANewPickerClosesAnOpenPopupApplyingNothingAndTakesTheKeys)
{
    QWidget popover(nullptr, Qt::Popup);
    popover.show();
    ASSERT_EQ(QApplication::activePopupWidget(), &popover);
    present();
    EXPECT_FALSE(popover.isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(sendKey(panel(), Qt::Key_2, {}, "2"));
    EXPECT_EQ(chosen, (QList<std::pair<QString, bool>>{{list[1].profileDisplayName, false}}));
}

// A display that shows no presses elsewhere (here, the offscreen one): Tavro keeping no focused
// window stands for a click elsewhere.
TEST_F(PickerWindowControllerTest, WithoutAMonitorOfPressesLosingTheActivationCancels)
{
    present();
    ASSERT_FALSE(panel()->findChild<GlobalEventMonitor*>()->isActive());
    // The panel has the keyboard, then no Tavro window has it: a click in another application.
    Q_EMIT qApp->focusWindowChanged(panel()->windowHandle());
    Q_EMIT qApp->focusWindowChanged(nullptr);
    EXPECT_EQ(cancels, 1);
    Q_EMIT qApp->focusWindowChanged(nullptr);
    EXPECT_EQ(cancels, 1) << "nothing is up any more";
}

TEST_F(PickerWindowControllerTest, DismissCallsCancelOnlyWhenAsked)
{
    present();
    controller.dismiss(false);
    EXPECT_EQ(cancels, 0);
    present();
    controller.dismiss(true);
    EXPECT_EQ(cancels, 1);
    controller.dismiss(true);
    EXPECT_EQ(cancels, 1);
}

TEST_F(PickerWindowControllerTest, TheAppearanceSettingReachesThePanel)
{
    present({.appearance = AppAppearance::dark});
    EXPECT_EQ(explicitAppearance(panel()->contentView()), Appearance::dark);
    present({.appearance = AppAppearance::light});
    EXPECT_EQ(explicitAppearance(panel()), Appearance::light);
    present({.appearance = AppAppearance::system});
    EXPECT_FALSE(explicitAppearance(panel()));
}

TEST_F(PickerWindowControllerTest, PrewarmShowsNothing)
{
    const auto before = QApplication::topLevelWidgets().size();
    controller.prewarm();
    controller.prewarm(list, EmojiPosition::center);
    EXPECT_EQ(controller.panel(), nullptr);
    EXPECT_EQ(controller.model(), nullptr);
    // It keeps the panel for the first picker, hidden, and nothing else.
    EXPECT_LE(QApplication::topLevelWidgets().size(), before + 1);
    EXPECT_TRUE(std::ranges::none_of(QApplication::topLevelWidgets(), &QWidget::isVisible));
    // Nor keeps the shadows it drew.
    EXPECT_EQ(PickerPictures::processShadows().count(), 0);
}

TEST_F(PickerWindowControllerTest, TheSelectionStartsOnTheLastUsedDestination)
{
    controller.present(QUrl("https://example.com"), list, list[2].id, QStringLiteral("⌘"), true, EmojiPosition::center,
        AppAppearance::system, QStringLiteral("Brave isn’t installed"), false, BypassModifier::shift,
        BypassModifier::option);
    EXPECT_EQ(controller.model()->selectedIndex(), 2);
    EXPECT_EQ(controller.model()->notice, QStringLiteral("Brave isn’t installed"));
    EXPECT_EQ(controller.model()->bypassSymbol, QStringLiteral("⌘"));
    QTest::keyClick(panel(), Qt::Key_0);
    EXPECT_EQ(controller.panel(), nullptr) << "the picker closes with the choice";
}

namespace {

// Without a compositing manager the panel is clipped to what its content covers, so that the
// transparent corners around the flower do not show black; the content is not drawn for it.
TEST(FloatingPickerPanelTest, ShapedToWhatItsContentCoversWithoutDrawingIt)
{
    class Counted : public QWidget
    {
    public:
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    FloatingPickerPanel panel(QRect(0, 0, 100, 100));
    auto* content = new Counted;
    content->resize(100, 100);
    panel.setContentView(content);
    panel.contentShape = [] { return QRegion(0, 0, 100, 100, QRegion::Ellipse); };
    panel.winId();
    panel.shapeToContent();
    const QRegion shape = panel.windowHandle()->mask();
    EXPECT_TRUE(shape.contains(QPoint(50, 50)));
    EXPECT_TRUE(shape.contains(QPoint(50, 2)));
    EXPECT_FALSE(shape.contains(QPoint(3, 3)));
    EXPECT_FALSE(shape.contains(QPoint(97, 97)));
    EXPECT_TRUE(panel.mask().isEmpty()) << "the widget's painting is not clipped to the shape";
    EXPECT_EQ(content->paints, 0);
}

} // namespace
