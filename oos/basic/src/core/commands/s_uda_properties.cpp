// The properties of a user-defined action's result or effect and those of
// the definition's object it stands for, copied by the kind of each
// property's type (basic_core/s_uda_run.h).

#include "basic_core/s_uda_run.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"

#include <memory>

namespace {

struct Copy {
    Zor_object* from;
    Zor_object* into;
    bool out;
};

// The object of the source's property as the target's model has it: the
// one of the same number there, copied there with what it depends on when
// the model lacks it (out); the object itself (in).
Zor_object* object_for(Zor_object* held, const Copy& c)
{
    if (!c.out)
        return held;
    Zor_basket_rec* model = c.into->get_model();
    if (model == nullptr || held->get_model() == model)
        return held;
    Zor_object* there = model->find_object_by_id(held->get_unique_nr(), true);
    if (there == nullptr) {
        held->copy_into_basket(model, true);
        there = model->find_object_by_id(held->get_unique_nr(), true);
    }
    return there;
}

void copy_one(Zor_par* par, void* data)
{
    const Copy& c = *static_cast<const Copy*>(data);
    zor_node_rec* node = par->get_node();
    zor_node_rec* type = node != nullptr ? node->down : nullptr;
    switch (type != nullptr ? type->typ : -1) {
    case appl_values_of_application: {
        std::unique_ptr<Zor_value> value(dbm_new_value(type));
        if (value != nullptr && c.from->GET_PROPERTY(node, value.get()))
            c.into->SET_PROPERTY(node, value.get());
        break;
    }
    case appl_enums_of_application: {
        zor_node_rec* field = nullptr;
        if (c.from->GET_PROPERTY(node, field) && field != nullptr)
            c.into->SET_PROPERTY(node, field);
        break;
    }
    case appl_objects_of_application: {
        Zor_object* held = nullptr;
        if (c.from->GET_PROPERTY(node, held) && held != nullptr)
            if (Zor_object* object = object_for(held, c))
                c.into->set_object_property(object, node);
        break;
    }
    default:
        break;
    }
}

void copy(Zor_object* from, Zor_object* into, bool out)
{
    if (from == nullptr || into == nullptr || from == into)
        return;
    Copy c{from, into, out};
    // The sequence only names the properties: the values are read from the
    // object itself.
    from->traverse_par_sequence(copy_one, &c);
}

}  // namespace

void basic_uda_copy_properties_in(Zor_object* from, Zor_object* into) { copy(from, into, false); }

void basic_uda_copy_properties_out(Zor_object* from, Zor_object* into) { copy(from, into, true); }
