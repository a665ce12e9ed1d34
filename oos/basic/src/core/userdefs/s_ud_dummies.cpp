// Stand-ins for the template objects and actions of a definition that a
// file refers to but that are missing.

#include "basic_core/s_ud_params.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

namespace {
Zor_basket_rec* basket_or_active(Zor_basket_rec* basket)
{
    if (basket != nullptr)
        return basket;
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}
}  // namespace

Zor_object* udx_create_dummy_object(zor_node_rec* class_node, Zor_basket_rec* basket)
{
    if (class_node == nullptr) {
        mes_printf("ERROR: wrong call of function udx_create_dummy_object.\n");
        return nullptr;
    }
    basket = basket_or_active(basket);
    if (basket == nullptr)
        return nullptr;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (o->get_main_type() == class_node)
            return o;
    Zor_object* made = dbm_create_object(basket, class_node);
    if (made == nullptr) {
        mes_printf("ERROR: udx_create_dummy_object - failed to create empty object of type %s.\n",
                   dbm_node_name(class_node));
        return nullptr;
    }
    made->close(true, true);
    return made;
}

Zor_action* udx_create_dummy_action(zor_node_rec* action_node, Zor_basket_rec* basket)
{
    if (action_node == nullptr) {
        mes_printf("ERROR: wrong call of function udx_create_dummy_action.\n");
        return nullptr;
    }
    basket = basket_or_active(basket);
    Zor_action* action = basket != nullptr ? dbm_create_pseudo_interactive_action(basket, action_node) : nullptr;
    if (action == nullptr) {
        mes_printf("ERROR: udx_create_dummy_action - failed to create empty action of type %s.\n",
                   dbm_node_name(action_node));
        return nullptr;
    }
    bool filled = true;
    for (Zor_par* p = action->get_pars(); p != nullptr && filled; p = p->get_next()) {
        zor_node_rec* node = p->get_node();
        zor_node_rec* type = node != nullptr ? node->down : nullptr;
        mes_printf("par:%lx  %s %s\n", reinterpret_cast<unsigned long>(p), dbm_node_name(node), dbm_node_name(type));
        switch (p->kind()) {
        case typ_value:
            // The prepared parameter holds a new value of its class already.
            if (p->get_value() == nullptr)
                if (Zor_value* value = dbm_new_value(type))
                    p->set_content(value);
            break;
        case typ_enum:
            p->set_enum(cdl_get_enum_fields_of_enum(type));
            break;
        case typ_object:
        case typ_any:
            if (Zor_object* o = udx_create_dummy_object(type, basket); o != nullptr)
                p->set_object(o);
            else {
                mes_printf("ERROR: udx_create_dummy_action - failed to create object parameter of type '%s'\n",
                           dbm_node_name(type));
                filled = false;
            }
            break;
        case typ_seq:
            filled = false;  // a sequence cannot be filled with stand-ins
            break;
        default:
            break;  // repetitions are left as they are
        }
    }
    if (filled)
        action->close(false, false);
    return action;
}
