// The show routine of the mass properties' depth, scale and density (see
// s_massprops_show.h).

#include "d2con_core/s_massprops_show.h"

#include "d2con_core/s_application.h"
#include "d2con_core/s_show_info.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"

#include "basic_records/v_dreal.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <string>

void d2con_massprops_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                          const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    const bool status = d2con_show_status_allowed(reason);
    Zor_object* object = par->get_object();
    if (object == nullptr || !object->eval())
        return;
    const bool density = par->get_node() == &n_d2con_variable_massprops_density;
    // Density is held by a number object, the other parameters by a length object. The kind not
    // expected is forced to null, so exactly one pointer is set past the next check, and the later
    // tests on length or density agree with each other.
    const D23bs_len_rec* length = density ? nullptr : zor_record_of<D23bs_length>(object);
    const Basic_dreal* number = density ? zor_record_of<D23bs_number>(object) : nullptr;
    if (length == nullptr && number == nullptr)
        return;
    show_info_rec helper;
    helper.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
    helper.set_text(par->get_node(), nullptr);
    // Mode 26 goes with a plain number and 25 with a length, the same pairing that
    // d2con_variable_value_show uses.
    helper.set_values(remove ? 1 : 0, viewport, density ? 26 : 25, density ? number->data : length->get_value(),
                      object, nullptr);
    helper.show_in_d2_viewport();
    // The helper has to run on removal too, since it takes the erase flag; the status text is
    // written just when showing.
    if (remove || !status)
        return;
    if (length != nullptr) {
        length->show_value(true, nullptr);
        return;
    }
    d2con_show_number_status(number->data);
}
