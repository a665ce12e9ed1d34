#include "v3_partner/v3_partner.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <cstring>

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_partner_link", __DATE__, __TIME__);

// A partner that goes away sends nothing: the wait looks again this often.
constexpr int check_ms = 250;

Display* display_of(const V3_partner_link& link) { return static_cast<Display*>(link.display); }

void show(const V3_partner_link& link, int number)
{
    if (link.show_error)
        link.show_error(number);
    else
        v3_show_error_text(number);
}

} // namespace

bool partner_find(V3_partner_link& link)
{
    Display* d = display_of(link);
    if (!d)
        return false;
    link.partner_atom = XInternAtom(d, "KWAL_MOKRA", True);
    if (link.partner_atom == None)
        return false;
    link.partner_window = XGetSelectionOwner(d, link.partner_atom);
    return link.partner_window != None;
}

int partner_link_start(V3_partner_link& link, void* display, unsigned long main_window)
{
    link.display = display;
    link.main_window = main_window;
    link.partner_atom = link.own_atom = link.partner_window = 0;
    link.up = false;
    if (!partner_find(link))
        return 0;
    Display* d = display_of(link);
    link.own_atom = XInternAtom(d, "KWAL_DRAFTING", False);
    if (link.own_atom == None)
        return 0;
    XSetSelectionOwner(d, link.own_atom, main_window, CurrentTime);
    link.up = true;
    return 1;
}

int partner_link_alive(V3_partner_link& link)
{
    if (!link.up)
        return 0;
    Display* d = display_of(link);
    const Atom own = XInternAtom(d, "KWAL_DRAFTING", True);
    const Window owner = own == None ? None : XGetSelectionOwner(d, own);
    const Window partner = link.partner_window;
    // The partner is the one the link was made with, not a newcomer.
    if (partner_find(link) && own != None && owner != None && link.partner_window == partner)
        return 1;
    link.partner_window = partner;
    link.up = false;
    return 0;
}

int partner_send(V3_partner_link& link, std::string_view marker)
{
    V3_partner_data data;
    Display* d = display_of(link);
    if (!d || !partner_marker_data(marker, data))
        return 0;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = link.main_window;
    ev.xclient.message_type = link.partner_atom;
    ev.xclient.format = 8;
    std::memcpy(ev.xclient.data.b, data.data(), data.size());
    XSendEvent(d, link.partner_window, False, 0, &ev);
    XFlush(d);
    return 1;
}

int partner_transfer(V3_partner_link& link, std::string_view marker)
{
    if (!partner_send(link, marker))
        return 0;
    Display* d = display_of(link);
    for (;;) {
        if (XPending(d) == 0) {
            pollfd fd{ConnectionNumber(d), POLLIN, 0};
            if (poll(&fd, 1, check_ms) <= 0) {
                if (!partner_link_alive(link)) {
                    show(link, 91);
                    return 0;
                }
                continue;
            }
            if (XPending(d) == 0 && !partner_link_alive(link)) {
                show(link, 91);
                return 0;
            }
            continue;
        }
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == ClientMessage) {
            if (ev.xclient.message_type != link.own_atom || ev.xclient.format != 8)
                continue;
            // Answers count only from the partner's own window while the link lives.
            if (ev.xclient.window != link.partner_window || !partner_link_alive(link))
                continue;
            V3_partner_data data;
            std::memcpy(data.data(), ev.xclient.data.b, data.size());
            switch (partner_classify(data)) {
            case V3_partner_answer::ignored: continue;
            case V3_partner_answer::done: return 1;
            case V3_partner_answer::error: show(link, 89); continue;
            case V3_partner_answer::other: show(link, 90); return 0;
            }
        }
        if (!partner_link_alive(link)) {
            show(link, 91);
            return 0;
        }
    }
}
