// Messages between applications on the test server: own events travel as
// tokens, texts of other clients are taken (or only the partner's, as the
// site chooses) and collected per sender within bounds.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"

#include "dbm/zor_value.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"

#include <X11/Intrinsic.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Translated {
    std::string text;
    bool restricted;
};

class Recording_dialog : public Frame_dialog_interface {
public:
    zor_boolean translate_message(const char* text, Zor_event**, zor_boolean restricted) override
    {
        seen.push_back({text, restricted != 0});
        return true;
    }
    std::vector<Translated> seen;
};

// The next client message of a connection (the server is synchronised first).
bool next_client_message(Display* d, XClientMessageEvent* out)
{
    XSync(d, False);
    while (XPending(d) > 0) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == ClientMessage) {
            *out = ev.xclient;
            return true;
        }
    }
    return false;
}

class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = gui::display_for_depth(24);
        if (name.empty())
            GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
        d = gui::open_display(name);
        other = gui::open_display(name);
        ASSERT_NE(d, nullptr);
        ASSERT_NE(other, nullptr);
        own = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        sender_a = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
        sender_b = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
        XSync(other, False);
        eve_receiver_name = "ZOR_TARSEL";
        eve_init_receiver(d, own);
        frame_install_dialog(&dialog, "test");
    }
    void TearDown() override
    {
        frame_install_dialog(nullptr, nullptr);
        ::unsetenv(eve_text_senders_setting);
        eve_set_accept_foreign_texts(true);
        eve_reset_receiver();
        if (other != nullptr)
            XCloseDisplay(other);
        if (d != nullptr)
            XCloseDisplay(d);
    }

    // One piece of a text from another client, as it arrives.
    XClientMessageEvent piece(Window from, const char* bytes, std::size_t n)
    {
        XClientMessageEvent ev{};
        ev.type = ClientMessage;
        ev.window = from;
        ev.message_type = glob_XA_tarsel_atom;
        ev.format = 8;
        std::memcpy(ev.data.b, bytes, n < 20 ? n : 20);
        return ev;
    }
    // Feeds a whole text in pieces; the answer of the last piece.
    bool feed_text(Window from, const std::string& text)
    {
        const std::string bytes = text + '\0';
        bool last = false;
        for (std::size_t at = 0; at < bytes.size(); at += 20) {
            Zor_event* slot = nullptr;
            last = eve_receive_message(piece(from, bytes.data() + at, bytes.size() - at), &slot);
        }
        return last;
    }

    std::string name;
    Display* d = nullptr;
    Display* other = nullptr;
    Window own = 0, sender_a = 0, sender_b = 0;
    Recording_dialog dialog;
};

TEST_F(Messages, OwnEventsTravelAsTokensAndAreTakenOnce)
{
    int cell = 0;
    auto* event = reinterpret_cast<Zor_event*>(&cell);
    eve_own_message(event);
    EXPECT_EQ(eve_pending_own_messages(), 1);
    XClientMessageEvent ev{};
    ASSERT_TRUE(next_client_message(d, &ev));
    EXPECT_EQ(ev.window, own);
    EXPECT_EQ(ev.format, 32);
    EXPECT_NE(ev.data.l[0], reinterpret_cast<long>(event)) << "the address went on the wire";

    Zor_event* slot = nullptr;
    EXPECT_TRUE(eve_receive_message(ev, &slot, true)); // a peek leaves it pending
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(eve_receive_message(ev, &slot));
    EXPECT_EQ(slot, event);
    EXPECT_EQ(eve_pending_own_messages(), 0);

    // The same event again, or one that carries an address, is not taken.
    Zor_event* again = nullptr;
    EXPECT_FALSE(eve_receive_message(ev, &again));
    XClientMessageEvent forged = ev;
    forged.data.l[0] = reinterpret_cast<long>(event);
    EXPECT_FALSE(eve_receive_message(forged, &again));
    EXPECT_EQ(again, nullptr);

    // A posted null event still ends a wait.
    eve_own_message(nullptr);
    ASSERT_TRUE(next_client_message(d, &ev));
    slot = event;
    EXPECT_TRUE(eve_receive_message(ev, &slot));
    EXPECT_EQ(slot, nullptr);
}

// Any client of the display may send texts, to be evaluated restricted;
// the site may take the linked partner's only, and the first text it
// refuses then says so, once.
TEST_F(Messages, TextsOfAnyClientAreTakenUnlessTheSiteTakesThePartnersOnly)
{
    const std::string refused = "texts of other programs than the linked partner are refused (Tarsel_XTexts=partner)\n";
    const struct {
        const char* setting;  // null: not set
        bool taken;
        std::string lines;
    } cases[] = {
        {nullptr, true, ""},
        {"", true, ""},
        {"any", true, ""},
        {"partner", false, refused},
        {"Partner", false,
         "Tarsel_XTexts=Partner is neither any nor partner: texts are taken from the linked partner only\n" + refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting != nullptr ? c.setting : "not set");
        if (c.setting != nullptr)
            ::setenv(eve_text_senders_setting, c.setting, 1);
        else
            ::unsetenv(eve_text_senders_setting);
        dialog.seen.clear();
        Mes_print_capture out;
        eve_init_receiver(d, own);
        EXPECT_EQ(feed_text(sender_a, "a text of more than twenty bytes"), c.taken);
        EXPECT_EQ(feed_text(sender_b, "second"), c.taken);
        EXPECT_EQ(out.text(), c.lines);
        ASSERT_EQ(dialog.seen.size(), c.taken ? 2u : 0u);
        for (const Translated& t : dialog.seen)
            EXPECT_TRUE(t.restricted);
    }
}

TEST_F(Messages, TextsOfTheLinkedPartnerAreAccepted)
{
    eve_set_accept_foreign_texts(false);
    eve_master_name = "KWAL_MOKRA";
    XSetSelectionOwner(other, XInternAtom(other, "KWAL_MOKRA", False), sender_b, CurrentTime);
    XSync(other, False);
    {
        Mes_print_capture refused;
        EXPECT_FALSE(feed_text(sender_a, "not the partner"));
        EXPECT_NE(refused.text().find("refused"), std::string::npos);
    }
    EXPECT_TRUE(feed_text(sender_b, "partner"));
    eve_master_name.clear();
    ASSERT_EQ(dialog.seen.size(), 1u);
    EXPECT_EQ(dialog.seen[0].text, "partner");
}

TEST_F(Messages, InterleavedSendersAreCollectedApart)
{
    const std::string a = "first sender's text, forty bytes long...";
    const std::string b = "second sender, also more than twenty";
    const std::string abytes = a + '\0', bbytes = b + '\0';
    Zor_event* slot = nullptr;
    for (std::size_t at = 0; at < 60; at += 20) {
        if (at < abytes.size())
            eve_receive_message(piece(sender_a, abytes.data() + at, abytes.size() - at), &slot);
        if (at < bbytes.size())
            eve_receive_message(piece(sender_b, bbytes.data() + at, bbytes.size() - at), &slot);
    }
    ASSERT_EQ(dialog.seen.size(), 2u);
    EXPECT_EQ(dialog.seen[0].text, b);
    EXPECT_EQ(dialog.seen[1].text, a);
}

TEST_F(Messages, ShortFramedTextsAndOverlongTexts)
{
    Zor_event* slot = nullptr;
    const char open[20] = {5, '*', 'O', 'P', 'E', 'N', '*', 'x', 'y'};
    EXPECT_TRUE(eve_receive_message(piece(sender_a, open, 20), &slot));
    char no_end[20];
    std::memset(no_end, 'q', sizeof no_end);
    no_end[1] = '*';
    EXPECT_TRUE(eve_receive_message(piece(sender_a, no_end, 20), &slot));
    ASSERT_EQ(dialog.seen.size(), 2u);
    EXPECT_EQ(dialog.seen[0].text, "OPEN");
    EXPECT_EQ(dialog.seen[1].text, std::string(18, 'q'));

}

// A fault box that only counts: the box of a severe error would wait for
// a click.
class Counted_boxes : public Fau_display_interface {
public:
    Counted_boxes() : previous_(fau_install_display(this, "test")) {}
    ~Counted_boxes() override { fau_install_display(previous_, nullptr); }
    zor_boolean has_message_box() override { return true; }
    int message_box(const char*) override
    {
        ++shown;
        return 0;
    }
    int shown = 0;

private:
    Fau_display_interface* previous_;
};

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A text of 1024 bytes or more is dropped to its end with one line, never
// a box that waits: none of its rest arrives as a text, not even a piece
// that looks short framed; the sender's next text arrives whole.
TEST_F(Messages, OverlongTextsAreDroppedToTheirEndWithOneLine)
{
    const struct {
        std::size_t length;
        bool taken;
    } cases[] = {{1023, true}, {1024, false}, {1140, false}, {5000, false}};
    Counted_boxes boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        dialog.seen.clear();
        std::string text(c.length, 'z');
        if (c.length > 1061)
            text[1061] = '*';  // byte 1 of the 54th piece
        Mes_print_capture capture;
        EXPECT_EQ(feed_text(sender_a, text), c.taken);
        EXPECT_EQ(capture.text(), c.taken ? "" : "received message is too long\n");
        EXPECT_EQ(dialog.seen.size(), c.taken ? 1u : 0u);
        EXPECT_TRUE(feed_text(sender_a, "after"));
        ASSERT_FALSE(dialog.seen.empty());
        EXPECT_EQ(dialog.seen.back().text, "after");
        EXPECT_EQ(eve_collecting_senders(), 0);
    }
    EXPECT_EQ(boxes.shown, 0);
}

// The window field is the sender's to choose: pieces under a hundred
// thousand forged ids keep a bounded number of buffers, and a real
// sender's text still arrives whole.
TEST_F(Messages, ForgedSenderIdsKeepTheBuffersBounded)
{
    char filler[20];
    std::memset(filler, 'f', sizeof filler);
    Zor_event* slot = nullptr;
    {
        Mes_print_capture quiet;
        for (Window forged = 1; forged <= 100000; ++forged)
            eve_receive_message(piece(forged | 0x40000000, filler, 20), &slot);
    }
    EXPECT_EQ(eve_collecting_senders(), eve_max_collecting_senders);
    EXPECT_EQ(eve_collecting_bytes(), eve_max_collecting_senders * 20);
    EXPECT_TRUE(dialog.seen.empty());
    Mes_print_capture quiet;  // it takes the place of a forged one
    EXPECT_TRUE(feed_text(sender_a, "a text of more than twenty bytes"));
    ASSERT_EQ(dialog.seen.size(), 1u);
    EXPECT_EQ(dialog.seen[0].text, "a text of more than twenty bytes");
}

// Texts waiting for their end are bounded per sender and in all: two
// senders' 400,000 pieces without an end hold nothing once they are too
// long (one line each), and when more senders wait than the receiver
// keeps, the one whose last piece is the oldest is dropped with a line.
TEST_F(Messages, TextsWaitingForTheirEndAreBoundedPerSenderAndInAll)
{
    char filler[20];
    std::memset(filler, 'f', sizeof filler);
    Zor_event* slot = nullptr;
    Counted_boxes boxes;
    {
        Mes_print_capture out;
        for (int i = 0; i < 400000; ++i) {
            eve_receive_message(piece(sender_a, filler, 20), &slot);
            eve_receive_message(piece(sender_b, filler, 20), &slot);
            if (i == 40) {
                EXPECT_EQ(eve_collecting_bytes(), 2 * 41 * 20);
            }
        }
        EXPECT_EQ(out.text(), "received message is too long\nreceived message is too long\n");
        EXPECT_EQ(eve_collecting_senders(), 2);
        EXPECT_EQ(eve_collecting_bytes(), 0);
    }
    eve_reset_receiver();
    eve_init_receiver(d, own);

    // Ten more senders than are kept, three pieces each, in turns.
    const int senders = eve_max_collecting_senders + 10;
    Mes_print_capture out;
    for (int round = 0; round < 3; ++round)
        for (Window w = 1; w <= static_cast<Window>(senders); ++w)
            eve_receive_message(piece(w, filler, 20), &slot);
    // Each piece of a sender that was dropped began again and dropped the
    // oldest: in the first round ten, in each later one all of them.
    const std::size_t dropped = 10 + 2 * static_cast<std::size_t>(senders);
    EXPECT_EQ(count_of(out.text(), " dropped: 64 texts of other programs wait for their end\n"), dropped);
    EXPECT_EQ(out.text().rfind("text from window 1 dropped:", 0), 0u) << out.text().substr(0, 200);
    // Every one kept began with its last piece.
    EXPECT_EQ(eve_collecting_senders(), eve_max_collecting_senders);
    EXPECT_EQ(eve_collecting_bytes(), eve_max_collecting_senders * 20);
    EXPECT_EQ(boxes.shown, 0);
    EXPECT_TRUE(dialog.seen.empty());
}

TEST_F(Messages, ForeignTypesAndFormatsAreIgnored)
{
    XClientMessageEvent ev = piece(own, "abc", 4);
    ev.message_type = XInternAtom(d, "SOMETHING_ELSE", False);
    Zor_event* slot = nullptr;
    EXPECT_FALSE(eve_receive_message(ev, &slot));
    ev = piece(sender_a, "abc", 4);
    ev.format = 16;
    EXPECT_FALSE(eve_receive_message(ev, &slot));
    EXPECT_TRUE(dialog.seen.empty());
}

TEST_F(Messages, SentTextsArePiecesOfTwentyBytes)
{
    // Another client owns a receiver selection; what it gets is counted.
    XSetSelectionOwner(other, XInternAtom(other, "TEST_RECEIVER", False), sender_a, CurrentTime);
    XSync(other, False);
    const struct {
        std::string text;
        std::size_t pieces;
    } cases[] = {{"", 1}, {std::string(19, 'a'), 1}, {std::string(20, 'b'), 2}, {std::string(45, 'c'), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        eve_send_message(d, "TEST_RECEIVER", 8, c.text.c_str());
        XSync(d, False); // the server has taken every piece before the other side looks
        std::string got;
        std::size_t pieces = 0;
        XClientMessageEvent ev{};
        while (next_client_message(other, &ev)) {
            ++pieces;
            EXPECT_EQ(ev.window, own);
            EXPECT_EQ(ev.format, 8);
            got.append(ev.data.b, 20);
            if (std::memchr(ev.data.b, 0, 20) != nullptr)
                break;
        }
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(std::string(got.c_str()), c.text);
    }
    // Nobody owns this one: nothing is sent.
    eve_send_message(d, "NOBODY_OWNS_THIS", 8, "x");
    XSync(d, False);
    XClientMessageEvent ev{};
    EXPECT_FALSE(next_client_message(other, &ev));
}

// The sender keeps to what a receiver collects: the longest text it takes
// goes out whole, a longer one is refused before any piece leaves.
TEST_F(Messages, TextsLongerThanAReceiverTakesAreNotSentAtAll)
{
    XSetSelectionOwner(other, XInternAtom(other, "TEST_RECEIVER", False), sender_a, CurrentTime);
    XSync(other, False);
    const std::size_t longest = eve_message_buffer_size - 1;
    const struct {
        std::size_t length;
        bool sent;
    } cases[] = {{longest, true}, {longest + 1, false}, {5000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'm');
        EXPECT_EQ(bool(eve_send_message(d, "TEST_RECEIVER", 8, text.c_str())), c.sent);
        XSync(d, False);
        std::string got;
        XClientMessageEvent ev{};
        while (next_client_message(other, &ev)) {
            got.append(ev.data.b, 20);
            if (std::memchr(ev.data.b, 0, 20) != nullptr)
                break;
        }
        EXPECT_EQ(std::string(got.c_str()), c.sent ? text : std::string());
    }
    // The same longest text is what a receiver here still takes whole.
    EXPECT_TRUE(feed_text(sender_a, std::string(longest, 'm')));
    ASSERT_EQ(dialog.seen.size(), 1u);
    EXPECT_EQ(dialog.seen[0].text.size(), longest);
}

TEST_F(Messages, TextsToItselfStayInProcess)
{
    eve_send_message(d, "ZOR_TARSEL", 8, "own text");
    XClientMessageEvent ev{};
    ASSERT_TRUE(next_client_message(d, &ev));
    EXPECT_EQ(ev.format, 32);
    Zor_event* slot = nullptr;
    EXPECT_TRUE(eve_receive_message(ev, &slot));
    ASSERT_EQ(dialog.seen.size(), 1u);
    EXPECT_EQ(dialog.seen[0].text, "own text");
    EXPECT_FALSE(dialog.seen[0].restricted);
}

// An event that counts its own end.
class Counted_event : public Zor_event {
public:
    explicit Counted_event(int* ended) : Zor_event(nullptr), ended_(ended) {}
    ~Counted_event() override { ++*ended_; }

private:
    int* ended_;
};

TEST(OwnMessages, AnEventPostedBeforeTheReceiverExistsIsFreed)
{
    eve_reset_receiver();
    int ended = 0;
    eve_own_message(new Counted_event(&ended));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(eve_pending_own_messages(), 0);
    eve_own_message(nullptr);  // nothing to free
    EXPECT_EQ(eve_pending_own_messages(), 0);
}

TEST(EventLoops, PendingEventsLeaveAnOwnEventForTheMainLoop)
{
    const std::string name = gui::display_for_depth(24);
    if (name.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    XtToolkitInitialize();
    glob_app_context = XtCreateApplicationContext();
    int argc = 0;
    for (int attempt = 0; attempt < 20 && glob_display == nullptr; ++attempt)
        glob_display = XtOpenDisplay(glob_app_context, name.c_str(), "frame_tests", "Zor", nullptr, 0, &argc, nullptr);
    ASSERT_NE(glob_display, nullptr);
    const Window own = XCreateSimpleWindow(glob_display, DefaultRootWindow(glob_display), 0, 0, 1, 1, 0, 0, 0);
    eve_init_receiver(glob_display, own);
    int cell = 0;
    auto* event = reinterpret_cast<Zor_event*>(&cell);
    eve_own_message(event);
    EXPECT_EQ(win_process_pending_events(), 0);
    EXPECT_EQ(eve_pending_own_messages(), 1);
    Zor_event* slot = nullptr;
    win_process_events_until_message(&slot);
    EXPECT_EQ(slot, event);

    eve_own_message(event);
    slot = nullptr;
    win_main_event_loop(&slot);
    EXPECT_EQ(slot, event);
    EXPECT_EQ(eve_pending_own_messages(), 0);
    EXPECT_EQ(win_read_key(false), 0);
    eve_reset_receiver();
    XtCloseDisplay(glob_display);
    XtDestroyApplicationContext(glob_app_context);
    glob_display = nullptr;
    glob_app_context = nullptr;
}

} // namespace
