// A stand-in for the CAD partner of the linked mode, for the tests: an X
// client that owns the partner's selection "KWAL_MOKRA", writes every frame
// it receives to a log ("frame PIECES TEXT") and answers each notice as its
// mode says:
//   done    "*TRANDONE*"        error   "*TRANERROR*"
//   silent  never answers       vanish  exits at the first notice
//   foreign "*TRANDONE*" from a window that does not own the selection,
//           then after a second "*TRANERROR*" from its own
// The answer goes to the owner of "KWAL_DRAFTING", from the stand-in's own
// window. "ready" is logged once the selection is owned; the stand-in ends
// by itself after three minutes.
//
// usage: mokra_standin DISPLAY LOG MODE

#include "v2uru_link/s_mokra_frames.h"

#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

void answer(Display* display, Window own, const char* text, std::ofstream& log)
{
    const Atom drafting = XInternAtom(display, "KWAL_DRAFTING", False);
    const Window target = XGetSelectionOwner(display, drafting);
    if (target == None) {
        log << "no drafting program" << std::endl;
        return;
    }
    for (const V2uru_mokra_piece& piece : v2uru_mokra_pieces(*v2uru_mokra_frame(text))) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = own;
        ev.xclient.message_type = drafting;
        ev.xclient.format = 8;
        std::memcpy(ev.xclient.data.b, piece.data(), piece.size());
        XSendEvent(display, target, False, 0, &ev);
    }
    XFlush(display);
    log << "answered " << text << std::endl;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: mokra_standin DISPLAY LOG MODE\n");
        return 2;
    }
    const std::string mode = argv[3];
    std::ofstream log(argv[2], std::ios::app);
    Display* display = XOpenDisplay(argv[1]);
    if (display == nullptr || !log) {
        std::fprintf(stderr, "mokra_standin: cannot open %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    const Window own = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(display, "KWAL_MOKRA", False);
    XSetSelectionOwner(display, selection, own, CurrentTime);
    XSync(display, False);
    if (XGetSelectionOwner(display, selection) != own) {
        log << "selection not owned" << std::endl;
        return 3;
    }
    log << "ready" << std::endl;

    V2uru_mokra_frame_reader reader;
    std::size_t pieces = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < end) {
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
            continue;
        }
        XEvent ev;
        XNextEvent(display, &ev);
        if (ev.type != ClientMessage || ev.xclient.format != 8)
            continue;
        V2uru_mokra_piece piece;
        std::memcpy(piece.data(), ev.xclient.data.b, piece.size());
        ++pieces;
        const auto outcome = reader.add(piece);
        if (outcome == V2uru_mokra_frame_reader::Outcome::incomplete)
            continue;
        if (outcome == V2uru_mokra_frame_reader::Outcome::malformed) {
            log << "malformed frame" << std::endl;
            pieces = 0;
            continue;
        }
        log << "frame " << pieces << " " << reader.text() << std::endl;
        pieces = 0;
        if (mode == "vanish") {
            log << "vanished" << std::endl;
            XCloseDisplay(display);
            return 0;
        }
        if (mode == "done")
            answer(display, own, v2uru_mokra_answer_done, log);
        else if (mode == "error")
            answer(display, own, v2uru_mokra_answer_error, log);
        else if (mode == "foreign") {
            const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
            answer(display, other, v2uru_mokra_answer_done, log);
            XDestroyWindow(display, other);
            XSync(display, False);
            poll(nullptr, 0, 1000);
            answer(display, own, v2uru_mokra_answer_error, log);
        }
    }
    XCloseDisplay(display);
    return 0;
}
