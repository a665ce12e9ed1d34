// The show routine of the rectangle macro's sides, angle and corner radius
// while the dialog asks for them: a distance mark from a corner of the
// rectangle to its first point, an angle mark there, the radius of its
// first rounded corner, and the value on the status line. The marks point
// at the macro's own effects: its corners 0 and 2 and its corner arc 15.

#include "d2con_dispatch/s_value_shows.h"

#include "d2con_core/s_application.h"
#include "d2con_core/s_massprops_show.h"
#include "d2con_core/s_show_info.h"
#include "d2con_schema/d2con_nodes.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"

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
    return effect != nullptr && effect->eval() && !effect->get_flag(flag_hidden_effect) ? effect : nullptr;
}

// A record from the dialog's reason; a reason is never read as a template.
show_info_rec record_for(const Dbm_reason* reason)
{
    show_info_rec r;
    r.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
    return r;
}

void show_marks(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                const Dbm_reason* reason)
{
    Zor_object* p = action->select_obj_par(&n_d2con_macro_rectangle_p);
    if (p == nullptr || !p->eval())
        return;
    const zor_node_rec* node = par->get_node();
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
    length->show_value(true, " l1 = ");
    if (!action->first_exec_on() && !action->get_flag(flag_temporary)) {
        length->show_value(true, nullptr);
        return;
    }
    Zor_object* second = action->select_obj_par(&n_d2con_macro_rectangle_l2);
    const D23bs_len_rec* l2 = zor_record_of<D23bs_length>(second);
    if (l2 != nullptr && second->eval())
        l2->show_value(false, (std::string(" ; ") + " l2 = ").c_str());
}

}  // namespace

void d2con_macro_rectangle_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                                const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr || viewport == nullptr || !viewport->is_a("D2con_d2_viewport"))
        return;
    show_marks(par, action, remove, viewport, reason);
    if (!remove && d2con_show_status_allowed(reason))
        show_status(par, action);
}
