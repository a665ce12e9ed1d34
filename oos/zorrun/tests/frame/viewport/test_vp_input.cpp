// The mouse and key decisions of the windows, without a display.

#include <gtest/gtest.h>

#include "frame/zor_status_window.h"
#include "frame/zor_text_window.h"
#include "viewport/vp_input.h"
#include "window/win_handlers.h"

#include <X11/keysym.h>

namespace {

// Times are in milliseconds, and each test adds small offsets to this base, so the intervals under
// test read straight off the calls.
constexpr std::uint32_t t0 = 5000000;
// A made-up address. The input state may store it and hand it back in events, but reading through
// it would crash the test.
Zor_viewport_window* const vp = reinterpret_cast<Zor_viewport_window*>(0x1000);

// Button 1 counts as a click up to and including 200 ms, and at 250 ms it is a drag. A click
// reports the press position for both ends, so the pointer's move to 70,80 is dropped; a drag
// reports where the button came up.
TEST(ViewportInput, ClickAndDragOfButtonOne)
{
    struct Case {
        std::uint32_t held;
        bool drag;
    } cases[] = {{150, false}, {200, false}, {250, true}};
    for (const Case& c : cases) {
        Vp_input_state in;
        const Vp_press p = in.press(2, 1, t0, 10, 20, vp, true);
        EXPECT_TRUE(p.started);
        EXPECT_EQ(p.press_code, 1);
        const Vp_release r = in.release(2, 1, t0 + c.held, 70, 80, vp, true);
        ASSERT_TRUE(r.handled);
        EXPECT_EQ(r.event.kind, Frame_event_kind::select);
        EXPECT_DOUBLE_EQ(r.event.x1, 10);
        EXPECT_DOUBLE_EQ(r.event.y1, 20);
        EXPECT_DOUBLE_EQ(r.event.x2, c.drag ? 70 : 10) << c.held;
        EXPECT_DOUBLE_EQ(r.event.y2, c.drag ? 80 : 20) << c.held;
        EXPECT_EQ(r.event.vp2, vp);
        // The release must end the press, or the next press in this viewport would be taken for a
        // second button and ignored.
        EXPECT_FALSE(in.pending(2));
    }
}

// Button 2 has twice the time of button 1: 300 ms is still a click here, though it would be a drag
// there, and 450 ms is a drag. The last argument says whether toggles are wanted. Without them the
// press code 4 is still reported, but no press is started and so the release has nothing to
// finish.
TEST(ViewportInput, ButtonTwoTogglesWithTheFullClickTime)
{
    Vp_input_state in;
    EXPECT_EQ(in.press(0, 2, t0, 5, 5, vp, true).press_code, 4);
    Vp_release r = in.release(0, 2, t0 + 300, 50, 50, vp, true);
    ASSERT_TRUE(r.handled);
    EXPECT_EQ(r.event.kind, Frame_event_kind::toggle);
    EXPECT_DOUBLE_EQ(r.event.x2, 5);
    in.press(0, 2, t0 + 2000, 5, 5, vp, true);
    r = in.release(0, 2, t0 + 2450, 50, 60, vp, true);
    EXPECT_DOUBLE_EQ(r.event.x2, 50);
    EXPECT_DOUBLE_EQ(r.event.y2, 60);
    // A type without toggles: button 2 starts nothing, its release posts nothing.
    const Vp_press p = in.press(0, 2, t0 + 9000, 5, 5, vp, false);
    EXPECT_FALSE(p.started);
    EXPECT_EQ(p.press_code, 4);
    EXPECT_FALSE(in.release(0, 2, t0 + 9100, 5, 5, vp, false).handled);
}

// The interval runs from press to press, not from the release. The press at 399 is a double click,
// being 399 ms after the first. The one at 799 is exactly 400 ms after that press and no longer
// counts, although the release at 420 is only 379 ms back.
TEST(ViewportInput, DoubleClicksPerViewport)
{
    Vp_input_state in;
    in.press(1, 1, t0, 1, 1, vp, true);
    in.release(1, 1, t0 + 50, 1, 1, vp, true);
    EXPECT_TRUE(in.press(1, 1, t0 + 399, 1, 1, vp, true).double_click);
    in.release(1, 1, t0 + 420, 1, 1, vp, true);
    EXPECT_FALSE(in.press(1, 1, t0 + 799, 1, 1, vp, true).double_click) << "400 ms after the previous press";
    in.release(1, 1, t0 + 810, 1, 1, vp, true);
    // Another viewport keeps its own time.
    EXPECT_FALSE(in.press(3, 1, t0 + 820, 1, 1, vp, true).double_click);
}

// A viewport tracks one held button at a time. The release is matched by button, so letting go of
// button 2 neither posts an event nor ends the press of button 1, which still yields its own
// single event.
TEST(ViewportInput, SecondPressWhileHeldIsIgnored)
{
    Vp_input_state in;
    in.press(0, 1, t0, 10, 10, vp, true);
    EXPECT_TRUE(in.press(0, 2, t0 + 10, 99, 99, vp, true).ignored);
    EXPECT_FALSE(in.release(0, 2, t0 + 20, 99, 99, vp, true).handled) << "the ignored press posts nothing";
    const Vp_release r = in.release(0, 1, t0 + 50, 10, 10, vp, true);
    EXPECT_TRUE(r.handled);
    EXPECT_FALSE(in.release(0, 1, t0 + 60, 10, 10, vp, true).handled) << "one event only";
}

// After the press time is forced, a late release puts both ends at the release position, 90,70,
// instead of reporting a drag from 10,10. A release after 100 ms is still judged a click and keeps
// the press position.
TEST(ViewportInput, ForcedPressTimeCollapsesADragAtTheRelease)
{
    Vp_input_state in;
    in.press(4, 1, t0, 10, 10, vp, true);
    in.force_press_time(4);
    Vp_release r = in.release(4, 1, t0 + 600, 90, 70, vp, true);
    ASSERT_TRUE(r.handled);
    EXPECT_DOUBLE_EQ(r.event.x1, 90);
    EXPECT_DOUBLE_EQ(r.event.y1, 70);
    EXPECT_DOUBLE_EQ(r.event.x2, 90);
    EXPECT_DOUBLE_EQ(r.event.y2, 70);
    in.press(4, 1, t0 + 5000, 10, 10, vp, true);
    in.force_press_time(4);
    r = in.release(4, 1, t0 + 5100, 90, 70, vp, true);
    EXPECT_DOUBLE_EQ(r.event.x2, 10) << "a quick release stays a click at the press";
}

// Press codes are not the button numbers: buttons 1, 2 and 3 give 1, 4 and 2, and higher ones give
// 0. Viewport numbers run from 0 to 9, so -1 and 10 must be turned away before they index
// anything.
TEST(ViewportInput, OddButtonsAndNumbersChangeNothing)
{
    Vp_input_state in;
    for (int button : {3, 4, 5, 8}) {
        const Vp_press p = in.press(0, button, t0 + 1000u * static_cast<unsigned>(button), 1, 1, vp, true);
        EXPECT_FALSE(p.started) << button;
        EXPECT_EQ(p.press_code, button == 3 ? 2 : 0);
        EXPECT_FALSE(in.release(0, button, t0 + 1000u * static_cast<unsigned>(button) + 5, 1, 1, vp, true).handled);
    }
    EXPECT_TRUE(in.press(-1, 1, t0, 0, 0, vp, true).ignored);
    EXPECT_TRUE(in.press(10, 1, t0, 0, 0, vp, true).ignored);
    EXPECT_FALSE(in.release(10, 1, t0, 0, 0, vp, true).handled);
}

// Key numbers run on from the letters: a to z are 0 to 25, then F1 is 26, which makes F2 27 and
// F35 60. Modifier codes add up, Shift 1, Control 2 and Mod1 4, so Control with Mod1 gives 6.
TEST(WindowKeys, EventsScrollsAndRotations)
{
    // Shift+F2: key 27, modifier 1; letters count from 0 either case.
    Win_key_decision d = win_decide_key(XK_F2, ShiftMask, false);
    EXPECT_EQ(d.action, Win_key_action::key_seq);
    EXPECT_EQ(d.key_number, 27);
    EXPECT_EQ(d.modifier_code, 1);
    d = win_decide_key(XK_z, ControlMask | Mod1Mask, false);
    EXPECT_EQ(d.key_number, 25);
    EXPECT_EQ(d.modifier_code, 6);
    EXPECT_EQ(win_decide_key(XK_F35, 0, false).key_number, 60);
    EXPECT_EQ(win_decide_key(XK_a, LockMask, false).action, Win_key_action::none) << "Lock+a posts nothing";
    EXPECT_EQ(win_decide_key(XK_1, 0, false).action, Win_key_action::none);
    EXPECT_EQ(win_decide_key(XK_Tab, 0, false).action, Win_key_action::tab);
    // X reports Shift+Tab as a keysym of its own, so it needs its own case besides XK_Tab.
    EXPECT_EQ(win_decide_key(XK_ISO_Left_Tab, ShiftMask, false).action, Win_key_action::shift_tab);
    EXPECT_EQ(win_decide_key(XK_Tab, ControlMask, false).action, Win_key_action::none);
    EXPECT_EQ(win_decide_key(XK_Escape, ControlMask, false).action, Win_key_action::cancel);
    EXPECT_EQ(win_decide_key(XK_KP_Enter, 0, false).action, Win_key_action::sel_acc);
    EXPECT_EQ(win_decide_key(XK_Return, ShiftMask, false).action, Win_key_action::none);

    // The last argument tells whether the window shows a 3D view; only then does Shift with a
    // movement key rotate. The step is pi/6, or 30 degrees, and Next turns by three steps the
    // other way, -90 degrees.
    d = win_decide_key(XK_Up, ShiftMask, true);
    EXPECT_EQ(d.action, Win_key_action::rotate);
    EXPECT_DOUBLE_EQ(d.angles[0], 0.5235987755982988);
    d = win_decide_key(XK_Next, ShiftMask, true);
    EXPECT_DOUBLE_EQ(d.angles[1], -3 * 0.5235987755982988);
    d = win_decide_key(XK_Up, 0, true);
    EXPECT_EQ(d.action, Win_key_action::scroll);
    EXPECT_EQ(d.direction, 0);
    EXPECT_EQ(win_decide_key(XK_KP_Prior, ShiftMask, false).direction, 4) << "no 3D view: Shift scrolls";
}

// The range is half open and counts characters of the whole line. In the first line the answer
// starts at 8 with the quote, so the digits are 9 and 10 and the range is 9 to 11. A leading minus
// is left out too.
TEST(TextWindowLogic, SelectionLeavesPromptQuotesAndBracesOut)
{
    int from = 0, to = 0;
    win_text_selection("Length: \"10\"", 8, &from, &to);
    EXPECT_EQ(from, 9);
    EXPECT_EQ(to, 11);
    win_text_selection("P: {1,2}", 3, &from, &to);
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 7);
    win_text_selection("P: -5", 3, &from, &to);
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 5);
    win_text_selection("P: \"", 3, &from, &to);
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 4) << "a lone quote selects nothing and never turns the range round";
    win_text_selection("P:", 2, &from, &to);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 2);

    // Only keypad digits and operators under Mod2 alone count; a further Shift, the main row's 5
    // and keypad Enter do not.
    EXPECT_TRUE(win_is_keypad_with_numlock(XK_KP_5, Mod2Mask));
    EXPECT_TRUE(win_is_keypad_with_numlock(XK_KP_Multiply, Mod2Mask));
    EXPECT_FALSE(win_is_keypad_with_numlock(XK_KP_5, Mod2Mask | ShiftMask));
    EXPECT_FALSE(win_is_keypad_with_numlock(XK_5, Mod2Mask));
    EXPECT_FALSE(win_is_keypad_with_numlock(XK_KP_Enter, Mod2Mask));
}

// A finished job shows no text. The bar values fit a width less 2 pixels, rounded: 50 % of 100 is
// 50, and 33 % of 3 is 0.99, which gives 1.
TEST(StatusWindowLogic, ProgressTextAndBar)
{
    EXPECT_EQ(win_progress_text(7), "    7 %");
    EXPECT_EQ(win_progress_text(100), "");
    EXPECT_EQ(win_progress_bar_width(50, 102), 50);
    EXPECT_EQ(win_progress_bar_width(0, 102), 0);
    EXPECT_EQ(win_progress_bar_width(33, 5), 1);
}

} // namespace
