// Stands in for another program that takes the primary selection, tells
// whoever asks that it holds it in as many formats as the command line says,
// and never hands over any of them. It prints "holding" once it holds the
// selection, and "asked for FORMAT" for each format it is asked for.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Looks up the server's number for a name in a blocking round trip. The 0 passed as only_if_exists
// has the server create an atom that does not exist yet, so made-up format names work too. Without
// a reply the result is XCB_ATOM_NONE.
xcb_atom_t atom_named(xcb_connection_t *connection, const std::string &name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, name.size(), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The reverse lookup, for printing. The reply's name has no terminating zero, hence the explicit
// length; an atom that the server does not know gives "?".
std::string name_of(xcb_connection_t *connection, xcb_atom_t atom)
{
    xcb_get_atom_name_reply_t *reply =
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
    std::string name =
        reply ? std::string(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply))
              : std::string("?");
    std::free(reply);
    return name;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const int format_count = std::atoi(argv[1]);
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // Never mapped: a selection needs a window as its owner, and this one serves for nothing else.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t targets = atom_named(connection, "TARGETS");
    std::vector<xcb_atom_t> formats{targets, atom_named(connection, "UTF8_STRING")};
    // The count leaves out TARGETS itself: 4 gives UTF8_STRING and application/x-format-2 to -4,
    // five atoms in all. With 1 or less, the two atoms above remain.
    for (int i = 2; i <= format_count; ++i)
        formats.push_back(atom_named(connection, "application/x-format-" + std::to_string(i)));
    xcb_set_selection_owner(connection, window, XCB_ATOM_PRIMARY, XCB_CURRENT_TIME);
    // Setting the owner brings no reply, so the server is asked who holds the selection now.
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, XCB_ATOM_PRIMARY), nullptr);
    const bool holding = owner && owner->owner == window;
    std::free(owner);
    if (!holding)
        return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    // Null comes once the connection breaks, which ends the program.
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        // The top bit only marks events sent by another client, so it is masked off.
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto *request = reinterpret_cast<xcb_selection_request_event_t *>(event);
            std::printf("asked for %s\n", name_of(connection, request->target).c_str());
            std::fflush(stdout);
            // Requests for other formats get no notification, not even a refusal, so the asker is
            // left waiting.
            if (request->target == targets) {
                // The list has to be in place before the notification below, on which the
                // requestor reads it.
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor,
                                    request->property, XCB_ATOM_ATOM, 32, formats.size(),
                                    formats.data());
                xcb_selection_notify_event_t answer{};
                answer.response_type = XCB_SELECTION_NOTIFY;
                answer.time = request->time;
                answer.requestor = request->requestor;
                answer.selection = request->selection;
                answer.target = request->target;
                answer.property = request->property;
                xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char *>(&answer));
                // The loop blocks next, and the answer could otherwise stay in the output buffer.
                xcb_flush(connection);
            }
        }
        std::free(event);
    }
    return 0;
}
