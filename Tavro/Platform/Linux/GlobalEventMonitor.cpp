#include "Tavro/Platform/GlobalEventMonitor.h"
#include "Tavro/Async/WhileAlive.h"
#include "Tavro/Platform/PlatformLog.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSocketNotifier>
#include <QWindow>
#include <QtMath>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tavro {

namespace {

constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kRightButton = 3;

// How often the keyboard and the pointer are asked after: a grab comes with no event (a locker may
// map its window before it grabs, or map none that covers), and the picker over it goes that soon.
constexpr std::chrono::milliseconds kLockPollInterval(100);

// The modifiers the keys typed at a picker may carry (Shift, Super, and the Caps Lock and Num Lock
// that change nothing), one per bit of a set's index.
constexpr std::array kPassedModifiers{XCB_MOD_MASK_SHIFT, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_4};

// The XInput 2 event mask of one device selection: the header, then one word of mask bits.
struct RawPressMask
{
    xcb_input_event_mask_t header;
    uint32_t bits;
};

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPointer<Reply> owned(Reply* reply)
{
    return {reply, &std::free};
}

// The monitors in the server's pixels; the root window's frame where Qt knows of none. Qt keeps a
// monitor's origin in the server's pixels and scales its size; rounded down, a frame a locker
// covers whole is never missed by a pixel.
std::vector<QRect> monitorFrames(const xcb_screen_t& screen)
{
    std::vector<QRect> frames;
    for (const QScreen* monitor : QGuiApplication::screens()) {
        const qreal scale = monitor->devicePixelRatio();
        const QRect frame = monitor->geometry();
        frames.emplace_back(frame.topLeft(), QSize(qFloor(frame.width() * scale), qFloor(frame.height() * scale)));
    }
    if (frames.empty())
        frames.emplace_back(0, 0, screen.width_in_pixels, screen.height_in_pixels);
    return frames;
}

// Tavro's own windows cover nothing of another program's.
bool isOwnWindow(xcb_window_t window)
{
    const QWindowList windows = QGuiApplication::allWindows();
    return std::ranges::any_of(
        windows, [window](const QWindow* own) { return own->handle() && own->winId() == window; });
}

// What one event from the server means to the watcher.
struct Seen
{
    bool pressed = false;
    bool mapped = false;
    bool focusRemoved = false;
    // A window came, went, moved or was restacked.
    bool restacked = false;
};

} // namespace

struct GlobalEventMonitor::Connection
{
    xcb_connection_t* x = nullptr;
    const xcb_screen_t* screen = nullptr;
    uint8_t inputOpcode = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    // The mapped override-redirect children of the root, with their frames.
    std::map<xcb_window_t, QRect> unmanaged;
    // The children put below all the others. One kept there (a moving wallpaper) covers nothing; a
    // locker's window is on top.
    std::set<xcb_window_t> lowered;
    // The window the passed keys go to; none while no keys are passed.
    xcb_window_t keyTarget = XCB_NONE;
    // The keys a passive grab brought here that are still down: this connection holds the keyboard
    // until the last is released.
    std::set<xcb_keycode_t> keysDown;

    ~Connection()
    {
        if (x)
            xcb_disconnect(x);
    }

    // Asks for raw presses of the master pointers, for the maps, moves and focus changes of the
    // root's children, then reads the unmanaged windows mapped already.
    bool watch()
    {
        const xcb_query_extension_reply_t* input = xcb_get_extension_data(x, &xcb_input_id);
        if (!input || !input->present)
            return false;
        inputOpcode = input->major_opcode;
        // Raw events reach a root listener whatever grabs are active only for clients of 2.1 or later.
        const auto version = owned(xcb_input_xi_query_version_reply(x, xcb_input_xi_query_version(x, 2, 2), nullptr));
        if (!version || (version->major_version == 2 && version->minor_version < 1))
            return false;
        RawPressMask mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
        xcb_input_xi_select_events(x, screen->root, 1, &mask.header);
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;
        xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &events);
        readMappedWindows();
        return xcb_flush(x) > 0;
    }

    // Every request goes out before the first reply is awaited. A window that changes meanwhile
    // is reported again by the events asked for above, which are handled after these answers.
    void readMappedWindows()
    {
        const auto tree = owned(xcb_query_tree_reply(x, xcb_query_tree(x, screen->root), nullptr));
        if (!tree)
            return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>> cookies;
        for (int i = 0; i < count; ++i)
            cookies.emplace_back(xcb_get_window_attributes(x, children[i]), xcb_get_geometry(x, children[i]));
        // Bottom to top; the lowest of several mapped windows was put there.
        std::vector<xcb_window_t> shown;
        for (int i = 0; i < count; ++i) {
            const auto attributes = owned(xcb_get_window_attributes_reply(x, cookies[i].first, nullptr));
            const auto geometry = owned(xcb_get_geometry_reply(x, cookies[i].second, nullptr));
            if (!attributes || !geometry || attributes->map_state == XCB_MAP_STATE_UNMAPPED || isOwnWindow(children[i]))
                continue;
            shown.push_back(children[i]);
            if (attributes->override_redirect)
                unmanaged[children[i]] = frame(*geometry);
        }
        if (shown.size() > 1)
            lowered.insert(shown.front());
    }

    // A window's frame on the root, its border included.
    static QRect frame(int x, int y, int width, int height, int border)
    {
        return {x, y, width + 2 * border, height + 2 * border};
    }
    static QRect frame(const xcb_get_geometry_reply_t& geometry)
    {
        return frame(geometry.x, geometry.y, geometry.width, geometry.height, geometry.border_width);
    }

    // A grab of every key with each set of the passed modifiers on the root window, which sees every
    // key whatever window has the focus beneath it. One that another client grabbed already (a
    // window manager's binding) stays that client's: the server refuses it alone.
    void grabKeys()
    {
        const xcb_setup_t* setup = xcb_get_setup(x);
        for (int key = setup->min_keycode; key <= setup->max_keycode; ++key) {
            for (uint32_t set = 0; set < (1U << kPassedModifiers.size()); ++set) {
                uint16_t modifiers = 0;
                for (size_t bit = 0; bit < kPassedModifiers.size(); ++bit)
                    modifiers |= (set >> bit) & 1 ? kPassedModifiers[bit] : 0;
                xcb_grab_key(
                    x, 0, screen->root, modifiers, xcb_keycode_t(key), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            }
        }
    }

    void passKeysTo(xcb_window_t window)
    {
        if (window == keyTarget)
            return;
        xcb_ungrab_key(x, XCB_GRAB_ANY, screen->root, XCB_MOD_MASK_ANY);
        keyTarget = window;
        if (window == XCB_NONE) {
            xcb_flush(x);
            return;
        }
        grabKeys();
        // A round trip: the grabs stand before the caller maps the window, so that a key typed as
        // soon as it shows is the window's.
        std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    }

    // A key a passive grab brought here goes on to the target as though typed there; the receiver
    // reads it with its own keyboard map.
    void passKey(const xcb_key_press_event_t& key)
    {
        if (keyTarget == XCB_NONE)
            return;
        if ((key.response_type & 0x7F) == XCB_KEY_PRESS)
            keysDown.insert(key.detail);
        else
            keysDown.erase(key.detail);
        xcb_key_press_event_t passed = key;
        passed.event = keyTarget;
        passed.child = XCB_NONE;
        xcb_send_event(x, 0, keyTarget, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&passed));
        xcb_flush(x);
    }

    // Whether another client holds the keyboard, or the pointer: a grab of this connection's is
    // refused then. One granted is given back in the same flush, before the server reads another
    // client's request.
    // Whether a key a passive grab brought here is still down, as the server has the keys now.
    bool holdsKeyboard()
    {
        if (keysDown.empty())
            return false;
        const auto keymap = owned(xcb_query_keymap_reply(x, xcb_query_keymap(x), nullptr));
        std::erase_if(
            keysDown, [&keymap](xcb_keycode_t key) { return !keymap || !(keymap->keys[key / 8] & (1 << (key % 8))); });
        return !keysDown.empty();
    }
    static bool refused(uint8_t status)
    {
        return status == XCB_GRAB_STATUS_ALREADY_GRABBED || status == XCB_GRAB_STATUS_FROZEN;
    }
    bool keyboardHeldElsewhere()
    {
        // Asked while this connection holds it, the grab would be granted and its ungrab would end
        // the one a held key started.
        if (holdsKeyboard())
            return false;
        const xcb_grab_keyboard_cookie_t cookie
            = xcb_grab_keyboard(x, 0, screen->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_ungrab_keyboard(x, XCB_CURRENT_TIME);
        const auto reply = owned(xcb_grab_keyboard_reply(x, cookie, nullptr));
        return reply && refused(reply->status);
    }
    bool pointerHeldElsewhere() const
    {
        const xcb_grab_pointer_cookie_t cookie = xcb_grab_pointer(
            x, 0, screen->root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(x, XCB_CURRENT_TIME);
        const auto reply = owned(xcb_grab_pointer_reply(x, cookie, nullptr));
        return reply && refused(reply->status);
    }

    // A locker holds the keyboard, and covers the screen or holds the pointer too (one that leaves
    // the windows seen covers none, and one that draws on the compositing overlay none the root
    // has). A full-screen window that leaves the keyboard alone is no lock.
    bool locked() { return keyboardHeldElsewhere() && (covered() || pointerHeldElsewhere()); }

    bool covered() const
    {
        const std::vector<QRect> monitors = monitorFrames(*screen);
        return std::ranges::any_of(unmanaged, [this, &monitors](const auto& window) {
            return !lowered.contains(window.first) && std::ranges::any_of(monitors, [&window](const QRect& monitor) {
                return window.second.contains(monitor);
            });
        });
    }

    Seen handle(const xcb_generic_event_t* event)
    {
        switch (event->response_type & 0x7F) {
        case XCB_GE_GENERIC: {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event);
            const bool press = generic->extension == inputOpcode && generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS;
            return {.pressed = press && (raw->detail == kLeftButton || raw->detail == kRightButton)};
        }
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->override_redirect && !isOwnWindow(map->window)) {
                // Asked now, so that the events after this one are handled knowing it.
                const auto geometry = owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, map->window), nullptr));
                if (geometry)
                    unmanaged[map->window] = frame(*geometry);
            }
            return {.mapped = true, .restacked = true};
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (configure->above_sibling == XCB_NONE)
                lowered.insert(configure->window);
            else
                lowered.erase(configure->window);
            if (const auto known = unmanaged.find(configure->window); known != unmanaged.end())
                known->second
                    = frame(configure->x, configure->y, configure->width, configure->height, configure->border_width);
            return {.restacked = true};
        }
        case XCB_UNMAP_NOTIFY:
            unmanaged.erase(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
            return {.restacked = true};
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t window = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
            unmanaged.erase(window);
            lowered.erase(window);
            return {.restacked = true};
        }
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            passKey(*reinterpret_cast<const xcb_key_press_event_t*>(event));
            return {};
        case XCB_FOCUS_IN:
            return {
                .focusRemoved = reinterpret_cast<const xcb_focus_in_event_t*>(event)->detail == XCB_NOTIFY_DETAIL_NONE};
        default:
            return {};
        }
    }
};

GlobalEventMonitor::GlobalEventMonitor(QObject* parent) : QObject(parent)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto connection = std::make_unique<Connection>();
    int screen = 0;
    connection->x = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection->x)) {
        qCWarning(lcPlatform) << "Cannot watch presses outside Tavro: no second connection to the X server";
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection->x));
    for (int i = 0; i < screen && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    connection->screen = screens.data;
    if (!connection->watch()) {
        qCWarning(lcPlatform) << "Cannot watch presses outside Tavro: the X server has no XInput 2.1";
        return;
    }
    connection->notifier
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection->x), QSocketNotifier::Read);
    connect(connection->notifier.get(), &QSocketNotifier::activated, this, &GlobalEventMonitor::readArrivedEvents);
    m_connection = std::move(connection);
    m_lockPoll.setInterval(kLockPollInterval);
    connect(&m_lockPoll, &QTimer::timeout, this, &GlobalEventMonitor::updateLocked);
    m_lockPoll.start();
    m_locked = m_connection->locked();
}

// Closing the connection ends its selections with it.
GlobalEventMonitor::~GlobalEventMonitor() = default;

bool GlobalEventMonitor::isActive() const
{
    return m_connection && m_connection->notifier->isEnabled();
}

bool GlobalEventMonitor::isLocked() const
{
    return m_locked;
}

void GlobalEventMonitor::passKeysTo(WId window)
{
    if (isActive())
        m_connection->passKeysTo(xcb_window_t(window));
}

void GlobalEventMonitor::updateLocked()
{
    const bool locked = m_connection->locked();
    if (locked == m_locked)
        return;
    m_locked = locked;
    Q_EMIT lockedChanged(locked);
}

// Each event is told before the next is read, the lock read again after each that may change it: a
// press is judged by whoever holds the keyboard as it is handled.
void GlobalEventMonitor::readArrivedEvents()
{
    if (!isActive())
        return;
    // A receiver may end this monitor.
    const WhileAlive alive(this);
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection->x)) {
        const Seen seen = m_connection->handle(event);
        std::free(event);
        const bool wasLocked = m_locked;
        if (seen.restacked)
            updateLocked();
        if (alive && seen.mapped && !m_locked && !wasLocked)
            Q_EMIT windowMapped();
        if (alive && seen.focusRemoved)
            Q_EMIT focusRemoved();
        if (alive && seen.pressed && !m_connection->keyboardHeldElsewhere())
            Q_EMIT mouseDown();
        if (!alive)
            return;
    }
    if (xcb_connection_has_error(m_connection->x)) {
        qCWarning(lcPlatform) << "The X server closed the connection that watched presses outside Tavro";
        m_connection->notifier->setEnabled(false);
    }
}

} // namespace tavro
