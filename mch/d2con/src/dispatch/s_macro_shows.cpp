// The show routines of the shape macros' sizes and angles while the dialog
// asks for them, each with the value on the status line. The marks point
// at the macros' own effects: the rectangle's corners 0 and 2 and its
// corner arc 15, the slot's axis points 0 and 3 and its middle centre line
// 8, the polygon's first corner 1 and first side 2, the flute's groove
// points 0, 3, 8 and 9 and its corner arc 14.

#include "d2con_dispatch/s_value_shows.h"

#include "d2con_display/s_show_display.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_massprops_show.h"
#include "d2con_core/s_show_info.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"

#include <string>

namespace {

// The effect when it evaluates and is not hidden.
Zor_object* shown_effect(Zor_action* action, int16_t number)
{
    Zor_object* effect = action->find_effect_v(false, number, 0, nullptr);
    // A missing, a non-evaluating and a hidden effect all give null, so callers need one test and
    // leave out the mark.
    return effect != nullptr && effect->eval() && !effect->get_flag(flag_hidden_effect) ? effect : nullptr;
}

// A record from the dialog's reason; a reason is never read as a template.
show_info_rec record_for(const Dbm_reason* reason)
{
    show_info_rec r;
    // Only a reason that counts as a reserved mode is handed to init; for any other the record
    // starts from null.
    r.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
    return r;
}

bool in_2d_viewport(Zor_viewport_window* viewport)
{
    return viewport != nullptr && viewport->is_a("D2con_d2_viewport");
}

Zor_object* evaluated(Zor_action* action, zor_node_rec* node)
{
    Zor_object* o = action->select_obj_par(node);
    // A non-null answer has evaluated, so callers can read its record without asking again.
    return o != nullptr && o->eval() ? o : nullptr;
}

double length_of(Zor_object* o)
{
    const D23bs_len_rec* l = o != nullptr && o->eval() ? zor_record_of<D23bs_length>(o) : nullptr;
    // 0.0 stands for a zero length as well as for an unset, non-evaluating or different kind of
    // value. The flute's tests against 0.00001 rely on this to leave out the mark in all these
    // cases.
    return l != nullptr ? l->get_value() : 0.0;
}

const char* radius_label() { return mes_get_catalog_text(d2con_application(), 10, 3, "r = "); }

// The value of a length or angle parameter on the status line.
void status_of(Zor_object* value, bool replace, const char* label)
{
    // A value that cannot be read leaves the status line alone. With replace true the text starts
    // the line anew, with false it is added, so a call with true followed by one with false builds
    // a line of two values.
    if (value == nullptr || !value->eval())
        return;
    if (const D23bs_len_rec* l = zor_record_of<D23bs_length>(value))
        l->show_value(replace, label);
    else if (const D23bs_an_rec* a = zor_record_of<D23bs_angle>(value))
        a->show_value(replace, label);
}

void show_marks(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                const Dbm_reason* reason)
{
    // No mark is drawn until p evaluates, not even the radius mark, which itself needs only the
    // arc.
    Zor_object* p = action->select_obj_par(&n_d2con_macro_rectangle_p);
    if (p == nullptr || !p->eval())
        return;
    const zor_node_rec* node = par->get_node();
    // Removing takes the same path as showing with this flag set, so both must pick the same
    // effects for a node.
    const uint8_t erase = remove ? 1 : 0;
    if (node == &n_d2con_macro_rectangle_r) {
        if (Zor_object* arc = shown_effect(action, 15)) {
            show_info_rec r = record_for(reason);
            r.set_object(erase, viewport, arc);
            r.call_radius();
        }
        return;
    }
    // The first side is marked only once the rectangle is made.
    if (node == &n_d2con_macro_rectangle_l1 && (action->first_exec_on() || action->get_flag(flag_temporary)))
        return;
    // The mark of l2 runs between p and corner 2, those of l1 and the angle between p and corner
    // 0. The radius has already returned above.
    Zor_object* corner = shown_effect(action, node == &n_d2con_macro_rectangle_l2 ? 2 : 0);
    if (corner == nullptr)
        return;
    show_info_rec r = record_for(reason);
    if (node == &n_d2con_macro_rectangle_a) {
        r.set(erase, viewport, 13, corner, p, 0.0, nullptr, nullptr);
        r.call_angle();
    } else {
        const D23bs_len_rec* length = zor_record_of<D23bs_length>(par->get_object());
        r.set(erase, viewport, 3, corner, p, length != nullptr ? length->get_value() : 0.0, nullptr, nullptr);
        r.call_draw();
    }
}

void show_status(Zor_par* par, Zor_action* action)
{
    const zor_node_rec* node = par->get_node();
    Zor_object* value = par->get_object();
    if (value == nullptr || !value->eval())
        return;
    // The angle is served before the length is read, because the code below gives up on a value
    // that is no length.
    if (node == &n_d2con_macro_rectangle_a) {
        if (const D23bs_an_rec* angle = zor_record_of<D23bs_angle>(value))
            angle->show_value(true, nullptr);
        return;
    }
    const D23bs_len_rec* length = zor_record_of<D23bs_length>(value);
    if (length == nullptr)
        return;
    if (node == &n_d2con_macro_rectangle_r) {
        length->show_value(true, mes_get_catalog_text(d2con_application(), 10, 3, "r = "));
        return;
    }
    if (node == &n_d2con_macro_rectangle_l2) {
        length->show_value(true, nullptr);
        return;
    }
    // The labelled text stays only while the rectangle is first being made or is temporary;
    // otherwise the next step replaces it with the bare value. With l1 20 and l2 10 the line holds
    // l1 = 20 followed by l2 = 10 during creation, and just 20 when l1 is edited later.
    length->show_value(true, " l1 = ");
    if (!action->first_exec_on() && !action->get_flag(flag_temporary)) {
        length->show_value(true, nullptr);
        return;
    }
    Zor_object* second = action->select_obj_par(&n_d2con_macro_rectangle_l2);
    const D23bs_len_rec* l2 = zor_record_of<D23bs_length>(second);
    // l2 is added to the line rather than replacing it; until it evaluates, l1 stands alone.
    if (l2 != nullptr && second->eval())
        l2->show_value(false, (std::string(" ; ") + " l2 = ").c_str());
}

}  // namespace

void d2con_macro_rectangle_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                                const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr || !in_2d_viewport(viewport))
        return;
    // Marks are handled on showing and on removing, the status only on showing and when the reason
    // allows it, so a removal does not write to the status line.
    show_marks(par, action, remove, viewport, reason);
    if (!remove && d2con_show_status_allowed(reason))
        show_status(par, action);
}

void d2con_macro_slot_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                           const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr || !in_2d_viewport(viewport))
        return;
    const zor_node_rec* node = par->get_node();
    const uint8_t erase = remove ? 1 : 0;
    // p may be null from here on: only the angle mark needs it, and the marks of the lengths and
    // the status do without.
    Zor_object* p = evaluated(action, &n_d2con_macro_slot_p);
    show_info_rec r = record_for(reason);
    if (node == &n_d2con_macro_slot_a) {
        if (Zor_object* end = shown_effect(action, 3); end != nullptr && p != nullptr) {
            r.set(erase, viewport, 13, end, p, 0.0, nullptr, nullptr);
            r.call_angle();
        }
    } else if (node == &n_d2con_macro_slot_l1) {
        // The length mark runs between the axis points 0 and 3 themselves, so both have to be
        // shown effects.
        Zor_object* first = shown_effect(action, 0);
        Zor_object* last = shown_effect(action, 3);
        if (first != nullptr && last != nullptr) {
            r.set(erase, viewport, 3, last, first, 0.0, nullptr, nullptr);
            r.call_draw();
        }
    } else if (const D2con_line_rec* line = zor_record_of<D2con_line>(shown_effect(action, 8))) {
        // Across the slot's middle, from one side to the other.
        D2con_point_rec base;
        // This mark is given by a base point and a vector instead of two objects. The base is a
        // local record, so it takes its world from the centre line. set gets the addresses of base
        // and across, so keep call_draw in the block where they live.
        base.world = line->world;
        base.set_point(line->start_point());
        const GDGVector across = line->s_vec;
        r.set(erase, viewport, 8, nullptr, nullptr, 0.0, &across, &base);
        r.call_draw();
    }
    // The status is written even when an effect was missing and no mark could be drawn.
    if (!remove && d2con_show_status_allowed(reason))
        status_of(par->get_object(), true, nullptr);
}

void d2con_macro_multicorner_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                                  Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr || !in_2d_viewport(viewport))
        return;
    const zor_node_rec* node = par->get_node();
    const uint8_t erase = remove ? 1 : 0;
    const bool status = !remove && d2con_show_status_allowed(reason);
    Zor_object* p = evaluated(action, &n_d2con_macro_multicorner_p);
    Zor_object* corner = shown_effect(action, 1);
    show_info_rec r = record_for(reason);
    if (node == &n_d2con_macro_multicorner_nc) {
        // A corner count that does not evaluate to a number ends the call with neither mark nor
        // status.
        const Basic_dreal* n = zor_record_of<D23bs_number>(evaluated(action, &n_d2con_macro_multicorner_nc));
        if (n == nullptr)
            return;
        if (corner != nullptr) {
            r.set_text(par->get_node(), nullptr);
            // The same count goes to the mark at corner 1 and to the status line; a hidden or
            // missing corner drops the mark but not the status.
            r.set_values(erase, viewport, 26, n->data, corner, nullptr);
            r.show_in_d2_viewport();
        }
        if (status)
            d2con_show_number_status(n->data);
        return;
    }
    // The radius is fetched without being evaluated. The circle below tests it first, and
    // status_of does its own test.
    Zor_object* radius = action->select_obj_par(&n_d2con_macro_multicorner_r);
    if (node == &n_d2con_macro_multicorner_an) {
        // While the angle is asked for, the circle around p with the present radius is drawn as
        // well, independently of whether corner 1 can be marked.
        if (p != nullptr && radius != nullptr && radius->eval())
            d2con_show_circle(remove, viewport, r.context, p, length_of(radius));
        if (corner != nullptr && p != nullptr) {
            r.set(erase, viewport, 13, corner, p, 0.0, nullptr, nullptr);
            r.call_angle();
        }
        // The angle starts the line and the radius is added to it: 30 and 15 give 30 followed by r
        // = 15. Swapping the two calls would lose the radius, since the angle replaces the line.
        if (status) {
            status_of(par->get_object(), true, nullptr);
            status_of(radius, false, (std::string(" ; ") + radius_label()).c_str());
        }
        return;
    }
    // Any answer other than the outside node counts as an inner circle.
    const bool inside = action->select_enum_par(&n_d2con_macro_multicorner_i_circle) != &n_d2con_inner_circle_outside;
    if (p != nullptr && inside) {
        // From the centre square onto the first side.
        const D2con_line_rec* side = zor_record_of<D2con_line>(shown_effect(action, 2));
        const D2con_point_rec* centre = zor_record_of<D2con_point>(p);
        if (side != nullptr && centre != nullptr) {
            // The vector runs from the centre to its foot on the first side, so its length is the
            // inner radius. With the centre at (0, 0) and a side along x = 10 the foot is (10, 0)
            // and the vector has length 10.
            const GDGVector to_side = GDGVectorSub(side->project_point(centre->get_point(), false), centre->get_point());
            r.set(erase, viewport, 8, nullptr, p, 0.0, &to_side, nullptr);
            r.call_draw();
        }
    } else if (p != nullptr && corner != nullptr) {
        // For the outside case the radius reaches a corner, so the mark runs between p and corner
        // 1. An inner circle whose side is not shown does not fall back to this mark.
        r.set(erase, viewport, 3, corner, p, 0.0, nullptr, nullptr);
        r.call_draw();
    }
    // Reads the macro's r and not the parameter of the call, as each node other than nc and an
    // ends up here.
    if (status)
        status_of(radius, true, radius_label());
}

namespace {

// The dialog's showing of a parameter and its selection display draw the
// flute's angle; the cursor and the property dialog do not.
bool shows_flute_angle(const Dbm_reason* reason, bool* status)
{
    // The reasons are told apart by address, not by content, hence the plain pointer.
    const void* r = reason;
    *status = true;
    if (r == &dbm_no_reason || r == dia_show_reason || r == dia_selection_reason)
        return true;
    if (r == &dbm_cursor_reason || r == dia_property_reason)
        return false;
    // For any other reason the angle is drawn only while the status is suppressed, and then
    // without its text. If it is not suppressed the answer is false, and the caller returns before
    // it looks at status.
    const bool hooked = d2con_status_suppressed();
    *status = !hooked;
    return hooked;
}

void flute_distance(Zor_action* action, int16_t from, int16_t to, uint8_t erase, Zor_viewport_window* viewport,
                    const Dbm_reason* reason)
{
    // The effect numbered to is handed over first and from second: the call with 3 and 0 for d
    // passes effect 0, then effect 3. If either is not shown there is no mark.
    Zor_object* a = shown_effect(action, to);
    Zor_object* b = shown_effect(action, from);
    if (a == nullptr || b == nullptr)
        return;
    show_info_rec r = record_for(reason);
    r.set(erase, viewport, 3, a, b, 0.0, nullptr, nullptr);
    r.call_draw();
}

}  // namespace

void d2con_macro_flute_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                            const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr || !in_2d_viewport(viewport))
        return;
    const zor_node_rec* node = par->get_node();
    const uint8_t erase = remove ? 1 : 0;
    // The angle branch does not use this value; there shows_flute_angle decides about the text.
    bool status = !remove && d2con_show_status_allowed(reason);
    if (node == &n_d2con_macro_flute_an) {
        bool text = true;
        if (!shows_flute_angle(reason, &text))
            return;
        // The angle is marked with effects 0 and 3, the same pair of groove points that the mark
        // of d measures between.
        Zor_object* end = shown_effect(action, 0);
        Zor_object* vertex = shown_effect(action, 3);
        if (end != nullptr && vertex != nullptr) {
            show_info_rec r = record_for(reason);
            r.set(erase, viewport, 13, end, vertex, 0.0, nullptr, nullptr);
            r.call_angle();
        }
        if (!remove && text)
            status_of(par->get_object(), true, nullptr);
        return;
    }
    if (node == &n_d2con_macro_flute_d) {
        flute_distance(action, 3, 0, erase, viewport, reason);
        if (status)
            status_of(par->get_object(), true, nullptr);
        return;
    }
    if (node == &n_d2con_macro_flute_b) {
        // A b of practically zero, such as 0.000005, gets no distance mark, but its status is
        // still written below.
        if (length_of(par->get_object()) > 0.00001)
            flute_distance(action, 9, 8, erase, viewport, reason);
        if (!status)
            return;
        // Once the flute is made, b stands alone without a label. While it is first being made or
        // is temporary, b and d share the line: 4 and 12 give b = 4 followed by d = 12.
        if (!action->first_exec_on() && !action->get_flag(flag_temporary)) {
            status_of(par->get_object(), true, nullptr);
            return;
        }
        status_of(par->get_object(), true, " b = ");
        status_of(action->select_obj_par(&n_d2con_macro_flute_d), false, (std::string(" ; ") + " d = ").c_str());
        return;
    }
    if (node == &n_d2con_macro_flute_r) {
        // Unlike b, a radius of practically zero ends the call before the status too. An unset or
        // non-evaluating radius does the same, because length_of gives 0.0 for it.
        if (length_of(par->get_object()) < 0.00001)
            return;
        if (Zor_object* corner = shown_effect(action, 14)) {
            show_info_rec r = record_for(reason);
            r.set_object(erase, viewport, corner);
            r.call_radius();
            // The status depends on the corner arc here: while effect 14 is not shown, the radius
            // is not written either.
            if (status)
                status_of(par->get_object(), true, nullptr);
        }
    }
    // `z` shows nothing.
}
