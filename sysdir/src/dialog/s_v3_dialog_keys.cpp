// The function keys and the help prefixes of the event step.

#include "v3_dialog/v3_dialog_keys.h"

#include "v3_screen/v3_windows.h"

namespace {

// Translates X11 keysyms into dialog actions and window classes into help prefixes. The three
// functions keep no state and work from their arguments alone, so they can be called in any order.
constexpr std::uint32_t key_f1 = 0xffbe;
constexpr std::uint32_t key_f20 = key_f1 + 19;
constexpr std::uint32_t key_f32 = key_f1 + 31;
constexpr std::uint32_t key_f35 = key_f1 + 34;
constexpr std::uint32_t key_left = 0xff51, key_up = 0xff52, key_right = 0xff53, key_down = 0xff54;
constexpr std::uint32_t key_help = 0xff6a;

} // namespace

// F1 to F9 give 1 to 9, F10 gives 0, F11 to F19 give their own number and F20 gives 10. Other keys
// outside F32 to F35 return the default action.
V3_key_action dialog_function_key_action(std::uint32_t keysym)
{
    V3_key_action a;
    if (keysym >= key_f1 && keysym <= key_f20) {
        const int f = static_cast<int>(keysym - key_f1) + 1;
        a.kind = V3_key_action::function;
        a.number = f <= 9 ? f : f == 10 ? 0 : f == 20 ? 10 : f;
        a.redraws = f >= 5 && f <= 9;
    } else if (keysym >= key_f32 && keysym <= key_f35) {
        // Not in key order: F34 gives view 4 and F35 gives view 3.
        static const int views[] = {1, 2, 4, 3};
        a.kind = V3_key_action::view;
        a.number = views[keysym - key_f32];
        a.redraws = true;
    }
    return a;
}

// Keysym 0, the arrows and the help key are kept from the text line.
bool dialog_key_goes_to_text(std::uint32_t keysym)
{
    return keysym != 0 && keysym != key_left && keysym != key_up && keysym != key_right && keysym != key_down &&
           keysym != key_help;
}

const char* dialog_help_prefix(std::uint32_t window_class, bool star)
{
    using namespace v3_wc;
    // The star matters for column 4 alone; with other classes it is ignored.
    if (star && window_class == (column1 << 3))
        return "cstar";
    // Matches the whole class value, so a mask with several bits ends in the default.
    switch (window_class) {
    case rect_all: return "cra";
    case field1: return "cv2";
    case field2: return "cv3";
    case field3: return "cv4";
    case create: return "ccc";
    case edit: return "cce";
    case del: return "ccd";
    case redraw: return "ccr";
    case layer: return "cl1";
    case names: return "cl2";
    case stop: return "cv1";
    case column1: return "ck1";
    case column1 << 1: return "ck2";
    case column1 << 2: return "ck3";
    case column1 << 3: return "ck4";
    case graphic: return "cww";
    case text: return "ctw";
    default: return "c??";
    }
}
