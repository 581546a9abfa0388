#include "Tavro/Picker/PickerWindowController.h"

#include "Tavro/Controls/Appearance.h"
#include "Tavro/Picker/DestinationPickerView.h"
#include "Tavro/Picker/EdgeRoom.h"
#include "Tavro/Picker/FloatingPickerPanel.h"
#include "Tavro/Picker/FlowerLayout.h"
#include "Tavro/Picker/HeldKeys.h"
#include "Tavro/Picker/PickerLog.h"
#include "Tavro/Picker/PickerPictures.h"
#include "Tavro/Picker/PickerViewModel.h"
#include "Tavro/Platform/Announcements.h"
#include "Tavro/Platform/GlobalEventMonitor.h"
#include "Tavro/Platform/ModifierFlags.h"
#include "Tavro/Platform/Screens.h"
#include "Tavro/Platform/WindowListing.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWindow>

namespace tavro {

namespace {

// The placeholder link of the warm-up picker, on a host reserved for examples.
constexpr QLatin1StringView kPrewarmAddress("https://example.com/");

// The first destinations, as many as `screen` shows; the record itself keeps them all.
QList<BrowserDestination> shownDestinations(
    const QList<BrowserDestination>& destinations, const std::optional<Screens::Screen>& screen)
{
    return destinations.mid(0, FlowerLayout::maximumCount(screen ? QSizeF(screen->visibleFrame.size()) : QSizeF()));
}

// With Shift held X11 reports the shifted symbol; picker keys are the unshifted ones of a US
// keyboard, as the key's characters with no modifiers applied would be.
QString unshiftedDigit(int key)
{
    switch (key) {
    case Qt::Key_Exclam:
        return QStringLiteral("1");
    case Qt::Key_At:
        return QStringLiteral("2");
    case Qt::Key_NumberSign:
        return QStringLiteral("3");
    case Qt::Key_Dollar:
        return QStringLiteral("4");
    case Qt::Key_Percent:
        return QStringLiteral("5");
    case Qt::Key_AsciiCircum:
        return QStringLiteral("6");
    case Qt::Key_Ampersand:
        return QStringLiteral("7");
    case Qt::Key_Asterisk:
        return QStringLiteral("8");
    case Qt::Key_ParenLeft:
        return QStringLiteral("9");
    case Qt::Key_ParenRight:
        return QStringLiteral("0");
    default:
        return {};
    }
}

// The key's characters without Command, Control or Option; with `noModifiers` also without Shift.
QString keyCharacters(const QKeyEvent* event, bool noModifiers)
{
    const int key = event->key();
    // The letter the layout typed: Qt names "ı" Key_I too. Where a modifier left no letter, the key's.
    if (const QString typed = event->text(); typed.size() == 1 && typed.front().isLetter())
        return typed;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar letter(u'a' + (key - Qt::Key_A));
        const bool upper = !noModifiers && (event->modifiers() & Qt::ShiftModifier);
        return upper ? QString(letter.toUpper()) : QString(letter);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(u'0' + (key - Qt::Key_0)));
    if (noModifiers) {
        if (const QString digit = unshiftedDigit(key); !digit.isEmpty())
            return digit;
    }
    if (key > 0x20 && key < 0x7F)
        return QString(QChar(key));
    QString text = event->text();
    text.removeIf([](QChar c) { return !c.isPrint(); });
    return text;
}

// An open popover or menu holds the keyboard (Qt's popups grab it), and a key meant for the picker
// would change a setting there: each is closed, applying nothing.
void closeOpenPopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// The room from the pointer to each edge of the screen's visible frame.
EdgeRoom roomAround(QPoint mouse, const QRect& visible)
{
    return {double(mouse.x() - visible.x()), double(visible.x() + visible.width() - mouse.x()),
        double(mouse.y() - visible.y()), double(visible.y() + visible.height() - mouse.y())};
}

} // namespace

PickerWindowController::PickerWindowController(QObject* parent) : QObject(parent), m_privateFlag(ModifierFlag::kShift)
{ }

PickerWindowController::~PickerWindowController()
{
    dismiss(false);
    m_keptPanel.reset();
}

FloatingPickerPanel* PickerWindowController::keptPanel()
{
    if (!m_keptPanel) {
        m_keptPanel = std::make_unique<FloatingPickerPanel>(QRect());
        // The key filter and the flags stay with the panel; with no picker shown they do nothing.
        m_keptPanel->installEventFilter(this);
        connect(
            m_keptPanel.get(), &FloatingPickerPanel::flagsChanged, this, &PickerWindowController::updatePrivateMode);
    }
    return m_keptPanel.get();
}

void PickerWindowController::present(const QUrl& url, const QList<BrowserDestination>& destinations,
    std::optional<QUuid> lastUsedID, const QString& bypassSymbol, bool reduceAnimations, EmojiPosition emojiPosition,
    AppAppearance appearance, std::optional<QString> notice, bool startPrivate, BypassModifier privateModifier,
    BypassModifier bypassModifier)
{
    closeOpenPopups();
    dismiss(false);
    m_privateFlag = flag(privateModifier);
    const HeldKeys held = HeldKeys::now(bypassModifier, privateModifier);
    // One key for bypass and private: the key held to reach the picker is no private request.
    m_ignoringHeldPrivateKey = held.keysAreOne && held.privateKey;

    const QPoint mouse = Screens::pointerLocation();
    const std::optional<Screens::Screen> screen = Screens::screenAt(mouse);

    auto* model = new PickerViewModel;
    model->destinations = shownDestinations(destinations, screen);
    model->url = url;
    model->bypassSymbol = bypassSymbol;
    model->reduceAnimations = reduceAnimations;
    model->emojiPosition = emojiPosition;
    model->notice = notice;
    model->lastUsedID = lastUsedID;
    model->setPrivate(startPrivate || held.privately());
    model->setSelectedIndex(model->lastUsedIndex().value_or(0));
    if (screen)
        model->screenRoom = roomAround(mouse, screen->visibleFrame);
    m_model = model;
    closeWithTheModel(model, url);

    fillPanel(model, reduceAnimations, appearance, mouse);
    m_panel = keptPanel();
    // Each time: the window closed before went with its states, and is made anew.
    WindowListing::keepOutOfWindowLists(m_panel);
    installEventMonitors();
    if (m_screenLocked) {
        qCInfo(lcPicker) << "The screen is locked; the picker shows once it is unlocked";
        return;
    }
    showPanel();
    qCDebug(lcPicker) << "picker shown at" << m_panel->geometry() << "private" << model->isPrivate();
}

void PickerWindowController::closeWithTheModel(PickerViewModel* model, const QUrl& url)
{
    QPointer<PickerWindowController> controller(this);
    connect(model, &PickerViewModel::chosen, model,
        [controller, url](const BrowserDestination& destination, bool privately) {
            if (!controller)
                return;
            controller->dismiss(false);
            Q_EMIT controller->chosen(url, destination, privately);
        });
    connect(model, &PickerViewModel::cancelled, model, [controller] {
        if (!controller)
            return;
        controller->dismiss(false);
        Q_EMIT controller->cancelled();
    });
}

void PickerWindowController::fillPanel(
    PickerViewModel* model, bool reduceAnimations, AppAppearance appearance, QPoint mouse)
{
    auto* view = new DestinationPickerView(model, reduceAnimations ? 1.0 : 0.0, true);
    const QSize size = view->sizeHint();
    FloatingPickerPanel* panel = keptPanel();
    panel->setContentView(view);
    panel->contentShape = [view] { return view->drawnRegion(); };
    connect(view, &DestinationPickerView::firstFrameDrawn, this, &PickerWindowController::firstFrameDrawn);
    setExplicitAppearance(panel, appearanceFor(appearance));
    // Also its accessible name, as a window's title is; setting none keeps the toolkit from
    // building its accessibility bridge before the panel is mapped.
    panel->setWindowTitle(model->accessibilityTitle());
    // Spaces and joining full-screen applications have no counterpart here.
    panel->setGeometry(mouse.x() - size.width() / 2, mouse.y() - size.height() / 2, size.width(), size.height());
}

void PickerWindowController::showPanel()
{
    // The keys are held before the panel maps: one typed as soon as it shows is the picker's.
    m_globalMonitor->passKeysTo(m_panel->winId());
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    m_panel->setFocus(Qt::ActiveWindowFocusReason);
}

void PickerWindowController::installEventMonitors()
{
    if (!m_panel)
        return;
    QPointer<FloatingPickerPanel> panel(m_panel);
    // A press outside the picker cancels it; a window that another program maps, or that takes the
    // focus (a browser just launched coming up), does not: the picker stays above it with the keys.
    // A locked screen is the locker's: the picker leaves it the top, and waits. The picker holds no
    // grab of the keyboard or the pointer that a locker's grab would fail on.
    m_globalMonitor = new GlobalEventMonitor(m_panel);
    m_screenLocked = m_globalMonitor->isLocked();
    connect(m_globalMonitor, &GlobalEventMonitor::mouseDown, this, &PickerWindowController::mouseDownSomewhere);
    connect(m_globalMonitor, &GlobalEventMonitor::windowMapped, m_panel, &QWidget::raise);
    connect(m_globalMonitor, &GlobalEventMonitor::lockedChanged, this, &PickerWindowController::screenLockChanged);
    connect(m_globalMonitor, &GlobalEventMonitor::focusRemoved, this, &PickerWindowController::focusRemoved);
    // Where no press outside can be seen, Tavro keeping no focused window at all stands for it. Only
    // the focus window tells: under a window manager Qt still calls the panel the active window when
    // the application state turns inactive. The loss reported for the picker just replaced comes
    // before the new panel has had the focus, and is not its own.
    m_panelHadFocus = false;
    m_resignObserver = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this, panel](QWindow* focus) {
        if (!panel || m_panel != panel)
            return;
        if (focus && focus == panel->windowHandle())
            m_panelHadFocus = true;
        else if (m_globalMonitor->isActive())
            focusTaken();
        else if (!focus && m_panelHadFocus)
            cancel();
    });
}

// A press on a lock screen is the locker's, never a choice.
void PickerWindowController::mouseDownSomewhere()
{
    if (m_panel && !m_screenLocked && !pointerIsOverPanel())
        cancel();
}

bool PickerWindowController::pointerIsOverPanel() const
{
    const QPoint local = m_panel->mapFromGlobal(Screens::pointerLocation());
    // Without a compositor the panel is shaped to the flower: a press beside it reaches the window below.
    const QRegion shape = m_panel->mask();
    return m_panel->rect().contains(local) && (shape.isEmpty() || shape.contains(local));
}

void PickerWindowController::focusTaken()
{
    // A locker's window may have come first.
    m_globalMonitor->readArrivedEvents();
    if (!m_panel || m_screenLocked)
        return;
    m_panel->raise();
    // Qt hands the passed keys to the Tavro window with the focus, where there is one.
    if (QGuiApplication::focusWindow())
        m_panel->activateWindow();
}

void PickerWindowController::screenLockChanged(bool locked)
{
    if (!m_panel || locked == m_screenLocked)
        return;
    m_screenLocked = locked;
    qCInfo(lcPicker) << (locked ? "The screen was locked; the picker waits" : "The screen was unlocked");
    if (!locked) {
        showPanel();
        return;
    }
    m_globalMonitor->passKeysTo(0);
    m_panel->hide();
}

void PickerWindowController::focusRemoved()
{
    if (m_panel && !m_screenLocked)
        m_panel->activateWindow();
}

bool PickerWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_panel || watched != m_panel || !m_model)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Modifiers go on to the panel, which reports them as flags.
    if (FloatingPickerPanel::modifierFlag(key->key()) || !handle(key, m_model))
        return QObject::eventFilter(watched, event);
    key->accept();
    return true;
}

void PickerWindowController::cancel()
{
    if (m_model)
        m_model->cancel();
}

bool PickerWindowController::handle(QKeyEvent* event, PickerViewModel* model)
{
    // The benchmark of the key's road times the choice from here.
    qCDebug(lcPicker) << "picker key pressed";
    const quint64 flags = ModifierFlag::fromQt(event->modifiers());
    if ((flags & ModifierFlag::kCommand) && event->key() == Qt::Key_Comma) {
        Q_EMIT settingsRequested();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        model->chooseSelected();
        return true;
    case Qt::Key_Escape:
        model->cancel();
        return true;
    case Qt::Key_Left:
        model->moveSelection(PickerViewModel::MoveDirection::left);
        return true;
    case Qt::Key_Right:
        model->moveSelection(PickerViewModel::MoveDirection::right);
        return true;
    case Qt::Key_Down:
        model->moveSelection(PickerViewModel::MoveDirection::down);
        return true;
    case Qt::Key_Up:
        model->moveSelection(PickerViewModel::MoveDirection::up);
        return true;
    default:
        break;
    }
    const bool noModifiers = flags & ModifierFlag::kShift;
    const QString characters = keyCharacters(event, noModifiers);
    if (characters.isEmpty())
        return false;
    return model->chooseByKey(characters);
}

void PickerWindowController::updatePrivateMode(quint64 flags)
{
    if (!m_model)
        return;
    bool held = HeldKeys::holds(flags, m_privateFlag);
    qCDebug(lcPicker) << "modifier flags" << Qt::hex << flags << "ignoring held key" << m_ignoringHeldPrivateKey;
    if (m_ignoringHeldPrivateKey) {
        if (held)
            return;
        m_ignoringHeldPrivateKey = false;
        held = false;
    }
    if (held == m_model->isPrivate())
        return;
    m_model->setPrivate(held);
    if (held) {
        //: VoiceOver announcement when the link picker switches to private mode (Shift held): links open in a
        //: private browser window.
        Announcements::post(QCoreApplication::translate("Tavro", "Private window"), Announcements::Priority::high);
    } else {
        //: VoiceOver announcement when the link picker leaves private mode: links open in a normal browser window.
        Announcements::post(QCoreApplication::translate("Tavro", "Normal window"), Announcements::Priority::high);
    }
}

void PickerWindowController::dismiss(bool callCancel)
{
    m_ignoringHeldPrivateKey = false;
    m_screenLocked = false;
    disconnect(m_resignObserver);
    m_resignObserver = {};
    if (m_globalMonitor) {
        m_globalMonitor->disconnect();
        m_globalMonitor->passKeysTo(0);
        // Out of the panel at once: the next picker's monitor is the panel's only one.
        m_globalMonitor->setParent(nullptr);
        m_globalMonitor->deleteLater();
    }
    const QPointer<PickerViewModel> model = callCancel ? m_model.data() : nullptr;
    // Released after the current event: this may run inside the panel's or the view's handlers.
    // Closed, not just hidden: a hidden window's widgets ask the display server where the pointer
    // is now, and wait for its answer, before the choice goes on to the browser. The panel stays
    // for the next picker, which takes the view out of it.
    if (m_panel) {
        m_panel->close();
        if (QWidget* view = m_panel->contentView())
            view->deleteLater();
    }
    if (m_model)
        m_model->deleteLater();
    m_panel = nullptr;
    m_model = nullptr;
    if (model)
        model->cancel();
}

void PickerWindowController::prewarm(const QList<BrowserDestination>& destinations, EmojiPosition emojiPosition)
{
    PickerViewModel model;
    model.url = QUrl(kPrewarmAddress);
    model.destinations = shownDestinations(destinations, Screens::screenAt(Screens::pointerLocation()));
    model.emojiPosition = emojiPosition;
    // Half open, each petal is drawn through a picture, as while a picker opens.
    DestinationPickerView view(&model, 0.5, true);
    view.adjustSize();
    // Drawing once loads the fonts, the symbols, the icons and the brand mark the first picker needs.
    QImage image(view.sizeHint(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image);
    // What it loaded stays; the shadows it drew would stay too, for the life of a process that may
    // wait long for its first link, and the first picker draws its own in a moment.
    PickerPictures::processShadows().clear();
    keptPanel();
}

} // namespace tavro
