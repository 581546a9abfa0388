#pragma once
// What the benchmarks read from a real X server and send through it: the moment a named top-level
// window is mapped or unmapped, as the server reports it, and keys pressed through XTEST, as a
// person's keyboard would.

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace tavro::test {

// An X connection of its own that watches the maps and unmaps of the display's top-level windows.
class WindowMaps
{
public:
    // The time a window was mapped, on the clock of the caller, and the window.
    struct Map
    {
        xcb_window_t window = 0;
        double atMs = 0;
    };

    explicit WindowMaps(const QString& display) : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        roundTrip();
    }
    ~WindowMaps() { xcb_disconnect(m_connection); }

    WindowMaps(const WindowMaps&) = delete;
    WindowMaps& operator=(const WindowMaps&) = delete;

    // Drops the maps and unmaps reported so far.
    void forgetEarlier()
    {
        roundTrip();
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // The next map of a window whose name contains `name` (any window for an empty one) within
    // `timeoutMs`, its time read off `clock` as the server's report arrives.
    std::optional<Map> waitForMap(const QString& name, const QElapsedTimer& clock, int timeoutMs)
    {
        std::optional<Map> found;
        waitForEvent(timeoutMs, [&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                return false;
            const Map map{reinterpret_cast<xcb_map_notify_event_t*>(event)->window, double(clock.nsecsElapsed()) / 1e6};
            if (name.isEmpty() || windowName(map.window).contains(name))
                found = map;
            return found.has_value();
        });
        return found;
    }

    // Whether `window` was unmapped (or destroyed) within `timeoutMs`.
    bool waitForUnmap(xcb_window_t window, int timeoutMs)
    {
        return waitForEvent(timeoutMs, [&](xcb_generic_event_t* event) {
            const int type = event->response_type & 0x7f;
            return (type == XCB_UNMAP_NOTIFY && reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == window)
                || (type == XCB_DESTROY_NOTIFY
                    && reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window);
        });
    }

    // Gives `window` the keyboard focus, as a click on it would.
    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        roundTrip();
    }

    // Presses and releases the key that types `keysym` (an X keysym: '1', 0xff1b for Escape) through
    // XTEST; false where no key types it. Both are sent when this returns.
    bool pressKey(xcb_keysym_t keysym)
    {
        const std::optional<xcb_keycode_t> code = keycodeOf(keysym);
        if (!code)
            return false;
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_connection);
        return true;
    }

private:
    void roundTrip() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    // Reads events as they come until `matches` holds for one or `timeoutMs` has passed.
    template <typename Matches> bool waitForEvent(int timeoutMs, Matches matches)
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool matched = matches(event);
                std::free(event);
                if (matched)
                    return true;
            }
            if (deadline.hasExpired() || xcb_connection_has_error(m_connection))
                return false;
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&descriptor, 1, int(std::max<qint64>(1, deadline.remainingTime())));
        }
    }

    // The window's _NET_WM_NAME, else its WM_NAME.
    QString windowName(xcb_window_t window)
    {
        const char netName[] = "_NET_WM_NAME";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, sizeof netName - 1, netName), nullptr);
        const xcb_atom_t utf8Name = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        QString name;
        for (const xcb_atom_t property : {utf8Name, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
                xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
            if (reply && name.isEmpty()) {
                name = QString::fromUtf8(
                    static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
            }
            std::free(reply);
        }
        return name;
    }

    std::optional<xcb_keycode_t> keycodeOf(xcb_keysym_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr);
        if (!mapping)
            return std::nullopt;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        const int perCode = mapping->keysyms_per_keycode;
        std::optional<xcb_keycode_t> found;
        for (int i = 0; i < count * perCode && !found; ++i) {
            if (keysyms[i] == keysym)
                found = xcb_keycode_t(setup->min_keycode + i / perCode);
        }
        std::free(mapping);
        return found;
    }

    xcb_connection_t* m_connection;
};

} // namespace tavro::test
