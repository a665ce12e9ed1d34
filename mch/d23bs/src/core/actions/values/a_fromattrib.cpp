// Values from the user attributes of any object. A numeric attribute's text
// is a KEX expression evaluated restricted (it comes from the model): a
// text that calls what reaches files, processes, the network or the session
// is refused and stores nothing. The attributes that refer to other objects
// are followed until a text or a string object is found, and a chain of
// such references that comes back to itself ends the search.

#include "actions/values/a_value_action.h"

#include "d23bs_core/d23bs_classes_actions_angle.h"
#include "d23bs_core/d23bs_classes_actions_length.h"
#include "d23bs_core/d23bs_classes_actions_number.h"
#include "d23bs_core/d23bs_classes_actions_string.h"
#include "d23bs_core/s_attributes.h"
#include "d23bs_core/s_evaluate.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_number.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_att_list.h"
#include "d23bs_values/v_len_rec.h"

#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <string>

namespace {

constexpr double degree = 3.141592653589793 / 180;

D23bs_att_list* att_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<D23bs_att_list*>(action->select_value_par(node, found));
}

void report_missing(const char* name)
{
    mes_report_error(d23bs_application(), 99, 2, "The object hasn't got the attribute %s", name);
}

// The number of the object's attribute text; nothing stored (and no
// failure) for a text that is no number, a failure for a missing text.
template <class Record, class Store>
void numeric(Zor_action* action, zor_node_rec* obj_node, zor_node_rec* att_node, bool keep_object,
             zor_boolean& ok, Store store)
{
    Zor_object* object = action->select_obj_par(obj_node);
    D23bs_att_list* att = att_par(action, att_node);
    if (!ok)
        return;
    D23bs_result<Record> result{action};
    if (!result || att == nullptr) {
        ok = false;
        return;
    }
    if (keep_object)
        att->object = object;
    const char* name = att->data.content();
    const char* text = d23bs_attribute_text(object, name);
    if (text == nullptr) {
        ok = false;
        report_missing(name);
        return;
    }
    const D23bs_evaluated value = d23bs_evaluate_text(text, false);
    if (value.kind == D23bs_evaluated::Kind::number)
        store(*result.get(), value.number);
}

// The parameter's attribute list offers the attributes of the action's
// object.
void offer_object(Zor_par* par, Zor_action* action, zor_node_rec* obj_node, bool keyed)
{
    Zor_object* object = action != nullptr ? action->select_obj_par(obj_node) : nullptr;
    if (!keyed) {
        if (auto* att = dynamic_cast<D23bs_att_list*>(par->get_value()))
            att->object = object;
        return;
    }
    Zor_key key;
    if (auto* att = dynamic_cast<D23bs_att_list*>(par->access_value(key)))
        att->object = object;
    if (key.par != nullptr)
        par->update_value(key);
}

bool is_string_object(const Zor_object* object) { return object->get_main_type() == &n_d23bs_string; }

// True when the action's basket belongs to an object of the root basket
// (a model's own content).
bool in_top_model(const Zor_action* action)
{
    Zor_basket_rec* basket = action->get_basket();
    Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    return owner != nullptr && owner->get_basket() == dbm_global_basket();
}

}  // namespace

void D23bs_angle_fromattrib::EXECUTE(zor_boolean& ok)
{
    numeric<D23bs_angle>(this, &n_d23bs_angle_fromattrib_obj, &n_d23bs_angle_fromattrib_att, true, ok,
                          [](D23bs_an_rec& r, double v) { r.set_value(v * degree); });
}

void D23bs_length_fromattrib::EXECUTE(zor_boolean& ok)
{
    numeric<D23bs_length>(this, &n_d23bs_length_fromattrib_obj, &n_d23bs_length_fromattrib_att, false, ok,
                           [](D23bs_len_rec& r, double v) { r.set_value(v); });
}

void D23bs_number_fromattrib::EXECUTE(zor_boolean& ok)
{
    numeric<D23bs_number>(this, &n_d23bs_number_fromattrib_obj, &n_d23bs_number_fromattrib_att, true, ok,
                         [](Basic_dreal& r, double v) { r.data = v; });
}

void D23bs_string_fromattrib::EXECUTE(zor_boolean& ok)
{
    Zor_object* object = select_obj_par(&n_d23bs_string_fromattrib_obj);
    D23bs_att_list* att = att_par(this, &n_d23bs_string_fromattrib_att);
    if (!ok)
        return;
    D23bs_result<D23bs_blstring> result{this};
    if (!result || att == nullptr) {
        ok = false;
        return;
    }
    result->data = "";
    att->object = object;
    const std::string name = att->data.content();
    const D23bs_attribute_found found = d23bs_find_attribute(object, name.c_str(), is_string_object);
    if (found.kind == D23bs_attribute_found::Kind::string_object) {
        if (const Basic_dynstring* text = zor_record_of<D23bs_blstring>(found.string_object))
            result->data = text->data;
        return;
    }
    if (found.kind == D23bs_attribute_found::Kind::text) {
        const D23bs_evaluated value = d23bs_evaluate_text(found.text, false);
        if (value.kind == D23bs_evaluated::Kind::text)
            result->data = value.text.c_str();
        return;
    }
    // Object classes may supply attributes of their own.
    const char* supplied = name.c_str();
    if (object != nullptr && object->handle_node_event(&n_d23bs_string_fromattrib, &supplied)) {
        result->data = supplied != nullptr ? supplied : "";
        return;
    }
    if (in_top_model(this)) {
        ok = false;
        report_missing(name.c_str());
    }
}

void D23bs_angle_fromattrib_att::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    offer_object(this, action, &n_d23bs_angle_fromattrib_obj, false);
}

void D23bs_number_fromattrib_att::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    offer_object(this, action, &n_d23bs_number_fromattrib_obj, false);
}

void D23bs_string_fromattrib_att::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    offer_object(this, action, &n_d23bs_string_fromattrib_obj, false);
}

void D23bs_length_fromattrib_att::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    offer_object(this, action, &n_d23bs_length_fromattrib_obj, true);
}
