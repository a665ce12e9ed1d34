// "udo_dissolve": an instance of a user-defined type (or any user object)
// is replaced by a new layer that holds a copy of its content; whatever
// outside referred to an object inside it refers to that object's copy.

#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_user_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace basic_cmd;

namespace {

// The action types whose use of a user object keeps it from being
// dissolved (the copies and instances of the 2D construction module).
constexpr std::array<const char*, 9> forbidding_types = {
    "group_copy",    "group_copymirror", "apply_tsf",       "graphinst_move",   "graphinst_movemirror",
    "graphinst_1vec", "graphinst_2vec",  "graphinst_multivec", "graphinst_objdiss",
};

// The result is never null, so it can go straight into strcmp and into a "%s"; a missing node or
// name gives an empty string.
const char* type_name(const zor_node_rec* node) { return node != nullptr && node->name != nullptr ? node->name : ""; }

// The types are compared by their full name, so a new type that must block dissolving has to be
// added to the list above with its exact spelling.
bool forbids_dissolving(const Zor_action* action)
{
    const char* name = type_name(action->get_node());
    for (const char* forbidding : forbidding_types)
        if (std::strcmp(name, forbidding) == 0)
            return true;
    return false;
}

// The text must hold exactly one "%s", which is filled with the type name.
void refuse(int number, const char* text, const char* type)
{
    mes_report_error(application(), number, MES_ERROR, text, type);
}

// The parameter check and EXECUTE both call this, so the state is tested again when the command
// runs. The first reason found is the one reported; a null object and the top object are refused
// without a message.
bool dissolvable(Zor_object* user)
{
    // A model's top object is no instance to dissolve.
    if (user == nullptr || user->get_basket() == dbm_global_basket())
        return false;
    if (user->is_manipulated()) {
        Zor_action* creator = user->get_is_created_by();
        // The creating action is named when there is one. Otherwise the first manipulating action
        // is, which relies on that list having an entry for a manipulated object without a
        // creator.
        refuse(51, "UDO is manipulated by action of type  '%s'\nand is therefore too complex to be dissolved",
               type_name(creator != nullptr ? creator->get_node() : user->get_is_manip_by().front()->get_owner()->get_node()));
        return false;
    }
    if (user->is_effect()) {
        refuse(52, "UDO is effect of action of type  '%s'\nand is therefore too complex to be dissolved",
               type_name(user->get_is_created_by()->get_node()));
        return false;
    }
    if (user->in_nested_model()) {
        Zor_basket_rec* model = user->get_model();
        Zor_object* holder = model != nullptr ? model->get_owner() : nullptr;
        refuse(53, "UDO is instanced in user of type  '%s'\nand is therefore too complex to be dissolved",
               type_name(holder != nullptr ? holder->get_main_type() : nullptr));
        return false;
    }
    // Entries without a parameter or an owner are passed over; a single use by a listed type is
    // enough to refuse.
    for (Zor_object_par* par : user->get_used_by_list())
        if (Zor_action* action = par != nullptr ? par->get_owner() : nullptr; action != nullptr && forbids_dissolving(action)) {
            refuse(54, "UDO is parameter of action of type  '%s'\nand is therefore too complex to be dissolved",
                   type_name(action->get_node()));
            return false;
        }
    return true;
}

// Every object inside the basket, at any depth.
std::vector<Zor_object*> objects_inside(Zor_basket_rec* basket)
{
    // The objects are gathered into a list of their own, so callers can rename, relink or delete
    // them without disturbing the traversal.
    std::vector<Zor_object*> found;
    // The lambda captures nothing, so the vector travels through the void pointer and is cast back
    // inside.
    basket->traverse_by_type(nullptr, nullptr, true, true, false, true, [](Zor_object* o, void* d) {
        static_cast<std::vector<Zor_object*>*>(d)->push_back(o);
    }, &found);
    return found;
}

// This climbs from a basket to the basket of its owner until it meets the content or runs out. The
// content counts as inside itself, a basket two levels down is found at the third comparison, and
// a null basket is outside.
bool inside(const Zor_basket_rec* content, Zor_basket_rec* basket)
{
    for (Zor_basket_rec* b = basket; b != nullptr;) {
        if (b == content)
            return true;
        Zor_object* owner = b->get_owner();
        b = owner != nullptr ? owner->get_basket() : nullptr;
    }
    return false;
}

// Objects and actions carry the flag separately, so both are visited.
void clear_inherited(Zor_basket_rec* basket)
{
    for (Zor_object* o : objects_inside(basket))
        o->set_flag(flag_inherited, false);
    basket->traverse_actions([](Zor_action* a, void*) { a->set_flag(flag_inherited, false); }, nullptr, true);
}

// What outside the user object used or referred to an object inside it
// is given the copy; false when an object has no copy.
bool relink(Basic_user_rec* source, Zor_basket_rec* copy)
{
    for (Zor_object* object : objects_inside(source)) {
        // Users and related objects are noted first and changed afterwards, so neither list is
        // altered while it is being walked.
        std::vector<std::pair<Zor_action*, zor_node_rec*>> users;
        // Uses from within the source are left out, as that content is being replaced as a whole.
        for (Zor_object_par* par : object->get_used_by_list())
            if (par != nullptr && par->get_owner() != nullptr && !inside(source, par->get_owner()->get_basket()))
                users.emplace_back(par->get_owner(), par->get_node());
        std::vector<std::pair<Zor_object*, zor_node_rec*>> related;
        object->relation_table().for_each([&](const Zor_relation_entry* e) {
            if (e->object != nullptr && !inside(source, e->object->get_basket()))
                related.emplace_back(e->object, e->node);
        });
        // An object nobody outside depends on needs no counterpart, so a missing copy makes the
        // command fail only where a link would be lost.
        if (users.empty() && related.empty())
            continue;
        Zor_object* counterpart = copy->find_counterpart(source, object);
        if (counterpart == nullptr)
            return false;
        for (auto& [action, node] : users) {
            if (!action->store_object_par(counterpart, node))
                return false;
            // The result of the action was computed from the old object, so its family has to be
            // evaluated again with the copy. An action may have no result.
            if (Zor_object* product = action->select_result())
                product->uneval_family();
        }
        for (auto& [holder, node] : related) {
            holder->set_object_property(counterpart, node);
            holder->uneval_family();
        }
    }
    return true;
}

// Names are unique in a model: the copies got none while the originals
// held theirs, and take them over now.
void hand_names_over(Basic_user_rec* source, Zor_basket_rec* copy)
{
    for (Zor_object* object : objects_inside(source)) {
        const char* name = object->get_name();
        Zor_object* counterpart = name != nullptr ? copy->find_counterpart(source, object) : nullptr;
        // Unnamed originals and objects without a copy are skipped, and a name the copy already
        // has is not overwritten.
        if (counterpart == nullptr || counterpart->get_name() != nullptr)
            continue;
        // The name pointer belongs to the original and may not outlive set_name(nullptr), hence
        // the string. The original must give up its name before the copy takes it, or both would
        // hold it at once.
        const std::string kept = name;
        object->set_name(nullptr, false);
        counterpart->set_name(kept.c_str(), false);
    }
}

// The content is marked before the layer, while it can still be reached through the layer's
// record.
void erase_layer(Zor_object* layer)
{
    for (Zor_object* o : objects_inside(layer->get_user_rec()))
        o->set_deleted();
    layer->set_deleted();
}

} // namespace

void Basic_udo_dissolve_udo::CHECK_PAR(Zor_action* action, const Dbm_reason*, zor_boolean& ok)
{
    ok = dissolvable(action->select_obj_par(&n_basic_udo_dissolve_udo));
}

void Basic_udo_dissolve::EXECUTE(zor_boolean& ok)
{
    Zor_object* user = select_obj_par(&n_basic_udo_dissolve_udo);
    if (!ok)
        return;
    // relink() and hand_names_over() need the content as a Basic_user_rec, so any other record is
    // refused before anything is created.
    auto* content = user != nullptr ? dynamic_cast<Basic_user_rec*>(user->get_user_rec()) : nullptr;
    if (content == nullptr || !dissolvable(user)) {
        ok = false;
        return;
    }
    // The instance is evaluated afresh so that the copy shows its current state. This happens
    // before the layer exists, so a failure has nothing to clear away.
    user->uneval(false);
    if (!user->eval() || !user->is_evaluated_stable()) {
        ok = false;
        return;
    }
    // The active basket is remembered because the new layer is created in it, and both the failure
    // path after copying and the normal end set it active again.
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_object* layer = dbm_create_object(active, &n_basic_user);
    Zor_basket_rec* copy = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (copy == nullptr) {
        ok = false;
        return;
    }
    copy->pick_through = true;
    // The layer is named after the type, cut to 31 characters: a type name of 40 characters loses
    // its last 9.
    const std::string name = std::string(type_name(user->get_main_type())).substr(0, 31);
    layer->set_name(name.c_str(), true);
    layer->close(false, true);
    // The copy is the instance's own content: what the user sees of it, its
    // properties' objects included.
    const bool copied = dbm_copy_basket_by_file(copy, content, true, false, true, dbm_invalid_marker);
    if (copied)
        clear_inherited(copy);
    // A failed copy and a failed relink end alike: the instance is evaluated again for display,
    // the new layer is marked deleted with its content, and the earlier layer becomes active.
    if (!copied || !relink(content, copy)) {
        dbm_display().reeval_object(user);
        erase_layer(layer);
        set_active_layer(active);
        mes_report_error(application(), 6, MES_ERROR, "UDO is too complex to be dissolved");
        ok = false;
        return;
    }
    // Names move while the originals still exist, since each copy is found through its original.
    hand_names_over(content, copy);
    // The instance goes last, when outside users already refer to the copies.
    user->set_deleted();
    set_active_layer(active);
}
