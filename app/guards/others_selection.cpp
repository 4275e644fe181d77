/*
 * Fetches the text of a selection that another program holds, over an X connection separate from
 * Qt's. ask() sends the request and returns at once; the answer arrives later through the
 * notifier, read_events() matches it to the request, and take_the_answer() stores the text for
 * text() to give. asking_window_ stands for the one request under way, and forget() ends it. On a
 * platform other than xcb no connection is made.
 */
#include "others_selection.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB hands over replies and events allocated with malloc, for the caller to free; a null one is
// harmless here.
template <typename Reply> Owned<Reply> owned(Reply *reply)
{
    return {reply, &std::free};
}

xcb_atom_t atom_named(xcb_connection_t *connection, const QByteArray &name)
{
    // The 0 has the server create the atom if it does not exist yet. This waits for the server's
    // reply.
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

OthersSelection::OthersSelection(QObject *parent) : QObject(parent)
{
    if (QGuiApplication::platformName() != u"xcb")
        return;
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect() returns an object even when it fails, which still has to be given back through
    // xcb_disconnect().
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    text_format_ = atom_named(connection_, QByteArrayLiteral("UTF8_STRING"));
    landing_ = atom_named(connection_, QByteArrayLiteral("ZANTIVO_SELECTION"));
    events_ =
        new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(events_, &QSocketNotifier::activated, this, &OthersSelection::read_events);
}

OthersSelection::~OthersSelection()
{
    // The notifier goes before the connection it watches.
    delete events_;
    if (connection_)
        xcb_disconnect(connection_);
}

void OthersSelection::ask()
{
    forget();
    if (!connection_)
        return;
    // Each request gets a window of its own, so a late answer to an earlier one names another
    // requestor and is not taken for this one.
    asking_window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, asking_window_, root_, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(connection_, asking_window_, XCB_ATOM_PRIMARY, text_format_, landing_,
                          XCB_CURRENT_TIME);
    // XCB holds requests in a buffer; without the flush this one could wait there unsent.
    xcb_flush(connection_);
}

void OthersSelection::forget()
{
    text_.reset();
    if (!asking_window_)
        return;
    // The property that an answer was written to goes with its window.
    xcb_destroy_window(connection_, asking_window_);
    xcb_flush(connection_);
    asking_window_ = 0;
}

const std::optional<QString> &OthersSelection::text() const
{
    return text_;
}

void OthersSelection::read_events()
{
    // Reads until nothing is left: XCB may take several events off the socket at once, and the
    // notifier does not fire for those already in its queue.
    while (const auto event = owned(xcb_poll_for_event(connection_))) {
        constexpr uint8_t kSentByAClient = 0x80;
        // The holder's answer comes by SendEvent, which sets the top bit: 31 arrives as 159 and is
        // 31 again once masked.
        if ((event->response_type & ~kSentByAClient) != XCB_SELECTION_NOTIFY)
            continue;
        const auto *answer = reinterpret_cast<const xcb_selection_notify_event_t *>(event.get());
        // No property means that the selection was not converted, so text_ stays empty.
        if (asking_window_ && answer->requestor == asking_window_ &&
            answer->property != XCB_ATOM_NONE)
            take_the_answer(answer->property);
    }
    // A connection that the server has ended stays readable for ever.
    if (xcb_connection_has_error(connection_))
        events_->setEnabled(false);
}

// The X server answers at once: only the holder of the selection may not.
void OthersSelection::take_the_answer(quint32 property)
{
    // The server counts the length in units of four bytes. For a longer text bytes_after is not 0,
    // and none of it is kept rather than a part.
    constexpr uint32_t kMostWords = kMostBytes / 4;
    const auto reply =
        owned(xcb_get_property_reply(connection_,
                                     xcb_get_property(connection_, 1, asking_window_, property,
                                                      XCB_GET_PROPERTY_TYPE_ANY, 0, kMostWords),
                                     nullptr));
    // A text in pieces (INCR) is one of more than the server takes at once.
    if (reply && reply->type == text_format_ && reply->format == 8 && reply->bytes_after == 0)
        text_ = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())),
                                  xcb_get_property_value_length(reply.get()));
}
