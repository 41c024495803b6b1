// The window manager's frame round a window, read from its _NET_FRAME_EXTENTS, asked for before the first map.
#include "platform/qt/frame_extents.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace rt::qt {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, length, name), nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property; none when it has not got it.
std::vector<std::uint32_t> Values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                  std::uint32_t most) {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, most), nullptr));
    if (!r || r->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    return {values, values + xcb_get_property_value_length(r.get()) / 4};
}

xcb_window_t Root(xcb_connection_t* c, xcb_window_t window) {
    Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return r ? r->root : 0;
}

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_atom_t extents = 0, request = 0;
};

std::optional<Display> Look(xcb_connection_t* c) {
    const Display d{c, Atom(c, "_NET_FRAME_EXTENTS"), Atom(c, "_NET_REQUEST_FRAME_EXTENTS")};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    for (std::uint32_t atom : Values(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024))
        if (atom == d.request) return d;
    return std::nullopt;
}

// Qt's own connection, when it runs on X11 under a window manager that estimates frames; looked up once.
std::optional<Display> Estimating() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return std::nullopt;
    static xcb_connection_t* seen = nullptr;
    static std::optional<Display> display;
    if (c != seen) display = Look(seen = c);
    return display;
}

void Ask(const Display& d, xcb_window_t window) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = d.request;
    xcb_send_event(d.connection, 0, Root(d.connection, window),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(d.connection);
}

// Left, right, top, bottom, as the property holds them.
std::optional<QMargins> Read(const Display& d, xcb_window_t window) {
    const std::vector<std::uint32_t> v = Values(d.connection, window, d.extents, XCB_ATOM_CARDINAL, 4);
    if (v.size() != 4) return std::nullopt;
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
}

std::optional<QMargins> Estimate(const Display& d, Qt::WindowFlags flags, bool sizable) {
    QWidget probe(nullptr, flags);
    probe.resize(200, 100);
    if (!sizable) probe.setFixedSize(probe.size());
    const auto window = static_cast<xcb_window_t>(probe.winId());
    Ask(d, window);
    // The window manager answers at once; the bound keeps one that does not from holding the game.
    std::optional<QMargins> extents = Read(d, window);
    for (int tries = 0; !extents && tries < 250; ++tries) {
        QThread::msleep(2);
        extents = Read(d, window);
    }
    return extents;
}

}  // namespace

std::optional<QMargins> FrameExtents(const QWidget& shown) {
    const std::optional<Display> d = Estimating();
    return d ? Read(*d, static_cast<xcb_window_t>(shown.winId())) : std::nullopt;
}

// One window per kind is asked about: the window manager's theme does not change while the game runs.
std::optional<QMargins> EstimatedFrameExtents(Qt::WindowFlags flags, bool sizable) {
    const std::optional<Display> d = Estimating();
    if (!d) return std::nullopt;
    static std::map<std::pair<Qt::WindowFlags::Int, bool>, std::optional<QMargins>> known;
    const auto key = std::make_pair(flags.toInt(), sizable);
    auto it = known.find(key);
    if (it == known.end()) it = known.emplace(key, Estimate(*d, flags, sizable)).first;
    return it->second;
}

}  // namespace rt::qt
