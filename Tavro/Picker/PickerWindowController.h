#pragma once

#include "Tavro/Model/BrowserDestination.h"
#include "Tavro/Model/SettingsEnums.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>

class QKeyEvent;

namespace tavro {

class FloatingPickerPanel;
class GlobalEventMonitor;
class PickerViewModel;

// Puts the picker on screen at the pointer and takes it away. One controller lives for the whole
// run; every link shown replaces the previous picker. The choice leaves only through `chosen` and
// `cancelled`, each emitted after the picker is gone. One panel serves every picker: each fills it
// with a view and a model of its own and shows it, and it stays, hidden, between pickers.
class PickerWindowController : public QObject
{
    Q_OBJECT
public:
    explicit PickerWindowController(QObject* parent = nullptr);
    ~PickerWindowController() override;

    // `bypassSymbol` is the glyph of the key that skips the picker, kept in the model for the views.
    // The private key held as it shows makes it private, unless it is `bypassModifier` too.
    void present(const QUrl& url, const QList<BrowserDestination>& destinations, std::optional<QUuid> lastUsedID,
        const QString& bypassSymbol, bool reduceAnimations, EmojiPosition emojiPosition, AppAppearance appearance,
        std::optional<QString> notice, bool startPrivate, BypassModifier privateModifier,
        BypassModifier bypassModifier);

    // Closes the picker; with `callCancel` it is cancelled, and `cancelled` emitted once it is gone. Harmless
    // when no picker is shown. Panel, view and model are released after the current event, so
    // this may be called from inside their own handlers.
    void dismiss(bool callCancel);

    // Builds and draws a throw-away picker of `destinations` once, and the panel pickers are shown
    // in, so that the first real one opens fast: its fonts, symbols, browser icons and profile
    // pictures are loaded by then.
    void prewarm(
        const QList<BrowserDestination>& destinations = {}, EmojiPosition emojiPosition = EmojiPosition::besideIcon);

    // Non-null exactly while a picker is shown, or waits, not shown, for the screen to be unlocked.
    // The panel stays for the next picker.
    FloatingPickerPanel* panel() const { return m_panel; }
    // Whether the picker waits, not shown, for the screen to be unlocked: nobody can have answered it.
    bool waitsForUnlock() const { return m_panel && m_screenLocked; }
    // The shown picker's own, destroyed once the picker is gone.
    PickerViewModel* model() const { return m_model; }
    bool ignoringHeldPrivateKey() const { return m_ignoringHeldPrivateKey; }

Q_SIGNALS:
    // Command-comma in a shown picker; the picker stays.
    void settingsRequested();
    // The picker just presented has drawn its first frame.
    void firstFrameDrawn();
    // The user chose where `url` opens; the picker is gone. A picker replaced by the next one
    // neither chooses nor cancels.
    void chosen(const QUrl& url, const tavro::BrowserDestination& destination, bool privately);
    // The user left the picker without a choice; the picker is gone.
    void cancelled();

protected:
    // The shown panel's keys that are not modifiers; a handled key goes no further.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void installEventMonitors();
    // A press somewhere on the display: one outside the picker cancels it.
    void mouseDownSomewhere();
    bool pointerIsOverPanel() const;
    // Another window took the focus: the picker stays above it and keeps the keys.
    void focusTaken();
    // No window has the focus, and no key reaches the picker: it takes the focus back.
    void focusRemoved();
    // The picker closes, and says so, when `model` chooses or cancels.
    void closeWithTheModel(PickerViewModel* model, const QUrl& url);
    // The panel every picker is shown in, made the first time it is asked for.
    FloatingPickerPanel* keptPanel();
    // Fills the panel with `model`'s picker, centred on `mouse`.
    void fillPanel(PickerViewModel* model, bool reduceAnimations, AppAppearance appearance, QPoint mouse);
    // Shows the panel above every window. Its keys reach it whichever window has the focus (the
    // browser just launched that maps its window, a Tavro window the window manager brings back),
    // as a menu's do, passed on by the monitor.
    void showPanel();
    // The screen was locked, or unlocked: while it is locked the picker is not shown and is passed
    // no keys, and presses do not count; it shows again once unlocked.
    void screenLockChanged(bool locked);
    void cancel();
    bool handle(QKeyEvent* event, PickerViewModel* model);
    void updatePrivateMode(quint64 flags);

    std::unique_ptr<FloatingPickerPanel> m_keptPanel;
    QPointer<FloatingPickerPanel> m_panel;
    quint64 m_privateFlag;
    bool m_ignoringHeldPrivateKey = false;
    QMetaObject::Connection m_resignObserver;
    QPointer<GlobalEventMonitor> m_globalMonitor;
    bool m_panelHadFocus = false;
    bool m_screenLocked = false;
    QPointer<PickerViewModel> m_model;
};

} // namespace tavro
