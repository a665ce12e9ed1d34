// What the text line's own key handler does with a key symbol and modifier
// state, without a display.

#include <gtest/gtest.h>

#include "window/win_handlers.h"

#include <X11/keysym.h>

namespace {

TEST(TextKeys, DecisionsByKeyAndState)
{
    struct Case {
        KeySym sym;
        unsigned int state;
        Win_text_key_action action;
        int direction;
    };
    const Case cases[] = {
        // The keypad range with Num Lock alone, both ends included.
        {XK_KP_Multiply, Mod2Mask, Win_text_key_action::insert, 0},
        {XK_KP_9, Mod2Mask, Win_text_key_action::insert, 0},
        {XK_KP_Decimal, Mod2Mask, Win_text_key_action::insert, 0},
        {XK_KP_Enter, Mod2Mask, Win_text_key_action::none, 0},
        {XK_KP_Equal, Mod2Mask, Win_text_key_action::none, 0},
        {XK_KP_5, 0, Win_text_key_action::none, 0},
        {XK_KP_5, Mod2Mask | ShiftMask, Win_text_key_action::none, 0},
        {XK_5, Mod2Mask, Win_text_key_action::none, 0},
        {XK_Escape, 0, Win_text_key_action::cancel, 0},
        {XK_Escape, Mod2Mask, Win_text_key_action::cancel, 0},
        {XK_Up, 0, Win_text_key_action::scroll, 0},
        {XK_KP_Up, 0, Win_text_key_action::scroll, 0},
        {XK_Down, 0, Win_text_key_action::scroll, 1},
        {XK_KP_Down, 0, Win_text_key_action::scroll, 1},
        {XK_Prior, 0, Win_text_key_action::scroll, 4},
        {XK_KP_Prior, 0, Win_text_key_action::scroll, 4},
        {XK_Next, 0, Win_text_key_action::scroll, 5},
        {XK_KP_Next, 0, Win_text_key_action::scroll, 5},
        // Left and right stay with the field: they move its insertion point.
        {XK_Left, 0, Win_text_key_action::none, 0},
        {XK_Right, 0, Win_text_key_action::none, 0},
        {XK_Return, 0, Win_text_key_action::none, 0},
    };
    for (const Case& c : cases) {
        const Win_text_key_decision d = win_decide_text_key(c.sym, c.state);
        EXPECT_EQ(d.action, c.action) << "key 0x" << std::hex << c.sym << " state " << c.state;
        if (c.action == Win_text_key_action::scroll) {
            EXPECT_EQ(d.direction, c.direction) << "key 0x" << std::hex << c.sym;
        }
    }
}

// The keys the field does not type reach the function-key definitions as
// from the other windows; letters alone or with Shift stay typed text.
TEST(TextKeys, FunctionKeysAndLettersWithControlOrAltAreKeySequences)
{
    struct Case {
        KeySym sym;
        unsigned int state;
        Win_text_key_action action;
        int key, modifier;
    };
    const Case cases[] = {
        {XK_z, ControlMask, Win_text_key_action::key_seq, 25, 2},
        {XK_Z, ControlMask | ShiftMask, Win_text_key_action::key_seq, 25, 4},
        {XK_a, Mod1Mask, Win_text_key_action::key_seq, 0, 3},
        // Num Lock is no modifier of the definitions: masked off.
        {XK_z, ControlMask | Mod2Mask, Win_text_key_action::key_seq, 25, 2},
        {XK_F1, 0, Win_text_key_action::key_seq, 26, 0},
        {XK_F12, ShiftMask, Win_text_key_action::key_seq, 37, 1},
        {XK_z, 0, Win_text_key_action::none, 0, 0},
        {XK_Z, ShiftMask, Win_text_key_action::none, 0, 0},
        {XK_5, ControlMask, Win_text_key_action::none, 0, 0},
        // Lock is in the mask but no modifier of the definitions.
        {XK_z, ControlMask | LockMask, Win_text_key_action::none, 0, 0},
    };
    for (const Case& c : cases) {
        const Win_text_key_decision d = win_decide_text_key(c.sym, c.state);
        EXPECT_EQ(d.action, c.action) << "key 0x" << std::hex << c.sym << " state " << c.state;
        if (c.action == Win_text_key_action::key_seq) {
            EXPECT_EQ(d.key_number, c.key) << "key 0x" << std::hex << c.sym;
            EXPECT_EQ(d.modifier_code, c.modifier) << "key 0x" << std::hex << c.sym;
        }
    }
}

} // namespace
