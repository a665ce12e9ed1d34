// Fix-ups of what a read made: closing objects and actions, reference
// checks and repairs, and the passes after a body.

#include "model_file/fil_fixups.h"

#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "model_file/fil_read_internal.h"
#include "model_file/fil_repair.h"
#include "model_file/fil_state.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/hashtable.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

// The key is requested on the first call and kept in a function static, so every later call gives
// the same one. A Fil_definition_link hung on a node can only be found again under this key, as
// fil_repair_incompatible_par does.
int16_t fil_definition_link_key()
{
    static const int16_t key = dbm_new_info_key();
    return key;
}

namespace {
// The three counters start at 1 and run on across reads for as long as the process lives, so a
// later read does not hand out the same number again. Each numbers its own kind of name, so the
// numbers in one message may differ.
int repaired_counter = 1;
int wrong_counter = 1;
int result_wrong_counter = 1;

// The set lives as long as the process and keeps bare node addresses without owning them. It
// limits the warning about an incompatible parameter to one per node, not one per object.
std::unordered_set<const zor_node_rec*>& reported_parameters()
{
    static std::unordered_set<const zor_node_rec*> set;
    return set;
}

// The flag alone is not enough: without a fresh record in the read state every object counts as
// old, even one that still carries the flag from an earlier read.
bool is_fresh(const Zor_object* o)
{
    const Fil_read_state& rs = fil_rs();
    return rs.fresh != nullptr && o->get_flag(flag_read_fresh);
}

// A deleted object is not drawable, so callers that change flag_deleted must do so before they
// ask.
bool drawable(const Zor_object* o)
{
    return dbm_node_has_attribute(o->get_main_type(), att_object_drawable) && !o->deleted_on();
}

// The format must match the arguments: one %s and a %d when b is null, two %s and a %d otherwise.
// Text beyond 511 characters is cut off.
std::string format_name(const char* format, const char* a, const char* b, int n)
{
    char text[512];
    if (b != nullptr)
        std::snprintf(text, sizeof text, format, a, b, n);
    else
        std::snprintf(text, sizeof text, format, a, n);
    return text;
}
}  // namespace

// ---- closing read elements -------------------------------------------------------------------

namespace {
// fil_apply_object_flags for an object whose freshness is known.
void apply_object_flags(Zor_object* o, uint8_t flags, bool fresh)
{
    const Fil_read_state& rs = fil_rs();
    // An object that was there before the read keeps its own deleted state unless the read
    // overwrites.
    if (fresh || rs.overwrite) {
        if (fil_has_flag(flags, Fil_object_flag::deleted)) {
            o->set_flag(flag_deleted, true);
        } else {
            const bool was_deleted = o->deleted_on();
            o->set_flag(flag_deleted, false);
            // Only an older object that returns from the deleted state has to be drawn again. The
            // test comes after the flag is cleared, because drawable refuses deleted objects.
            if (was_deleted && !fresh && drawable(o))
                dbm_display().reeval_object(o);
        }
    }
    // Hidden effects, and below them objects that are not valid, count as evaluated whatever was
    // decided before. fil_close_object therefore calls this after its own setting of
    // flag_evaluated.
    if (fil_has_flag(flags, Fil_object_flag::hidden_effect)) {
        o->set_flag(flag_hidden_effect, true);
        o->set_flag(flag_evaluated, true);
    } else {
        o->set_flag(flag_hidden_effect, false);
    }
    if (fil_has_flag(flags, Fil_object_flag::valid)) {
        o->set_flag(flag_valid, true);
    } else {
        o->set_flag(flag_valid, false);
        o->set_flag(flag_evaluated, true);
    }
    // The flag is set only when the file announces user attributes and the manager really holds
    // entries for the object; in all other cases it is cleared.
    o->set_flag(flag_user_attrib, fil_has_flag(flags, Fil_object_flag::user_attributes) && o->attribute_manager() != nullptr &&
                                      o->attribute_manager()->entries(o) != nullptr);
    // The flag is only ever set here. An object that is already inherited stays so when the file
    // does not say it, whereas fil_apply_action_flags sets it both ways.
    if (fil_has_flag(flags, Fil_object_flag::inherited))
        o->set_flag(flag_inherited, true);
}
}  // namespace

// For callers that do not know whether the object is fresh; fil_close_object has already worked
// this out and calls the inner function directly.
void fil_apply_object_flags(Zor_object* o, uint8_t flags)
{
    apply_object_flags(o, flags, is_fresh(o));
}

zor_boolean fil_object_needs_check(Zor_object* o)
{
    return !dbm_property_nodes(o->get_main_type()).empty();
}

namespace {
// The object takes a property read into its list.
void give_property(Zor_object* o, Zor_par* p)
{
    // The kind of the parameter selects which SET_PROPERTY overload is called. Values that were
    // not set and null enumerations are skipped, so they do not overwrite what the object holds;
    // an object reference is passed on even when null, so callers that mind must test it first.
    zor_node_rec* node = p->get_node();
    switch (p->kind()) {
    case typ_object:
    case typ_any:
        o->SET_PROPERTY(node, p->get_object());
        break;
    case typ_value:
        if (p->get_value() != nullptr && p->is_value_set())
            o->SET_PROPERTY(node, p->get_value());
        break;
    case typ_enum:
        if (p->get_enum() != nullptr)
            o->SET_PROPERTY(node, p->get_enum());
        break;
    default:
        break;
    }
}
}  // namespace

// Hands the whole property list to the object and tells whether the object can now answer for it
// without the list. False may also come after the giving, when the object does not confirm the
// list; the properties have been given all the same and the list must be kept.
bool fil_settle_held_properties(Zor_object* o)
{
    if (o->get_master_action() == nullptr || o->get_flag(flag_user_type) || !o->holds_property_objects() ||
        !dbm_properties_answered_by_object(o->get_main_type()))
        return false;
    // The references are tested in a loop of their own, so that one still missing stops the work
    // before any property has been given.
    for (Zor_par* p = o->get_master_action(); p != nullptr; p = p->get_next())
        if (p->is_objectpar() && p->get_object() == nullptr)
            return false;
    for (Zor_par* p = o->get_master_action(); p != nullptr; p = p->get_next())
        give_property(o, p);
    return o->answers_for_property_list(o->get_master_action());
}

// After a true result the list is gone, so a caller must not go on using pointers to its
// parameters. After false the list is untouched as a structure and still needed.
bool fil_give_held_properties(Zor_object* o)
{
    if (!fil_settle_held_properties(o))
        return false;
    o->free_par_sequence();
    return true;
}

// Puts a read object into its basket, decides whether it counts as evaluated, applies the flags
// from the file and lists it for the passes after the body. The order matters: the evaluated state
// is settled first because the file flags may override it, and flag_first_eval is cleared near the
// end because first_close depends on it.
void fil_close_object(Zor_object* o, zor_boolean values_read, uint8_t flags, Zor_par* given_properties,
                      zor_boolean properties_settled)
{
    Fil_read_state& rs = fil_rs();
    // Both answers are taken before anything changes: flag_first_eval is cleared further down, and
    // the later steps still need to know whether this was the first close of an object made by
    // this read.
    const bool made = is_fresh(o);
    const bool first_close = made && o->first_eval_on();
    // A merged object is already in its basket and must not be appended a second time. One that is
    // not there needs a basket to go to; having none is a severe error.
    if (!o->get_flag(flag_in_basket)) {
        if (o->get_basket() == nullptr)
            fau_severe_error("Invalid basket,cannot append!");
        else
            o->get_basket()->append(o);
    }
    // With its values complete the object waits for no action, so a pending one is dropped.
    // Properties that still follow in the file count as incomplete even when the values were read.
    if (values_read && !fil_has_flag(flags, Fil_object_flag::properties_follow)) {
        o->set_next_pending(nullptr);
        o->set_flag(flag_evaluated, true);
        o->set_flag(flag_local_unevaluated, false);
    } else {
        // One object without its values ends the shortcut for the rest of the read: from here on
        // fil_close_action looks at the products of each action instead of taking the action as
        // evaluated.
        rs.save_evaluated = false;
        // In a nested or collecting read an older object that was evaluated may be on display with
        // its former values. It is noted for redisplay and taken off the display; its evaluated
        // flag stays, as only objects made by this read lose it below.
        if ((rs.nested_root != nullptr || rs.collect) && !made && !o->get_flag(flag_user_type) &&
            o->evaluated_on()) {
            if (rs.redisplay_group != nullptr)
                rs.redisplay_group->store_object(o, true);
            if (drawable(o))
                dbm_display().uneval_object(o);
        }
        if (made)
            o->set_flag(flag_evaluated, false);
    }
    if (fil_has_flag(flags, Fil_object_flag::no_creator))
        rs.save_evaluated = false;
    // Single values and enumerations need nothing read later: the object
    // takes them now, as the check after the body would give them.
    const bool give_now = given_properties != nullptr && first_close && rs.check_list != nullptr;
    // The passes are bits that may be combined. A type with the state change attribute and with
    // properties gets both; if the properties are given now or are already settled, only
    // state_change remains, and with neither bit the object is not listed at all.
    const uintptr_t passes =
        (dbm_node_has_attribute(o->get_main_type(), att_object_state_change) ? Fil_object_list::state_change : 0) |
        (!give_now && !properties_settled && fil_object_needs_check(o) ? Fil_object_list::check : 0);
    o->set_flag(flag_just_loaded, true);
    // Objects whose number is marked for the session get flag_programmed; fil_close_action does
    // the same for actions.
    if (glob_id_manager.is_marked_session(static_cast<int32_t>(o->get_unique_nr())))
        o->set_flag(flag_programmed, true);
    // Must follow the setting of flag_evaluated above: a new object that lost the flag gets it
    // back here when it is a hidden effect or not valid.
    apply_object_flags(o, flags, made);
    if (passes != 0 && rs.check_list != nullptr)
        rs.check_list->add(o, made, first_close, passes);
    o->set_flag(flag_first_eval, false);
    fil_mark_node(o->get_main_type(), att_object_edit_not_allowed);
    // The given properties go in last, when the object is in its basket and carries its final
    // flags. No check was listed for them, so this is the only place where they reach the object.
    if (give_now)
        for (Zor_par* p = given_properties; p != nullptr; p = p->get_next())
            give_property(o, p);
}

// An action that is not valid counts as evaluated, while a valid one keeps whatever flag_evaluated
// it has. The call therefore belongs after the evaluated state has been decided.
void fil_apply_action_flags(Zor_action* a, uint8_t flags)
{
    a->set_flag(flag_inherited, fil_has_flag(flags, Fil_action_flag::inherited));
    if (fil_has_flag(flags, Fil_action_flag::not_valid)) {
        a->set_flag(flag_valid, false);
        a->set_flag(flag_evaluated, true);
    } else {
        a->set_flag(flag_valid, true);
    }
}

// Puts a read action into its basket and decides whether it still has to be executed. Unless the
// whole read is evaluated, this depends on its result, its effects and its victims: each one that
// lacks its values is tied to the action through the pending link, and the action counts as
// evaluated only if none is left.
void fil_close_action(Zor_action* a, uint8_t flags, bool may_have_victims)
{
    Fil_read_state& rs = fil_rs();
    if (!a->get_flag(flag_in_basket)) {
        if (a->get_basket() == nullptr)
            fau_severe_error("Invalid basket,cannot append!");
        else
            a->get_basket()->append(a);
    } else if (mes_verbose) {
        // The action claims to be in the basket already, so the basket must find this very action
        // by its number or by its id record. This is only tested when verbose output is on.
        Zor_basket_rec* b = a->get_basket();
        if (b->find_action_by_id(a->get_unique_nr()) == a || (a->get_id() != nullptr && b->find_action_by_id_record(a->get_id()) == a))
            mes_printf("Merging %s action\n", dbm_node_name(a->get_node()));
        else
            mes_printf("PROBLEMS in fil_close_action");
    }
    if (rs.save_evaluated) {
        a->set_flag(flag_evaluated, true);
    } else {
        bool all = true;
        // A product without values waits for this action, which replaces an earlier pending one.
        // For example, with an evaluated result and one unevaluated effect, only the effect gets
        // the link, yet all becomes false and the action is not marked evaluated.
        const auto product = [a, &all](Zor_object* p) {
            if (!p->evaluated_on()) {
                p->set_next_pending(a);
                all = false;
            }
        };
        if (a->select_result() != nullptr)
            product(a->select_result());
        // Hidden effects are left out: they are marked evaluated by their own flags and are no
        // reason to execute the action.
        for (Zor_object* e : a->get_effects())
            if (!e->get_flag(flag_hidden_effect))
                product(e);
        // The victims are collected first and handled afterwards, so the display calls and flag
        // changes below do not happen in the middle of the walk.
        std::vector<Zor_object*> victims;
        if (may_have_victims)
            a->traverse_victims([](Zor_action*, Zor_object* v, void* d) {
                static_cast<std::vector<Zor_object*>*>(d)->push_back(v);
            }, &victims);
        else
            dbm_cancel_stop_traverse();  // as the walk would
        for (Zor_object* v : victims) {
            // Stays true only for a victim that is evaluated and may remain so; such a victim gets
            // no pending action and does not hold back the action.
            bool left_alone = true;
            if (v->evaluated_on()) {
                // In a nested read an older victim still shows the state from before this action.
                // It is taken off the display, noted for redisplay and marked unevaluated, so that
                // the action is applied to it. Fresh victims and those of a user type are exempt.
                if (rs.nested_root != nullptr && !is_fresh(v) && !v->get_flag(flag_user_type)) {
                    if (drawable(v))
                        dbm_display().uneval_object(v);
                    if (rs.redisplay_group != nullptr)
                        rs.redisplay_group->store_object(v, true);
                    v->set_flag(flag_evaluated, false);
                    left_alone = false;
                    all = false;
                }
            } else {
                left_alone = false;
                all = false;
            }
            // Several actions may change the same victim. The first one to claim it stays the
            // pending action, unlike for products, where the link is replaced.
            if (!left_alone && v->get_next_pending() == nullptr)
                v->set_next_pending(a);
        }
        // When something is still open the flag is left as it was and not cleared.
        if (all)
            a->set_flag(flag_evaluated, true);
    }
    a->set_flag(flag_first_exec, false);
    if (glob_id_manager.is_marked_session(static_cast<int32_t>(a->get_unique_nr())))
        a->set_flag(flag_programmed, true);
    fil_apply_action_flags(a, flags);
    // Tested only after the flags from the file, because an action that is not valid becomes
    // evaluated there and then has its parameters cleared too.
    if (a->evaluated_on())
        Zor_par::clear_given_of_list(a->get_pars());
    fil_mark_node(a->get_node(), att_action_edit_not_allowed);
}

// ---- references of the wrong type ------------------------------------------------------------

Zor_object* fil_check_reference(Zor_object* found, uint32_t number, Zor_basket_rec* basket, zor_node_rec* type,
                                Zor_action* action)
{
    // Number 0 means that no reference was given, so nothing is looked up. Any other number not
    // yet resolved is tried in the root basket.
    if (found == nullptr && number != 0)
        found = dbm_global_basket()->find_object_by_id(number, true);
    // Without an expected type any result is accepted, a null one included.
    if (type == nullptr)
        return found;
    if (found != nullptr && found->is_of_type(type))
        return found;
    // An unresolved typed reference gets a named replacement that the user
    // can find; it is never bound to some other object of the type. A read
    // makes nothing outside the models it reads: a reference that leads up
    // to the root basket gets its replacement in the basket being read.
    Zor_basket_rec* target = basket != nullptr && basket != dbm_global_basket() ? basket : fil_rs().basket;
    // If the basket being read is itself the root basket, no replacement is made and the caller
    // gets null.
    if (target == dbm_global_basket())
        target = nullptr;
    Zor_object* replacement = target != nullptr ? dbm_create_object(target, type) : nullptr;
    if (replacement == nullptr)
        return nullptr;
    replacement->close(false, true);
    // The first replacement for a type named line is called REPAIRED_PAR_line_1, the next one of
    // any type ends in 2.
    const std::string name = format_name("REPAIRED_PAR_%s_%d", dbm_node_name(type), nullptr, repaired_counter++);
    replacement->set_name(name.c_str(), true);
    mes_printf("\nERROR: the system had to create an object '%s' of type '%s'.\n", name.c_str(), dbm_node_name(type));
    mes_printf("       This was neccessary because");
    // An object of the wrong type stays where it is and is only renamed, so that the user can find
    // it beside its replacement. Its number comes from a separate counter.
    if (found != nullptr) {
        const std::string wrong =
            format_name("WRONG_PAR_%s_%d", dbm_node_name(found->get_main_type()), nullptr, wrong_counter++);
        found->set_name(wrong.c_str(), true);
        mes_printf("       object '%s' of wrong type was read.\n", wrong.c_str());
        mes_printf("       Expected type: %s\n", dbm_node_name(type));
        mes_printf("       Existing type: %s\n", dbm_node_name(found->get_main_type()));
    } else {
        mes_printf("       object could not be found on file.");
    }
    // The result of the action is renamed as well, since it leads the user to the action that uses
    // the replacement. This overwrites the name it had.
    if (action != nullptr && action->select_result() != nullptr) {
        Zor_object* result = action->select_result();
        const std::string renamed = format_name("RESULT_WRONG_PAR_%s_%s_%d", dbm_node_name(action->get_node()),
                                                dbm_node_name(result->get_main_type()), result_wrong_counter++);
        result->set_name(renamed.c_str(), true);
        mes_printf("       The actual action, of which object '%s' is parameter,\n", name.c_str());
        mes_printf("       is of type '%s'.\n", dbm_node_name(action->get_node()));
        mes_printf("       This action has result object '%s'.\n", renamed.c_str());
    }
    mes_printf("\n");
    mes_flush();
    return replacement;
}

// Makes an object for a reference that stayed empty. The expected type is the node below the
// parameter node; without one there is nothing to make and the null goes back to the caller. An
// object that is present is returned unchecked.
Zor_object* fil_repair_alt_par_if_needed(Zor_object* object, zor_node_rec* node, Zor_action* action)
{
    if (object != nullptr || node == nullptr || node->down == nullptr)
        return object;
    Zor_basket_rec* basket = fil_rs().basket;
    Zor_object* made = basket != nullptr ? dbm_create_object(basket, node->down) : nullptr;
    if (made == nullptr)
        return nullptr;
    made->close(false, true);
    // A name the object already has after closing is kept; the fixed name only fills a gap.
    if (!made->get_flag(flag_name))
        made->set_name("fil_repair_alt_par_if_needed_par_object", true);
    Zor_object* result = action != nullptr ? action->select_result() : nullptr;
    Zor_basket_rec* model = basket->get_model();
    mes_printf("WARNING: fil_repair_alt_par_if_needed: created parameter %s  parameter-node:%s  parameter-type:%s "
                "action:%s result:%s  model:%s\n",
                dbm_object_name(made), dbm_node_name(node), dbm_node_name(node->down),
                action != nullptr ? dbm_node_name(action->get_node()) : "NULL", dbm_object_name(result),
                dbm_object_name(model != nullptr ? model->get_owner() : nullptr));
    mes_flush();
    return made;
}

void fil_report_unresolved_par(Zor_par* par, zor_node_rec* node, Zor_action* action)
{
    if (action == nullptr)
        return;
    // In repair mode only references to objects are treated; other kinds of parameter return
    // without a message. The result of the action gets a telling name, so that the user can select
    // it.
    if (fut_repair_model) {
        if (node == nullptr || node->typ != appl_ref_object_of_par)
            return;
        if (par != nullptr)
            par->set_kind(typ_object);
        char number[64];
        // The number is shown as its upper and lower 16 bits: 65538 becomes 1_2.
        std::snprintf(number, sizeof number, "%d_%d", action->get_unique_nr() >> 16, action->get_unique_nr() & 0xffff);
        std::string name = std::string("Obj_par_missing_") + number;
        if (Zor_object* result = action->select_result()) {
            // The old name is copied into the new one before set_name is called, since the pointer
            // belongs to the result. A result that already starts with the 16 characters of the
            // prefix keeps its name, so a second missing parameter does not wrap it again and the
            // first original name survives.
            const char* old = result->get_name();
            if (old != nullptr && std::strncmp(old, "Obj_par_missing_", 16) != 0)
                name += std::string("  Original: ") + old;
            if (old == nullptr || std::strncmp(old, "Obj_par_missing_", 16) != 0)
                result->set_name(name.c_str(), true);
            else
                name = old;
        } else {
            name = "<no_result>";
        }
        mes_printf("Can not resolve object parameter ! \n   act_type: \"%s\" \n   par_type: \"%s\" \n   res_name: \"%s\" \n",
                    dbm_node_name(action->get_node()), dbm_node_name(node), name.c_str());
        mes_printf("   Maybe repair manually: select result object; remove action; save; load with -cleanup.");
        mes_flush();
        // The action is noted for removal only when the cleanup bit is set; otherwise the user is
        // left with the message.
        if ((fut_repair_mode & fut_repair_cleanup) != 0)
            fil_repair_add(2, action);
        return;
    }
    // After an aborted load unresolved references are to be expected, so nothing is printed.
    // Without a buffer the position is given as 0.
    if (!fil_load_aborted()) {
        mes_printf("Can not resolve object parameter !\n   act_type: \"%s\" \n   par_type: \"%s\"  file position:%d\n",
                    dbm_node_name(action->get_node()), dbm_node_name(node),
                    fil_rs().buffer != nullptr ? fil_rs().buffer->get_position() : 0);
        mes_flush();
    }
}

// Fills a parameter that does not fit from the definition linked to its node. This is tried for
// user-defined actions and objects only, since just these are looked up for a link. The result
// tells whether the parameter counts as settled; if not, it is reported as unresolved.
zor_boolean fil_repair_incompatible_par(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner,
                                        zor_boolean report)
{
    if (par == nullptr || node == nullptr)
        return false;
    const bool user_action = action != nullptr && cdl_node_is_uda_node(action->get_node());
    const bool user_object = owner != nullptr && cdl_node_is_udot_node(owner->get_main_type());
    bool stored = false;
    if (user_action || user_object) {
        auto* link = static_cast<Fil_definition_link*>(dbm_get_info_from_node(node, fil_definition_link_key()));
        if (link != nullptr) {
            const bool writable = action == nullptr || action->first_exec_on() || fil_rs().overwrite;
            Zor_object* object = nullptr;
            // Kind 1 carries the object itself, any other kind can supply one through the linked
            // parameter if that is an object parameter.
            if (link->kind == 1)
                object = link->object;
            else if (link->par != nullptr && link->par->is_objectpar())
                object = link->par->get_object();
            // The value is copied into the value the parameter already owns, so both sides must
            // have one. The definition keeps its own and later changes to it do not show here.
            if ((link->kind == 2 || link->kind == 3) && link->par != nullptr && link->par->is_valuepar() &&
                link->par->get_value() != nullptr && par->get_value() != nullptr) {
                par->get_value()->COPY(link->par->get_value(), 0);
                par->set_kind(typ_value);
                par->set_value_set(true);
                stored = true;
            } else if ((link->kind == 2 && link->par != nullptr && link->par->is_enumpar() && link->par->get_enum() != nullptr) ||
                       (link->kind == 3 && link->field != nullptr)) {
                // Kind 3 names the enumeration field directly, kind 2 takes the one currently set
                // in the linked parameter.
                zor_node_rec* field = link->kind == 3 ? link->field : link->par->get_enum();
                par->set_kind(typ_enum);
                // For an action that was executed before and is not being overwritten the field is
                // left alone. The hooks enclose the change, so they run only when there is one.
                if (writable) {
                    fil_par_pre(par, action, owner);
                    par->set_enum(field);
                    fil_par_post(par, action, owner);
                }
                stored = true;
            } else if (object != nullptr) {
                par->set_kind(typ_object);
                // A property must go through fil_set_property_object, which also keeps the
                // relation table of the content up to date; a parameter of an action is set
                // directly and linked just below.
                if (action == nullptr)
                    fil_set_property_object(owner, par, object);
                else
                    par->set_object(object);
                if (action != nullptr) {
                    if (auto* op = dynamic_cast<Zor_object_par*>(par))
                        op->link_to_object();
                } else if (dbm_node_has_attribute(node, att_par_post_action)) {
                    fil_par_post(par, nullptr, owner);
                }
                stored = true;
            }
        }
    }
    // The insert stands last in the condition on purpose: a repair that failed or was not to be
    // reported does not use up the one warning for the node.
    if (stored && report && reported_parameters().insert(node).second) {
        std::string text;
        if (owner != nullptr)
            text = mes_translate_message(nullptr, 96, MES_WARNING,
                                         "Warning: object '%s' possesses incompatible property of type '",
                                         dbm_node_name(owner->get_main_type()));
        else if (action != nullptr)
            text = mes_translate_message(nullptr, 97, MES_WARNING,
                                         "Warning: action '%s' possesses incompatible parameter of type '",
                                         dbm_node_name(action->get_node()));
        text += mes_translate_message(nullptr, 98, MES_WARNING, "%s'.\nTrying to go on", dbm_node_name(node));
        if (!text.empty()) {
            // A batch run, or a display without message boxes, gets the text on the message output
            // instead of a box that would wait for the user.
            if (!fut_batch && fau_display().has_message_box()) {
                fau_display().message_box(text.c_str());
            } else {
                mes_printf("%s\n", text.c_str());
                mes_flush();
            }
        }
    }
    if (!stored)
        fil_report_unresolved_par(par, node, action);
    return stored;
}

// Reports the action and renames one of its products so that the user can find it: the result if
// there is one, otherwise the last effect. With neither, only the message is printed. The former
// name is appended to the new one.
void fil_repair_missing_effects(Zor_action* action, Zor_object* result, Zor_object* last_effect)
{
    char number[64];
    std::snprintf(number, sizeof number, "%d_%d", action->get_unique_nr() >> 16, action->get_unique_nr() & 0xffff);
    std::string name = std::string("Obj_act_missing_effects_") + number;
    mes_printf("\n Trial to repair an action of type \"%s\" with missing effects. \n", dbm_node_name(action->get_node()));
    Zor_object* named = result != nullptr ? result : last_effect;
    if (named != nullptr) {
        if (const char* old = named->get_name())
            name += std::string("  Original: ") + old;
        named->set_name(name.c_str(), true);
        mes_printf(result != nullptr ? " This action has a result of type \"%s\" \n   with name \"%s\" \n"
                                      : " This action has an effect of type \"%s\" \n   with name \"%s\" \n",
                    dbm_node_name(named->get_main_type()), name.c_str());
        mes_printf(" Urgent: check sons of this action/result/effects, maybe there is still a problem. ");
    }
    mes_printf("\n");
    mes_flush();
}

// ---- parameter hooks --------------------------------------------------------------------------

void fil_par_pre_event(Zor_par* par, Zor_action* action, Zor_object* owner)
{
    // The owner is passed only for a property, that is when there is no action; if both are given
    // the action wins. fil_par_post_event chooses in the same way, so both hooks see the same
    // partner.
    if (owner != nullptr && action == nullptr)
        par->PRE_ACTION(owner, &dbm_pre_or_post_for_io);
    else
        par->PRE_ACTION(action, &dbm_pre_or_post_for_io);
}

void fil_par_post_event(Zor_par* par, Zor_action* action, Zor_object* owner)
{
    if (owner != nullptr && action == nullptr)
        par->POST_ACTION(owner, &dbm_pre_or_post_for_io);
    else
        par->POST_ACTION(action, &dbm_pre_or_post_for_io);
}

// ---- passes after the body -----------------------------------------------------------------------

void fil_set_property_object(Zor_object* owner, Zor_par* par, Zor_object* content)
{
    // Exchanges the content of a property and keeps the relations in step: the former content
    // forgets the owner, the new one records it. Setting the same content again leaves its
    // relation in place.
    if (par == nullptr)
        return;
    zor_node_rec* node = par->get_node();
    Zor_object* old = par->is_objectpar() ? par->get_object() : static_cast<Zor_object*>(par->get_content());
    if (old != nullptr && old != content && owner != nullptr)
        old->relation_table_remove(owner, node);
    if (par->is_objectpar()) {
        if (!par->set_object(content))
            return;
    } else {
        par->set_content(content);
    }
    // Entered at most once, so that repeated calls, or a later fil_check_properties, do not count
    // the owner twice.
    if (content != nullptr && owner != nullptr)
        content->relation_table_store_once(owner, node);
}

// Brings an object and its property list into agreement after the body, when forward references
// have had their chance to be resolved, and enters the owner in the relation table of each object
// the list refers to. A missing reference is passed on to the deferral list or, without one,
// reported.
void fil_check_properties(Zor_object* o, Fil_object_list* deferral)
{
    // An object without a list gets one built from its own answers, so there is nothing to carry
    // over in either direction and only the relations are entered.
    const bool temporary = o->get_master_action() == nullptr;
    if (temporary)
        o->build_par_sequence(nullptr, false);
    // Decides the direction: for a fresh or overwritten object the list was read and goes into the
    // object, otherwise the object's present state is the valid one and the list is refreshed from
    // it.
    const bool give = !temporary && (is_fresh(o) || fil_rs().overwrite);
    bool ok = true;
    zor_node_rec* remembered = nullptr;
    for (Zor_par* p = o->get_master_action(); p != nullptr; p = p->get_next()) {
        zor_node_rec* node = p->get_node();
        // A gap does not end the loop, so the other properties are still carried over and related.
        // Only the last missing node is remembered for the message.
        if (p->is_objectpar() && p->get_object() == nullptr) {
            ok = false;
            remembered = node;
            continue;
        }
        if (!temporary) {
            if (give) {
                give_property(o, p);
            } else {
                switch (p->kind()) {
                case typ_object:
                case typ_any: {
                    Zor_object* content = nullptr;
                    if (o->GET_PROPERTY(node, content) && content != nullptr)
                        fil_set_property_object(o, p, content);
                    break;
                }
                case typ_value:
                    // The object writes its answer straight into the value of the parameter, which
                    // is marked as set only if the object did answer.
                    if (p->get_value() != nullptr && o->GET_PROPERTY(node, p->get_value()))
                        p->set_value_set(true);
                    break;
                case typ_enum: {
                    zor_node_rec* field = nullptr;
                    if (o->GET_PROPERTY(node, field) && field != nullptr)
                        p->set_enum(field);
                    break;
                }
                default:
                    break;
                }
            }
        }
        if (Zor_object* content = p->is_objectpar() ? p->get_object() : nullptr)
            content->relation_table_store_once(o, node);
    }
    // The list stays with the object, as a close leaves it: the relations
    // just entered are taken back through it when the object goes. One made
    // here for an object that answers for every property goes again.
    if (ok) {
        if (temporary)
            o->drop_held_property_list();
        return;
    }
    // An enclosing read may still bring the missing object, so the check is handed to its list
    // instead of printing an error now.
    if (deferral != nullptr) {
        // Closed by an inner read: never listed by the enclosing one.
        deferral->add(o, false, false, Fil_object_list::check);
        return;
    }
    mes_printf("Object property is not yet set ! ");
    mes_printf("   obj_type : \"%s\"   obj_name: \"%s\" \n", dbm_node_name(o->get_main_type()),
                o->get_name() != nullptr ? o->get_name() : "");
    if (remembered != nullptr)
        mes_printf("   prop_type: \"%s\" \n", dbm_node_name(remembered));
    mes_flush();
}

void fil_link_user_attributes(Zor_object* o)
{
    Zor_attribute_manager* attribs = o->attribute_manager();
    const std::vector<Dbm_attrib_entry>* entries = attribs != nullptr ? attribs->entries(o) : nullptr;
    if (entries == nullptr)
        return;
    // The loop runs over a copy of the entries, so it stays valid even if entering a relation
    // should change the original vector. Entries that refer to no object are skipped.
    for (const Dbm_attrib_entry& e : std::vector<Dbm_attrib_entry>(*entries))
        if (e.referenced != nullptr)
            e.referenced->add_relation(o, true);
}

namespace {
// The members as they are now: the passes may add to the groups.
std::vector<Zor_object*> snapshot(const Zor_group_rec* group)
{
    std::vector<Zor_object*> objects;
    if (group != nullptr) {
        objects.reserve(static_cast<std::size_t>(group->count()));
        for (int i = 0; i < group->count(); ++i)
            objects.push_back(group->at(i));
    }
    return objects;
}
}  // namespace

// The marks ride in the low bits of an object's address.
static_assert(alignof(Zor_object) > Fil_object_list::marks);

// Runs the work that has to wait for the whole body: first the property checks, then the state
// change signals, so that an object is signalled with its properties in place, and last the
// relations of the user attributes. Without a check list only the attributes are handled.
void fil_post_read_passes(Fil_object_list* deferral)
{
    Fil_read_state& rs = fil_rs();
    if (rs.check_list != nullptr) {
        // By index: the members as they are now, whatever the checks or a
        // signal list.
        const Fil_entry_runs& listed = rs.check_list->entries;
        Fil_entry_runs::Reader checks(listed);
        // The count is fixed before the loop, so entries added by a check are not checked in the
        // same pass. The signal loop takes the size anew: with three entries and one added by a
        // check, it walks four.
        for (std::size_t i = 0, n = listed.size(); i < n; ++i)
            if (const uintptr_t e = checks.next(); (e & Fil_object_list::check) != 0)
                fil_check_properties(Fil_object_list::object(e), deferral);
        // Entries the checks added take their signal too.
        Fil_entry_runs::Reader signals(listed);
        for (std::size_t i = 0, n = listed.size(); i < n; ++i)
            if (const uintptr_t e = signals.next(); (e & Fil_object_list::state_change) != 0)
                Fil_object_list::object(e)->STATE_CHANGE(read_from_file_signal);
    }
    for (Zor_object* o : snapshot(rs.user_attrib_group))
        fil_link_user_attributes(o);
}

// Remembers the state before a read. A null basket counts as one that held objects, so that the
// consistency pass is not left out when nothing is known.
Fil_consistency_scope::Fil_consistency_scope(const Zor_basket_rec* basket)
    : held_before_(basket == nullptr || !basket->is_empty()), made_before_(Zor_value::consistency_values_made)
{
}

bool Fil_consistency_scope::needed() const
{
    // The pass can be spared only if the basket was empty at the start and the counter of such
    // values has not moved since.
    return held_before_ || Zor_value::consistency_values_made != made_before_;
}

// Finishes a basket after loading, each step switched by its own argument. The result is the
// number of objects whose fresh flag was cleared, so it is 0 when that step is off.
std::size_t fil_post_load_passes(Zor_basket_rec* basket, bool resize_tables, bool clear_just_loaded,
                                 bool make_consistent, bool clear_read_fresh)
{
    if (basket == nullptr)
        return 0;
    // A null node switches the resizing off in the loop, be it not asked for or the node not
    // found.
    zor_node_rec* user = resize_tables ? dbm_basic_object_node("user") : nullptr;
    // The id tables hash the stored numbers of an id's references, not the
    // objects, so ids completed late by forward references are found as
    // they are. An object that names an action in its id but did not become
    // that action's product (the file could not say which) keeps no id: it
    // would stand in the way of the product the action makes next time.
    //
    // One walk over the objects does all of it (a model of a million
    // objects is not read from memory twice): the values are made
    // consistent as each object is met; an orphan has no creator to reach,
    // and losing its id changes none of its values.
    std::vector<Zor_object*> orphans;
    // One variable serves all calls of the loop, so whatever dbm_make_values_consistent leaves in
    // it reaches the next object.
    zor_boolean with_creators = true;
    std::size_t fresh = 0;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (user != nullptr)
            fil_resize_included_attribute_table(o, user);
        if (clear_just_loaded)
            o->set_flag(flag_just_loaded, false);
        if (o->get_id() != nullptr && o->get_is_created_by() == nullptr)
            orphans.push_back(o);
        if (make_consistent)
            dbm_make_values_consistent(o, &with_creators);
        // After this is_fresh no longer takes the object as made by a read, so the step must come
        // after all passes that still ask.
        if (clear_read_fresh && o->get_flag(flag_read_fresh)) {
            o->set_flag(flag_read_fresh, false);
            ++fresh;
        }
    }
    // Detaching waits until the walk is over, so that next_object is never asked about an object
    // that was just changed by it.
    for (Zor_object* o : orphans)
        o->detach_effect(true);
    return fresh;
}
