#pragma once
// Stands for NSEvent's global monitor of mouse-down events: a left or right press anywhere on the
// display, in other programs too, seen without being taken from them. On X11 it reads XInput 2 raw
// button events on the root window over a connection of its own, which leaves Qt's own connection
// as it is. The same connection reports another program's window being mapped, which on a display
// without a window manager lands above every window that was there, and tells when the screen is
// locked: a screen locker holds the keyboard, and either covers a whole monitor with a window that
// no window manager handles (override-redirect) or holds the pointer too. A full-screen window that
// leaves the keyboard alone (a game, a video player) locks nothing. It also carries the keys typed
// at a window of Tavro's to it, whichever window has the focus, through passive grabs that any
// client's grab of the keyboard overrides, so that a locker always gets the keyboard.

#include <QObject>
#include <QTimer>
#include <QtGui/qwindowdefs.h>

#include <memory>

namespace tavro {

class GlobalEventMonitor : public QObject
{
    Q_OBJECT
public:
    // Starts watching at once, with what covers the screen already read; stops when the object goes.
    explicit GlobalEventMonitor(QObject* parent = nullptr);
    ~GlobalEventMonitor() override;

    // Whether the display reports presses at all: false off X11 (a test's offscreen platform, a
    // Wayland session without XWayland) or where the X server lacks XInput 2.
    bool isActive() const;
    // Whether the screen is locked now: another program holds the keyboard, and either holds the
    // pointer too or has an override-redirect window over a whole monitor, one not kept below every
    // other window.
    bool isLocked() const;
    // The keys typed while any window has the focus go to `window` (0: to that window again): every
    // key alone or with Shift, Super, Caps Lock or Num Lock, and the modifiers themselves.
    void passKeysTo(WId window);
    // Handles, in their order, the events the server has sent so far, before the caller acts on
    // what Qt's own connection reported: the server sent the monitor's events no later.
    void readArrivedEvents();

Q_SIGNALS:
    // The left or the right button went down somewhere while no other program held the keyboard
    // (a locker's press is its own); where the pointer is, the caller asks.
    void mouseDown();
    // A window of any program was mapped, and the screen is not locked.
    void windowMapped();
    void lockedChanged(bool locked);
    // A program set the input focus to nothing.
    void focusRemoved();

private:
    struct Connection;

    // Reads the lock again after each event that may change it, and every little while.
    void updateLocked();

    std::unique_ptr<Connection> m_connection;
    bool m_locked = false;
    // Asks again whether another program holds the keyboard: a grab comes with no event.
    QTimer m_lockPoll;
};

} // namespace tavro
