// Evaluation, closing and invalidation of objects.

#include "dbm/dbm_eval.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "records/dbm_eval_state.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_marker.h"
#include "traversal/dbm_kept.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

// ---- small state operations -----------------------------------------------

void Zor_object::set_evaluated_in_basket()
{
    if (basket_ == nullptr) {
        dbm_severe("Invalid basket,cannot append!");
        return;
    }
    basket_->append(this);
    set_evaluated();
    set_flag(flag_first_eval, false);
}

void Zor_object::reset_pending_action()
{
    if (get_is_created_by() != nullptr)
        set_next_pending(get_is_created_by());
    else
        set_next_pending(get_is_manip_by().empty() ? nullptr : get_is_manip_by().front()->get_owner());
    set_flag(flag_evaluated, false);
}

zor_boolean Zor_object::is_at_first_pending_action() const
{
    if (get_is_created_by() != nullptr)
        return get_next_pending() == get_is_created_by();
    return get_is_manip_by().empty() || get_next_pending() == get_is_manip_by().front()->get_owner();
}

void Zor_object::advance_past(Zor_action* action)
{
    if (action == nullptr)
        return;
    Zor_action* next = nullptr;
    if (action == get_is_created_by()) {
        next = get_is_manip_by().empty() ? nullptr : get_is_manip_by().front()->get_owner();
    } else {
        for (std::size_t i = 0; i < get_is_manip_by().size(); ++i) {
            if (get_is_manip_by()[i]->get_owner() == action) {
                next = i + 1 < get_is_manip_by().size() ? get_is_manip_by()[i + 1]->get_owner() : nullptr;
                break;
            }
        }
    }
    set_next_pending(next);
}

zor_boolean Zor_object::is_evaluated_stable()
{
    eval();
    return evaluated_on() && valid_on() &&
           (get_is_created_by() == nullptr || !get_is_created_by()->get_flag(flag_under_evaluation));
}

// ---- properties during evaluation -------------------------------------------

void dbm_collect_property_nodes(const zor_node_rec* object_node, std::vector<zor_node_rec*>& nodes)
{
    // The order of Zor_sequence::build_properties: the last listed base class
    // (its own bases before it), the earlier ones, then the node's own.
    std::vector<zor_node_rec*> result;
    for (zor_node_rec* p = cdl_get_properties_of_object(object_node); p != nullptr; p = p->right)
        result.push_back(p);
    for (zor_node_rec* base = cdl_get_is_subclass_of_of_object(object_node); base != nullptr; base = base->right) {
        std::vector<zor_node_rec*> of_base;
        dbm_collect_property_nodes(base->down, of_base);
        if (of_base.empty())
            continue;
        of_base.insert(of_base.end(), result.begin(), result.end());
        result.swap(of_base);
    }
    nodes.insert(nodes.end(), result.begin(), result.end());
}

namespace {
// A type's property nodes, whether they are all held by the object itself
// (-1 until asked), and whether an evaluation looks at any of them: an
// object property is evaluated, and a property with a check is checked.
struct Property_nodes {
    std::vector<zor_node_rec*> nodes;
    // Those of `nodes` that an evaluation looks at, in their order: the
    // others it passes by without a read.
    std::vector<zor_node_rec*> looked_at;
    int8_t plain = -1;
    int8_t answered = -1;
    bool evaluated = false;
    bool checked = false;  // a property has a check
};

// Every entry stays where it was made (the map's nodes do not move) until
// the schema's caches are dropped.
std::unordered_map<const zor_node_rec*, Property_nodes>& property_node_cache()
{
    static std::unordered_map<const zor_node_rec*, Property_nodes> cache;
    return cache;
}

// The entries asked for last, a few types (a point, a line, a length) in
// turn, by the node's address; emptied with the cache. Not kept in the
// nodes: a node copied over another (a reloaded definition) would carry
// the other's entry.
struct Recent_entry {
    const zor_node_rec* node = nullptr;
    Property_nodes* entry = nullptr;
};
constexpr std::size_t recent_entries = 8;
constinit std::array<Recent_entry, recent_entries> recent{};

std::size_t recent_slot(const zor_node_rec* node)
{
    return (reinterpret_cast<uintptr_t>(node) >> 4) % recent_entries;
}

// The entry of a type not asked for last: found in the cache or made.
[[gnu::noinline]] Property_nodes& property_entry_found(const zor_node_rec* object_node, Recent_entry& r)
{
    auto& cache = property_node_cache();
    auto it = cache.find(object_node);
    if (it == cache.end()) {
        Property_nodes entry;
        dbm_collect_property_nodes(object_node, entry.nodes);
        for (zor_node_rec* node : entry.nodes) {
            const bool checked = dbm_node_has_attribute(node, att_par_check);
            entry.checked = entry.checked || checked;
            if (checked || node->typ == appl_ref_object_of_par || node->typ == appl_any_of_par)
                entry.looked_at.push_back(node);
        }
        entry.evaluated = !entry.looked_at.empty();
        it = cache.emplace(object_node, std::move(entry)).first;
    }
    r = {object_node, &it->second};
    return it->second;
}

// Asked for each object evaluated: a type asked for last is answered
// without the cache's call.
inline Property_nodes& property_entry(const zor_node_rec* object_node)
{
    Recent_entry& r = recent[recent_slot(object_node)];
    if (r.node == object_node && r.entry != nullptr)
        return *r.entry;
    return property_entry_found(object_node, r);
}

// A single value, enumeration or (with `objects`) object reference whose
// value, if any, the framework can make for a list.
bool single_property(const zor_node_rec* node, bool objects)
{
    if (node->typ == appl_ref_value_of_par) {
        const Zor_value_node_spec* value = dbm_value_spec(node->down);
        return value != nullptr && value->make_inst != nullptr;
    }
    return node->typ == appl_ref_enum_of_par || (objects && node->typ == appl_ref_object_of_par);
}

// Single values and enumerations of the framework's own parameter class,
// with no pre or post action.
bool plain_held(const std::vector<zor_node_rec*>& nodes)
{
    if (nodes.empty())
        return false;
    for (zor_node_rec* node : nodes) {
        if (!single_property(node, false))
            return false;
        if (dbm_node_has_attribute(node, att_par_pre_action) || dbm_node_has_attribute(node, att_par_post_action))
            return false;
        const Zor_par_node_spec* spec = dbm_par_spec(node);
        if (spec != nullptr && spec->make_inst != nullptr)
            return false;
    }
    return true;
}

// Single values, enumerations and object references, of any parameter
// class: a list of them, once read and checked, is only a copy of what an
// object answers for (a caller that needs the classes' hooks builds it
// again).
bool answerable(const std::vector<zor_node_rec*>& nodes)
{
    if (nodes.empty())
        return false;
    for (const zor_node_rec* node : nodes)
        if (!single_property(node, true))
            return false;
    return true;
}
}  // namespace

const std::vector<zor_node_rec*>& dbm_property_nodes(const zor_node_rec* object_node)
{
    return property_entry(object_node).nodes;
}

zor_boolean dbm_properties_held_by_object(const zor_node_rec* object_node)
{
    Property_nodes& entry = property_entry(object_node);
    if (entry.plain < 0)
        entry.plain = plain_held(entry.nodes) ? 1 : 0;
    return entry.plain != 0;
}

zor_boolean dbm_properties_answered_by_object(const zor_node_rec* object_node)
{
    Property_nodes& entry = property_entry(object_node);
    if (entry.answered < 0)
        entry.answered = answerable(entry.nodes) ? 1 : 0;
    return entry.answered != 0;
}

bool dbm_properties_evaluated(const zor_node_rec* object_type)
{
    return property_entry(object_type).evaluated;
}

bool dbm_properties_checked(const zor_node_rec* object_type)
{
    return property_entry(object_type).checked;
}

void dbm_forget_property_nodes()
{
    recent.fill(Recent_entry{});
    property_node_cache().clear();
}

void dbm_eval_property_object(void* content, zor_node_rec* node, Dbm_eval_property_context* context)
{
    if (!context->success || node == nullptr)
        return;
    Zor_object* object = context->object;
    bool check = dbm_node_has_attribute(node, att_par_check);
    switch (node->typ) {
    case appl_ref_value_of_par:
        if (check)
            object->CHECK_PROPERTY(node, static_cast<Zor_value*>(content), &dbm_eval_reason, context->success);
        break;
    case appl_ref_enum_of_par:
        if (check)
            object->CHECK_PROPERTY(node, static_cast<zor_node_rec*>(content), &dbm_eval_reason, context->success);
        break;
    case appl_ref_object_of_par:
    case appl_any_of_par: {
        auto* referenced = static_cast<Zor_object*>(content);
        if (check)
            object->CHECK_PROPERTY(node, referenced, &dbm_eval_reason, context->success);
        if (!context->success || referenced == nullptr)
            break;
        // An object that waits for its own properties further up: the
        // properties refer to each other in a loop, and evaluating it again
        // would walk the same loop until the stack is gone.
        if (referenced->get_flag(flag_obj_under_eval) && !referenced->evaluated_on() && !dbm_change_batch_is_open()) {
            const char* name = referenced->get_name();
            dbm_report(290, dbm_class_warning,
                       "The properties of object  %s  refer to it in a loop.\nIt cannot be evaluated",
                       name != nullptr && *name != 0 ? name : dbm_node_name(referenced->get_main_type()));
            context->success = false;
            break;
        }
        // An object at rest is up to date: no evaluation to ask of it.
        if (!dbm_property_at_rest(referenced) && !referenced->eval())
            context->success = false;
        break;
    }
    default:
        break;
    }
}

namespace {
// The property walk of an object's evaluation from its node `from` on. With
// Lean, the walk leaves at its first property that asks anything (a check,
// or a referenced object not at rest) and properties_asked walks the rest
// from it, that property's reference read again (a plain read); a walk that
// asks nothing costs what the plain walk costs.
template <bool Lean>
[[gnu::always_inline]] inline zor_boolean walk_properties(Zor_object* object, Zor_object* stop, std::size_t from);

// The rest of a lean step's property walk from the property that asks
// anything: false, too, when the words serial moved meanwhile (the model's
// code may have installed a display or set a mode), which
// dbm_properties_moved_words tells apart from a failure.
[[gnu::noinline]] zor_boolean properties_asked(Zor_object* object, std::size_t from)
{
    const uint64_t words = dbm_step_words_serial;
    const zor_boolean success = walk_properties<false>(object, nullptr, from);
    dbm_properties_moved_words = success && dbm_step_words_serial != words;
    return success && !dbm_properties_moved_words;
}

template <bool Lean>
[[gnu::always_inline]] inline zor_boolean walk_properties(Zor_object* object, Zor_object* stop, std::size_t from)
{
    const Property_nodes& facts = property_entry(object->get_main_type());
    if (!facts.evaluated)
        return true;
    const std::vector<zor_node_rec*>& nodes = facts.looked_at;
    Dbm_eval_property_context context{true, object, stop};
    std::unique_ptr<Zor_value> held;
    for (std::size_t i = from; i < nodes.size(); ++i) {
        zor_node_rec* node = nodes[i];
        if (!context.success)
            break;
        void* content = nullptr;
        if (node->typ == appl_ref_object_of_par || node->typ == appl_any_of_par) {
            Zor_object* referenced = nullptr;
            object->GET_PROPERTY(node, referenced);
            // Without a check, none or an object at rest asks for nothing
            // (dbm_eval_property_object would only pass it by).
            if ((referenced == nullptr || dbm_property_at_rest(referenced)) &&
                !dbm_node_has_attribute(node, att_par_check))
                continue;
            if constexpr (Lean)
                return properties_asked(object, i);
            content = referenced;
        } else {
            // A value or enumeration is only looked at by its check: without
            // one, its parameter need not be searched for.
            if ((node->typ != appl_ref_value_of_par && node->typ != appl_ref_enum_of_par) ||
                !dbm_node_has_attribute(node, att_par_check))
                continue;
            if constexpr (Lean)
                return properties_asked(object, i);
            if (Zor_par* list = object->get_master_action()) {
                if (Zor_par* par = dbm_find_par_of_node(list, node))
                    content = par->get_content();
            } else if (node->typ == appl_ref_value_of_par) {
                // No list: the check sees what the object holds.
                held.reset(dbm_new_value(node->down));
                if (held != nullptr && object->GET_PROPERTY(node, held.get()))
                    content = held.get();
            } else {
                zor_node_rec* field = nullptr;
                if (object->GET_PROPERTY(node, field))
                    content = field;
            }
        }
        dbm_eval_property_object(content, node, &context);
    }
    return context.success;
}
}  // namespace

bool dbm_properties_moved_words = false;

zor_boolean dbm_eval_properties(Zor_object* object, Zor_object* stop)
{
    return walk_properties<false>(object, stop, 0);
}

zor_boolean dbm_eval_properties_lean(Zor_object* object)
{
    return walk_properties<true>(object, nullptr, 0);
}

bool dbm_list_property_objects(Zor_object* object, std::vector<Zor_object*>& out)
{
    const Property_nodes& facts = property_entry(object->get_main_type());
    // Without a check only object references are looked at (see
    // property_entry_found).
    if (!facts.evaluated || facts.checked)
        return false;
    const std::size_t at = out.size();
    for (zor_node_rec* node : facts.looked_at) {
        Zor_object* referenced = nullptr;
        object->GET_PROPERTY(node, referenced);
        if (referenced != nullptr)
            out.push_back(referenced);
    }
    if (out.size() - at > UINT8_MAX) {
        out.resize(at);
        return false;
    }
    return true;
}

void dbm_check_listed_properties(Zor_object* object, const Zor_object* const* listed, std::size_t count)
{
    std::vector<Zor_object*> now;
    if (!dbm_list_property_objects(object, now) || !std::equal(now.begin(), now.end(), listed, listed + count)) {
        mes_error_printf("dbm: a step's listed property objects are not those its properties refer to\n");
        std::abort();
    }
}

// ---- evaluation ----------------------------------------------------------------

namespace {
bool is_user_node(const Zor_object* object)
{
    zor_node_rec* user = dbm_basic_user_node();
    return user != nullptr && object->get_main_type() == user;
}

// Evaluates the owners of the object's basket when the object lies in a
// model that an object outside the root basket owns (an instance of a
// user-defined object): the nearest owner always, further owners only up to
// a given stop object.
bool eval_owners(Zor_object* object, Zor_object* stop)
{
    if (!dbm_in_owned_nested_model(object))
        return true;
    bool success = true;
    Zor_basket_rec* root = dbm_global_basket();
    for (Zor_object* owner = object->get_basket()->get_owner(); owner != nullptr;) {
        if (!owner->evaluated_on() && !owner->get_flag(flag_obj_under_eval))
            owner->eval();
        success = success && owner->valid_on();
        if (stop == nullptr || owner == stop)
            break;
        Zor_basket_rec* holder = owner->get_basket();
        if (holder == nullptr || holder == root)
            break;
        owner = holder->get_owner();
    }
    return success;
}
}  // namespace

zor_boolean Zor_object::eval_until(Zor_action* until, zor_boolean* locked, Zor_object* stop)
{
    if (dbm_dummy_creation_mode && basket_ == nullptr)
        return false;
    // Up to date, valid, not under evaluation and in no other object's
    // model: every step below would leave the object as it is and answer
    // true. Scripts ask this on every attribute they read.
    if (dbm_object_at_rest(this))
        return true;
    // Evaluation may give the object another value record or retype it.
    forget_value_kind();
    if (is_user_node(this)) {
        set_evaluated();
        return !get_flag(flag_hidden_effect);
    }
    Dbm_eval_depth depth;
    // The walk over the inputs reads the objects the properties refer to;
    // when it ran nothing and found them at rest, and no owner is evaluated
    // below, the property walk would find nothing to do but its checks.
    // The creator's input walk, run next with nothing in between, is then
    // answered too.
    bool properties_at_rest = false;
    bool creator_inputs_passed = false;
    if (depth.outermost() && !evaluated_on() && !dbm_change_batch_is_open()) {
        const Dbm_inputs_found found = dbm_eval_inputs_first(this);
        properties_at_rest = found.properties_at_rest && !dbm_in_owned_nested_model(this) &&
                             !dbm_properties_checked(get_main_type());
        creator_inputs_passed = properties_at_rest && found.creator_inputs_passed && !get_flag(flag_user_type);
    }

    bool success = true;
    set_flag(flag_obj_under_eval, true);
    if (!eval_owners(this, stop)) {
        set_flag(flag_obj_under_eval, false);
        return false;
    }
    if (evaluated_on() || dbm_change_batch_is_open()) {
        set_flag(flag_obj_under_eval, false);
        return valid_on() && !get_flag(flag_hidden_effect);
    }
    if (!properties_at_rest && !dbm_eval_properties(this, stop)) {
        set_flag(flag_obj_under_eval, false);
        return false;
    }
    if (get_flag(flag_user_type) && is_at_first_pending_action())
        dbm_apply_user_classes(this);

    if (get_next_pending() == until) {
        if (until == nullptr)
            set_evaluated();
        if (get_is_manip_by().empty())
            set_flag(flag_valid, true);
        set_flag(flag_obj_under_eval, false);
        dbm_call_eval_hook(this, "post_eval");
        return valid_on() && !get_flag(flag_hidden_effect);
    }

    zor_boolean local_locked = false;
    zor_boolean& is_locked = locked != nullptr ? *locked : local_locked;
    bool blocked = false;
    bool reached = false;
    if (until == nullptr || until != get_is_created_by()) {
        std::size_t index = 0;
        if (get_next_pending() != nullptr && get_next_pending() == get_is_created_by()) {
            if (get_is_created_by()->get_flag(flag_under_evaluation)) {
                blocked = true;
                is_locked = true;
            } else {
                zor_boolean creator_locked = false;
                // The properties were evaluated above; a user type's classes
                // applied since may have changed them.
                Dbm_properties_done_scope done(get_flag(flag_user_type) ? nullptr : this);
                if (creator_inputs_passed)
                    dbm_inputs_passed = get_is_created_by();  // taken by it at once
                success = get_is_created_by()->eval(&creator_locked, true);
                if (creator_locked)
                    is_locked = true;
            }
        } else {
            while (index < get_is_manip_by().size() && get_is_manip_by()[index]->get_owner() != get_next_pending())
                ++index;
        }
        while (!blocked && !is_locked && success && index < get_is_manip_by().size()) {
            Zor_action* manipulator = get_is_manip_by()[index]->get_owner();
            if (manipulator == until)
                break;
            if (manipulator->get_flag(flag_under_evaluation)) {
                is_locked = true;
                break;
            }
            zor_boolean manipulator_locked = false;
            success = manipulator->eval(&manipulator_locked, true);
            if (manipulator_locked)
                is_locked = true;
            ++index;
        }
        reached = !blocked && !is_locked && success && (index == get_is_manip_by().size() ||
                                                         (until != nullptr && index < get_is_manip_by().size() &&
                                                          get_is_manip_by()[index]->get_owner() == until));
    }
    // A lock means something on the way could not run: not a success.
    if (is_locked)
        success = false;
    set_flag(flag_valid, success);

    bool waiting = false;
    bool creator_ok = get_is_created_by() == nullptr || get_is_created_by()->valid_on();
    if (!success && creator_ok && is_locked) {
        for (Zor_object_par* entry : get_is_manip_by()) {
            Zor_action* manipulator = entry->get_owner();
            if (!manipulator->evaluated_on()) {
                waiting = true;
                break;
            }
            if (!manipulator->valid_on())
                break;
        }
    }
    if ((!is_locked && !success) || (until == nullptr && reached))
        set_evaluated();
    set_flag(flag_obj_under_eval, false);
    dbm_call_eval_hook(this, "post_eval");
    if (valid_on())
        return !(get_flag(flag_hidden_effect) && !blocked && !waiting);
    return waiting;
}

void Zor_object::close(zor_boolean notify, zor_boolean valid)
{
    dbm_trace("---> Close object %s of type %s \n", get_name() ? get_name() : "<no_name>",
              dbm_node_name(get_main_type()));
    bool first = first_eval_on();
    if (first) {
        dbm_node_set_attribute(get_main_type(), att_object_edit_not_allowed, true);
        if (basket_ != nullptr)
            basket_->append(this);
        dbm_call_eval_hook(this, "first_eval");
        set_flag(flag_first_eval, false);
        if (get_flag(flag_user_type))
            set_next_pending(nullptr);
        else
            set_evaluated();
        Zor_basket_rec* model = get_model();
        if (get_flag(flag_user_type) && model != nullptr && model->load_user_actions)
            dbm_load_user_actions(this);
        set_flag(flag_valid, valid);
        enter_property_relations();
        dbm_collect_created_object(this);
    }
    set_flag(flag_just_loaded, false);
    if (notify && dbm_node_has_attribute(get_main_type(), att_object_state_change))
        STATE_CHANGE(first ? create_signal : close_signal);
    if (first)
        set_flag(flag_must_be_protocolled, true);
    Zor_basket_rec* active = dbm_get_active_basket();
    if (dbm_protocol_on() && basket_ != dbm_global_basket() && !get_flag(flag_programmed) &&
        !get_flag(flag_temporary) && get_is_created_by() == nullptr && active != nullptr &&
        get_model() == active->get_model())
        protocol_reference();
}

// ---- invalidation ----------------------------------------------------------------

void dbm_uneval_object_only(Zor_object* object)
{
    object->reset_pending_action();
    if (Zor_action* creator = object->get_is_created_by())
        if (!object->get_flag(flag_no_uneval))
            creator->set_flag(flag_evaluated, false);
}

namespace {
void uneval_visit_object(Zor_object* object, void*)
{
    dbm_uneval_object_only(object);
}

void uneval_visit_action(Zor_action* action, void*)
{
    action->set_flag(flag_evaluated, false);
}
}  // namespace

void dbm_uneval_kept_action(Zor_action* action)
{
    action->set_flag(flag_evaluated, false);
}

// The marking walk from an object already invalidated itself.
void dbm_uneval_family_walk(Zor_object* start, int marker)
{
    start->set_marker(marker);
    Dbm_family_walk walk;
    walk.marker = marker;
    walk.recursive = true;
    walk.skip_users = false;
    walk.victims = true;
    walk.skip_products = false;
    walk.hidden = true;
    walk.evaluate = false;
    walk.function = uneval_visit_object;
    walk.action_function = uneval_visit_action;
    walk.run_from(start);
}

void Zor_object::uneval(zor_boolean with_family)
{
    if (!with_family) {
        forget_value_kind();
        set_flag(flag_local_unevaluated, true);
        dbm_uneval_object_only(this);
        for (Zor_object_par* entry : get_is_manip_by())
            entry->get_owner()->set_flag(flag_evaluated, false);
        return;
    }
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker) {
        uneval_alone();
        return;
    }
    // A stop request left standing ends the walk before its first step:
    // such a marking is neither taken from a kept family nor kept.
    const bool clean = !dbm_traverse_is_stopped();
    if (clean && dbm_mark_kept_family(this)) {
        dbm_release_marker(marker);
        return;
    }
    uneval_family_with_marker(marker);
    dbm_keep_family(this, marker, clean && !dbm_traverse_is_stopped());
    dbm_release_marker(marker);
}

void Zor_object::uneval_alone()
{
    forget_value_kind();
    dbm_uneval_object_only(this);
}

void Zor_object::uneval_family_with_marker(int marker)
{
    uneval_alone();
    if (marker == dbm_invalid_marker)
        return;
    dbm_uneval_family_walk(this, marker);
}
