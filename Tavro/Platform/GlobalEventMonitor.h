#pragma once
// Stands for NSEvent's global monitor of mouse-down events: a left or right press anywhere on the
// display, in other programs too, seen without being taken from them. On X11 it reads XInput 2 raw
// button events on the root window over a connection of its own, so it grabs nothing and leaves
// Qt's own connection as it is. The same connection reports another program's window being mapped,
// which on a display without a window manager lands above every window that was there, and tells
// when the screen is locked: a screen locker covers a whole monitor with a window that no window
// manager handles (override-redirect) and takes the keyboard, and a locker that finds the keyboard
// taken removes the input focus, to end a grab that waits on it, before it asks again.

#include <QObject>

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
    // Whether another program's override-redirect window covers a whole monitor now, one not kept
    // below every other window: a locked screen.
    bool isCovered() const;
    // Handles, in their order, the events the server has sent so far, before the caller acts on
    // what Qt's own connection reported: the server sent the monitor's events no later.
    void readArrivedEvents();

Q_SIGNALS:
    // The left or the right button went down somewhere; where the pointer is, the caller asks.
    void mouseDown();
    // A window of any program was mapped, and the screen is not covered.
    void windowMapped();
    // A window covering a whole monitor came or the last one went.
    void coveredChanged(bool covered);
    // A program set the input focus to nothing.
    void focusRemoved();

private:
    struct Connection;

    std::unique_ptr<Connection> m_connection;
    bool m_covered = false;
};

} // namespace tavro
