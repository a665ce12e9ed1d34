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
// The basket given wins; otherwise the model of the active basket is taken. The result is null
// when there is no active basket or it has no model, so each caller tests it or guards its use.
Zor_basket_rec* basket_or_active(Zor_basket_rec* basket)
{
    if (basket != nullptr)
        return basket;
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}
}  // namespace

// Looks for an object of the class before making one, so repeated calls with the same class and
// basket need not add further objects. A null class is reported; a missing basket gives null
// without a message.
Zor_object* udx_create_dummy_object(zor_node_rec* class_node, Zor_basket_rec* basket)
{
    if (class_node == nullptr) {
        mes_printf("ERROR: wrong call of function udx_create_dummy_object.\n");
        return nullptr;
    }
    basket = basket_or_active(basket);
    if (basket == nullptr)
        return nullptr;
    // The main type must be class_node itself. The object found may be one that was not made here,
    // so a caller must not assume that it has it to itself.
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

// Null comes back only when the node is null or the action could not be created. An action whose
// parameters could not all be filled is still returned, but is not closed.
Zor_action* udx_create_dummy_action(zor_node_rec* action_node, Zor_basket_rec* basket)
{
    if (action_node == nullptr) {
        mes_printf("ERROR: wrong call of function udx_create_dummy_action.\n");
        return nullptr;
    }
    basket = basket_or_active(basket);
    // With no basket at all the action stays null and takes the same error path as a failed
    // creation.
    Zor_action* action = basket != nullptr ? dbm_create_pseudo_interactive_action(basket, action_node) : nullptr;
    if (action == nullptr) {
        mes_printf("ERROR: udx_create_dummy_action - failed to create empty action of type %s.\n",
                   dbm_node_name(action_node));
        return nullptr;
    }
    bool filled = true;
    // Testing filled in the loop condition ends the walk at the first parameter that cannot be
    // filled; the parameters after it are not looked at.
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
            // Two parameters of one type can receive the same object, because the call searches
            // the basket before it creates anything.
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

namespace {
// Carries the wanted node into the traversal and the hit out of it, since the callback gets just
// one untyped pointer.
struct Par_search {
    zor_node_rec* node = nullptr;
    Zor_action* found = nullptr;
};

bool has_par_for(const Zor_action* action, const zor_node_rec* node)
{
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
        if (p->get_node() == node)
            return true;
    return false;
}

// The root is a list head and is not compared itself; the elements start at its right. The search
// goes down only where the node below has typ 0. The depth starts at 0 and 64 is still searched,
// so a chain that loops downwards ends after 65 levels.
bool tree_holds(const zor_node_rec* root, const zor_node_rec* node, int depth)
{
    if (root == nullptr || depth > 64)
        return false;
    for (const zor_node_rec* e = root->right; e != nullptr; e = e->right)
        if (e == node || (e->down != nullptr && e->down->typ == 0 && tree_holds(e->down, node, depth + 1)))
            return true;
    return false;
}
}  // namespace

Zor_action* basic_uda_find_action_of_par(zor_node_rec* par_node, Zor_basket_rec* basket)
{
    if (par_node == nullptr)
        return nullptr;
    Zor_basket_rec* active = dbm_get_active_basket();
    for (Zor_basket_rec* b : {basket, active != nullptr ? active->get_model() : nullptr, dbm_global_basket()}) {
        if (b == nullptr)
            continue;
        Par_search search{par_node, nullptr};
        b->traverse_actions(
            [](Zor_action* a, void* data) {
                auto* s = static_cast<Par_search*>(data);
                // The callback cannot stop the traversal, so the test for null keeps the first hit
                // from being replaced by later ones.
                if (s->found == nullptr && has_par_for(a, s->node))
                    s->found = a;
            },
            &search);
        if (search.found != nullptr)
            return search.found;
    }
    // The first definition whose tree holds the node is used. The search starts two levels below
    // the definition node, so the elements beside uda->down are not compared.
    for (zor_node_rec* uda = cdl_get_actions_of_application(glob_application_description()); uda != nullptr;
         uda = uda->right)
        if (cdl_node_is_uda_node(uda) && uda->down != nullptr && tree_holds(uda->down->down, par_node, 0))
            return udx_create_dummy_action(uda, basket);
    return nullptr;
}
