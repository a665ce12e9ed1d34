/*
 * Turns button presses and releases into select and toggle events, with one slot per viewport
 * number. A press stores its time and opens a pending event; the matching release closes it, fills
 * in both end points and empties the slot, so a press must come first. Numbers outside the table
 * are refused without any effect.
 */
#include "viewport/vp_input.h"

Vp_input_state vp_input;

Vp_press Vp_input_state::press(int n, int button, std::uint32_t time, double x, double y,
                               Zor_viewport_window* window, zor_boolean toggle_allowed)
{
    Vp_press result;
    // A refused press leaves the press times alone, so the pending event is still measured from
    // its own press.
    if (!valid(n) || pending_event[n].active) {
        result.ignored = true;
        return result;
    }
    result.double_click = vp_is_double_click(time, press_time[n], click_time);
    // The copy survives force_press_time, which zeroes only press_time; release then still knows
    // when the button really went down.
    press_time[n] = press_time_copy[n] = time;
    if (button == 3) {
        result.press_code = 2;
    } else if (button == 1 || button == 2) {
        result.press_code = button == 1 ? 1 : 4;
        if (button == 1 || toggle_allowed) {
            pending_event[n] = {true, button == 1 ? Frame_event_kind::select : Frame_event_kind::toggle, x, y, window};
            result.started = true;
        }
    }
    return result;
}

Vp_release Vp_input_state::release(int n, int button, std::uint32_t time, double x, double y,
                                   Zor_viewport_window* window, zor_boolean toggle_allowed)
{
    Vp_release result;
    if (!valid(n) || !pending_event[n].active)
        return result;
    Pending& p = pending_event[n];
    Frame_event_args& e = result.event;
    e.kind = p.kind;
    e.x1 = p.x;
    e.y1 = p.y;
    e.vp1 = p.window;
    // A click keeps the press point; a drag ends at the release.
    auto finish = [&](bool drag) {
        if (drag) {
            e.x2 = x;
            e.y2 = y;
            e.vp2 = window;
        } else {
            e.x2 = e.x1;
            e.y2 = e.y1;
            e.vp2 = e.vp1;
            result.click = true;
        }
    };
    if (button == 1 && p.kind == Frame_event_kind::select) {
        // A zero press time is the mark left by force_press_time; the drag test then uses the
        // copied time.
        const bool forced = press_time[n] == 0;
        const bool drag = vp_is_drag(1, forced ? press_time_copy[n] : press_time[n], time, click_time);
        if (forced && drag) {
            // A drag collapses into one point at the release.
            e.x1 = e.x2 = x;
            e.y1 = e.y2 = y;
        } else {
            finish(drag);
        }
        if (forced || !drag)
            e.vp1 = e.vp2 = window;
    } else if (button == 2 && toggle_allowed && p.kind == Frame_event_kind::toggle) {
        finish(vp_is_drag(2, press_time[n], time, click_time));
    } else {
        // A release that does not match the pending kind changes nothing: the event stays pending
        // for its own button.
        return Vp_release{};
    }
    p = Pending{};
    result.handled = true;
    return result;
}

void Vp_input_state::force_press_time(int n)
{
    if (valid(n))
        press_time[n] = 0;
}

void Vp_input_state::reset(int n)
{
    if (valid(n))
        pending_event[n] = Pending{};
}

zor_boolean Vp_input_state::pending(int n) const { return valid(n) && pending_event[n].active; }
