/*
 * Decides who answers when an object is asked about a cut, and gives the answer for plain numeric
 * values. A question goes in through cut_multi_purpose, which picks by main type: some types are
 * refused, the four scalar types are handled here, and the rest get the question through their own
 * node event. For a scalar, the save step must come before the redefine step, because the redefine
 * step reads whatever value the caller has by then put into the request.
 */
#include "services/trims/s_cut_multi_purpose.h"

#include "d2con_core/s_cut_request.h"
#include "d2con_core/s_dupl_list.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_values/v_prop_rec.h"

#include "basic_records/v_dreal.h"
#include "dbm/zor_value.h"

#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

namespace {

struct unanswered_type {
    zor_node_rec* node;
    const char* name;
};

}  // namespace

bool cut_answer_simple(void* record)
{
    auto* query = static_cast<dupl_simple_query*>(record);
    if (query == nullptr || query->code != 1)
        return false;
    query->answer = 1;
    return true;
}

// Value and target group are both checked before the copy is made, so a false return leaves the
// group as it was. The group receives a raw pointer, and whoever owns the group has to delete the
// copy.
bool cut_save_value_copy(cut_request* request)
{
    const Zor_value* value = request != nullptr ? request->get_value() : nullptr;
    if (value == nullptr || request->second_group == nullptr)
        return false;
    Zor_value* copy = dbm_new_value(value->get_node());
    if (copy == nullptr)
        return false;
    copy->COPY(value, 0);
    request->second_group->push_back(copy);
    return true;
}

namespace {

// The single number a saved angle, length, number or proportion holds.
bool scalar_of(const Zor_value* v, double* out)
{
    if (const auto* l = dynamic_cast<const D23bs_len_rec*>(v))
        *out = l->get_value();
    else if (const auto* a = dynamic_cast<const D23bs_an_rec*>(v))
        *out = a->get_value();
    else if (const auto* p = dynamic_cast<const D23bs_prop_rec*>(v))
        *out = p->get_prop();
    else if (const auto* n = dynamic_cast<const Basic_dreal*>(v))
        *out = n->data;
    else
        return false;
    return true;
}

// Angles, lengths, numbers and proportions are simple: a cut saves a copy
// of the value and makes a new object of the same type holding it.
bool cut_scalar_request(Zor_object* o, zor_node_rec* node, void* record)
{
    if (node == &n_d2con_multi_duplicate)
        return cut_answer_simple(record);
    if (node != &n_d2con_redefine_cutall || record == nullptr)
        return false;
    auto* request = static_cast<cut_request*>(record);
    const Zor_value* value = request->get_value();
    double number = 0.0;
    // The number itself is not used here: scalar_of only tests that the value is of a readable
    // kind, so that nothing is saved which the redefine step could not turn back into a number.
    if (request->mode == cut_mode_save_value)
        return scalar_of(value, &number) && cut_save_value_copy(request);
    if (request->mode == cut_mode_redefine) {
        Zor_object* made = nullptr;
        if (scalar_of(value, &number))
            made = d23bs_create_number_object(o->get_main_type(), nullptr, 0, number, false, true);
        // With the object as its own result, cut_redefine_object later finds nothing to do and
        // reports success, so an unreadable value leaves the object unchanged.
        cut_set_request_result(request, made != nullptr ? made : o);
        return true;
    }
    return false;
}

}  // namespace

bool cut_multi_purpose(Zor_object* object, zor_node_rec* node, void* record)
{
    if (object == nullptr)
        return false;
    // These base value types have no simple construction to stand for them.
    static const unanswered_type unanswered[] = {
        {&n_d23bs_tab, "d23bs_tab"},           {&n_d23bs_tab_instance, "d23bs_tab_instance"},
        {&n_d23bs_column_name, "d23bs_column_name"}, {&n_d23bs_direction, "d23bs_direction"},
        {&n_d23bs_nilprim, "d23bs_nilprim"},   {&n_d23bs_blstring, "d23bs_blstring"},
    };
    // Checked before the event is passed on, so these types never reach their own handler.
    for (const unanswered_type& t : unanswered) {
        if (object->get_main_type() == t.node) {
            if (dupl_debug_level() != 0)
                mes_printf("cut_multi_purpose for >%s< not implemented\n", t.name);
            return false;
        }
    }
    for (zor_node_rec* scalar : {&n_d23bs_angle, &n_d23bs_length, &n_d23bs_number, &n_d23bs_prop})
        if (object->get_main_type() == scalar)
            return cut_scalar_request(object, node, record);
    return object->handle_node_event(node, record);
}
