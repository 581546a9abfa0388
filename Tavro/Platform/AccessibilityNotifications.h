#pragma once
// Stands for the accessibility notifications posted for one element or for the application
// (NSAccessibilityPostNotification) that the toolkit's own bridge does not carry to a screen
// reader: an element expanded or collapsed, an element selected or no longer selected, and an
// announcement. Here they go out as the AT-SPI events screen readers listen for, from the
// connection Qt's bridge opened to the accessibility bus; while no bridge is active, nothing is sent.

#include <chrono>
#include <future>

class QAccessibleInterface;
class QString;

namespace tavro::AccessibilityNotifications {

enum class State { expanded, selected };

// Tells screen readers that `element` has become `state` (`on`) or stopped being it. A change of
// `expanded` is also told as the opposite change of "collapsed".
void stateChanged(QAccessibleInterface* element, State state, bool on);

// Asks screen readers to speak `text` at once, before what they are saying (`interrupt`) or after it.
void announce(const QString& text, bool interrupt);

// Whether the session bus answers within `deadline`, asked on a thread of its own from now on. The
// toolkit's bridge connects to it on the GUI thread when anything is first named for a screen
// reader, and waits for as long as the bus does. Where the bus is none Tavro can ask itself (none
// named, or not a local socket), the answer is yes: the bridge goes its own way.
std::shared_future<bool> askSessionBus(std::chrono::milliseconds deadline);

// Before the first window, with the answer of `askSessionBus`: where the bus did not answer, the
// bridge is made now without it, and the log says so. No window then waits for the bus, and no
// screen reader sees Tavro until it starts again.
void startBridge(bool sessionBusAnswered);

} // namespace tavro::AccessibilityNotifications
