// Model access from scripts: models, objects and actions by name, number or
// identity, and the identifiers of effects and programmed elements. These
// are the statements with which the journal binds its variables.

#include "pcl_builtins.h"
#include "pcl_internal.h"

#include "dbm/dbm_ids.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The basket of the optional model argument: the argument's own basket
// when it is a model, layer or UDO; without it the active basket (or its
// model). None when the argument is something else.
Zor_basket_rec* model_argument(Kex_symbol_rec* args, int arg_count, bool top)
{
    // Callers pass one or two arguments only, so args[1] exists past this branch. With top set, an
    // active layer gives way to the basket of its model.
    if (arg_count == 1) {
        Zor_basket_rec* active = dbm_get_active_basket();
        return top && active != nullptr ? active->get_model() : active;
    }
    Zor_object* owner = pcl_read_object(&args[1]);
    if (owner == nullptr || !owner->get_flag(flag_user_type))
        return nullptr;
    return owner->get_user_rec();
}

// A copy inside an instance, found through its original: its number is
// the original's of this session, which a replay gives differently, so the
// journal names it as it was found here, through the original's variable
// and the instance.
template <class T>
void found_through_original(T* copy, const T* original)
{
    // The mark is passed on only when the original carries it and is the copy's instance master;
    // an object found as itself needs nothing.
    if (copy != nullptr && original != nullptr && copy != original && original->get_flag(flag_must_be_protocolled) &&
        copy->find_instance_master() == original)
        copy->set_flag(flag_must_be_protocolled, true);
}

}  // namespace

// Without an argument, or with the empty string, gives the owner of the active basket's model; any
// other string is looked up among the objects of the global basket. The failing paths report an
// error and leave the result unset.
void pcl_model_fn(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (arg_count == 0) {
        Zor_basket_rec* active = dbm_get_active_basket();
        Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
        Zor_object* owner = model != nullptr ? model->get_owner() : nullptr;
        if (owner == nullptr) {
            pcl_error(79, "model : active model not found");
            return;
        }
        kex_return_object(result, &kex_zor_object_type, owner);
        return;
    }
    const char* name = arg_count == 1 ? kex_get_string_readonly(&args[0]) : nullptr;
    if (name == nullptr) {
        pcl_error(81, "model : argument error : no argument or string expected");
        return;
    }
    Zor_object* found = nullptr;
    if (*name != 0) {
        found = dbm_global_basket()->find_object_by_name(name);
    } else {
        // The empty name is the active model, named or not: the journal
        // binds an unnamed model as model (""), and its replay finds the
        // active model again, or everything the journal says of it would be
        // lost.
        Zor_basket_rec* active = dbm_get_active_basket();
        Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
        Zor_object* owner = model != nullptr ? model->get_owner() : nullptr;
        if (owner != nullptr)
            kex_return_object(result, &kex_zor_object_type, owner);
        else
            pcl_error(80, "model : model not found");
        return;
    }
    // A hit without flag_name is treated as no hit.
    if (found == nullptr || !found->get_flag(flag_name)) {
        pcl_error(80, "model : model not found");
        return;
    }
    kex_return_object(result, &kex_zor_object_type, found);
}

// The first argument may be a name, a number or an object, tried in that order, and the first form
// that can be read decides the search. The lookup runs in the basket of the optional second
// argument, else in the active basket itself, not its model.
void pcl_search_obj(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Zor_basket_rec* basket = arg_count == 1 || arg_count == 2 ? model_argument(args, arg_count, false) : nullptr;
    if (basket == nullptr) {
        pcl_error(76, "search_obj : argument error : object <,model> expected");
        return;
    }
    Zor_object* found = nullptr;
    if (const char* name = kex_get_string_readonly(&args[0])) {
        // An empty name matches nothing and ends in the "not found" error, unlike in pcl_model_fn,
        // where it stands for the active model.
        found = *name != 0 ? basket->find_object_by_name(name) : nullptr;
    } else if (uint32_t number = pcl_read_object_number(&args[0])) {
        found = basket->find_object_by_id(number, true);
        // A journal's number of its own run: the replay gave it out here.
        if (found == nullptr)
            if (uint32_t own = pcl_read_own_number(&args[0]))
                found = basket->find_object_by_id(own, true);
    } else if (Zor_object* object = pcl_read_object(&args[0])) {
        // The given object is not returned as it is: its number is looked up in the chosen basket,
        // which may hold a copy under the same number. For an object numbered 7 and a layer as
        // second argument, the result is what that layer's basket has under 7.
        found = basket->find_object_by_id(object->get_unique_nr(), true);
        found_through_original(found, object);
    }
    if (found == nullptr) {
        pcl_error(75, "search_obj : element not found in 'basket'");
        return;
    }
    kex_return_object(result, &kex_zor_object_type, found);
}

// Reduces the argument to a number and returns an identifier made of basket and number, not the
// action itself. A number that matches nothing in the basket is therefore still returned as an
// identifier; only an argument that yields no number at all is an error.
void pcl_search_action(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Zor_basket_rec* basket = arg_count == 1 || arg_count == 2 ? model_argument(args, arg_count, false) : nullptr;
    if (basket == nullptr) {
        pcl_error(78, "search_action : argument error : object <,model> expected");
        return;
    }
    uint32_t number = pcl_read_object_number(&args[0]);
    // The number as written wins if an action or an object answers to it. The journal's own-number
    // reading replaces it only when that one does find something, so an unmatched number stays
    // unchanged.
    if (number != 0 && basket->find_action_by_id(number) == nullptr &&
        basket->find_object_by_id(number, true) == nullptr)
        if (uint32_t own = pcl_read_own_number(&args[0]);
            own != 0 && (basket->find_action_by_id(own) != nullptr || basket->find_object_by_id(own, true) != nullptr))
            number = own;
    // Zero means that the cell held no number, so it is read as a reference to an action instead.
    if (number == 0) {
        Zor_action* action = nullptr;
        if (!pcl_read_action_reference(&args[0], &number, &action, nullptr))
            number = 0;
        // The action of this basket may be a copy of the one referred to. Both it and its select
        // result are then marked for the journal, since either can be named later through its
        // original.
        if (Zor_action* copy = number != 0 && action != nullptr ? basket->find_action_by_id(number) : nullptr) {
            found_through_original(copy, action);
            found_through_original(copy->select_result(), action->select_result());
        }
    }
    if (number == 0) {
        pcl_error(77, "search_action : element not found in 'basket'");
        return;
    }
    pcl_return_action_identifier(basket, number, result);
}

// Takes a number from a marked session and pairs it with the active model. Whether the model holds
// an action of that number is not checked here, whereas pcl_applic_obj does look up its object.
void pcl_applic_action(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    uint32_t number = arg_count == 1 ? pcl_read_object_number(&args[0]) : 0;
    if (number == 0) {
        pcl_error(70, "application programmed action : e_<nr> = applic_action ({unique_nr})");
        return;
    }
    if (!dbm_is_marked_session(number)) {
        pcl_error(69, "application programmed action : this unique number is not an 'application programmed number'");
        return;
    }
    pcl_return_action_identifier(pcl_active_model(), number, result);
}

void pcl_applic_obj(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    // A wrong argument count also gives zero, so the return below keeps model_argument from being
    // called with anything but one or two arguments.
    uint32_t number = arg_count == 1 || arg_count == 2 ? pcl_read_object_number(&args[0]) : 0;
    if (number == 0) {
        pcl_error(68, "application programmed object : object = applic_obj ({unique_nr} <,model>)");
        return;
    }
    // Without a model argument the search covers the active basket's model, even while one of its
    // layers is active.
    Zor_basket_rec* basket = model_argument(args, arg_count, true);
    if (basket == nullptr) {
        pcl_error(67, "application programmed object : invalid model");
        return;
    }
    if (!dbm_is_marked_session(number)) {
        pcl_error(66, "application programmed object : this unique number is not an 'application programmed number'");
        return;
    }
    Zor_object* found = basket->find_object_by_id(number, true);
    if (found == nullptr) {
        pcl_error(65, "application programmed object : object with this unique number not found");
        return;
    }
    kex_return_object(result, &kex_zor_object_type, found);
}

// Reads the arguments with one cursor, i, that moves past an optional owner or action only when it
// is there. In id ("effect", layer, action, 3, a, b) the owner is at 1, the action at 2, the
// number at 3, and a and b become the references. In id ("effect", 3) the cursor stays at 1 until
// the number is read, and the action must come from the running user-defined action.
void pcl_id_fn(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (arg_count < 2)
        return;
    static const char syntax[] = "id syntax : id ( type, owner, action_nr,  semantic nr, { object references} )";
    bool failed = false;
    int kind = -1;
    if (const char* text = kex_get_string_readonly(&args[0])) {
        if (std::strcmp(text, "effect") == 0)
            kind = pcl_id_effect;
        else if (std::strcmp(text, "programmed object") == 0)
            kind = pcl_id_programmed_object;
        else if (std::strcmp(text, "programmed action") == 0)
            kind = pcl_id_programmed_action;
        else if (std::strcmp(text, "effect action") == 0)
            kind = pcl_id_effect_action;
        else
            pcl_error(71, "id : first argument must be \"effect\", \"programmed object\" or \"programmed action\" ");
    }
    // An unknown word and a first argument that is no string both leave the kind at -1.
    failed = kind < 0;
    int i = 1;
    Zor_basket_rec* owner = nullptr;
    Zor_action* action = nullptr;
    uint32_t action_nr = 0;
    const char* protocol_name = nullptr;
    std::vector<Zor_object*> references;
    int32_t semantic_nr = 0;
    if (!failed) {
        Zor_object* user = pcl_read_object(&args[i]);
        // Only an object with flag_user_type counts as the owner. Anything else stays under the
        // cursor for the next step, and the owner becomes the basket of the running action, or the
        // active one if none runs.
        if (user != nullptr && user->get_flag(flag_user_type)) {
            owner = user->get_user_rec();
            // The semantic number has still to come, so the list may not end here; this also keeps
            // the reads of args[i] below within the arguments.
            if (++i == arg_count) {
                pcl_error(72, syntax);
                failed = true;
            }
        } else {
            Zor_action* running = pcl_running_uda();
            owner = running != nullptr ? running->get_basket() : dbm_get_active_basket();
        }
    }
    if (!failed) {
        if (pcl_read_action_reference(&args[i], &action_nr, &action, &protocol_name)) {
            if (++i == arg_count) {
                pcl_error(72, syntax);
                failed = true;
            }
        } else if ((action = pcl_running_uda()) != nullptr) {
            // The cursor is not moved: the argument that was no action reference is read next as
            // the semantic number.
            action_nr = action->get_unique_nr();
        } else {
            pcl_error(73, "id : impossible to create 'id' outside the scope of action");
            failed = true;
        }
    }
    if (!failed) {
        if (!kex_read_integer(&args[i], semantic_nr)) {
            pcl_error(72, syntax);
            failed = true;
        }
        ++i;
    }
    for (; !failed && i < arg_count; ++i) {
        Zor_object* reference = pcl_read_object(&args[i]);
        // One unreadable reference rejects the whole call. The null pushed below is never used,
        // because the loop stops and the function returns before the list is passed on.
        if (reference == nullptr)
            failed = true;
        references.push_back(reference);
    }
    // Failures of the earlier steps end here too, so a missing semantic number is reported with 72
    // and then with 74.
    if (failed) {
        pcl_error(74, "id : invalid element in list of object references");
        return;
    }
    // Created only after every check has passed, so the error returns above have nothing to
    // release.
    auto* identifier = new Pcl_object_identifier;
    identifier->id = dbm_new_id(owner, action_nr, int16_t(semantic_nr), uint16_t(references.size()), references.data());
    identifier->id->set_owner_name(protocol_name);
    identifier->kind = kind;
    identifier->owner = owner;
    identifier->action = action;
    kex_return_object(result, 1, &pcl_object_identifier_type, identifier);
}
