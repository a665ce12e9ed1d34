#include "records/dbm_eval_state.h"
#include "dbm/dbm_hooks.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_marker.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

const Dbm_reason dbm_read_write_for_kex{"read_write_for_kex"};
const Dbm_reason dbm_read_write_for_dialog{"read_write_for_dialog"};
const Dbm_reason dbm_pre_or_post_for_kex{"pre_or_post_for_kex"};
const Dbm_reason dbm_pre_or_post_for_dialog{"pre_or_post_for_dialog"};
const Dbm_reason dbm_pre_or_post_for_file{"pre_or_post_for_file"};
const Dbm_reason dbm_check_for_kex{"check_for_kex"};
const Dbm_reason dbm_check_for_dialog{"check_for_dialog"};
const Dbm_reason dbm_eval_reason{"eval"};
const Dbm_reason dbm_cursor_reason{"cursor"};
const Dbm_reason dbm_io_reason_write{"io_write"};
const Dbm_reason dbm_io_reason_read{"io_read"};
const Dbm_reason dbm_no_reason{"no_reason"};

zor_boolean dbm_dummy_creation_mode = false;
zor_boolean dbm_loading_model = false;
zor_boolean dbm_preparing_in_basket = false;
int dbm_instance_marker = dbm_invalid_marker;
zor_boolean dbm_evaluation_free_mode = false;
zor_boolean dbm_vis_methods_by_listed_vptypes = false;

Zor_action* dbm_running_action = nullptr;
int dbm_eval_nesting = 0;

namespace {

std::unordered_set<const Zor_action*>& first_close_set()
{
    static std::unordered_set<const Zor_action*> set;
    return set;
}

}  // namespace

Zor_action* dbm_current_action()
{
    return dbm_running_action;
}

void dbm_first_close_add(Zor_action* action)
{
    first_close_set().insert(action);
}

void dbm_first_close_remove(Zor_action* action)
{
    first_close_set().erase(action);
}

zor_boolean dbm_action_under_first_close(const Zor_action* action)
{
    return first_close_set().count(action) != 0;
}

void dbm_call_eval_hook(Zor_object* object, const char* reason)
{
    dbm_display().object_evaluated(object, reason);
}

// ---- inputs first ---------------------------------------------------------------------

namespace {

bool needs_evaluation(const Zor_object* object, int marker)
{
    return object != nullptr && !object->evaluated_on() && !object->first_eval_on() &&
           !object->get_flag(flag_obj_under_eval) && !object->has_marker(marker);
}

// Adds the object inputs of an action (not its victims) that still need
// evaluation.
void add_action_inputs(Zor_action* action, std::vector<Zor_object*>& out, int marker)
{
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next()) {
        if (p->kind() == typ_seq || p->kind() == typ_star) {
            for (Zor_par* m = static_cast<Zor_par*>(p->get_content()); m != nullptr; m = m->get_next())
                if (m->is_objectpar() && !m->is_victimpar() && needs_evaluation(m->get_object(), marker))
                    out.push_back(m->get_object());
            continue;
        }
        if (p->is_objectpar() && !p->is_victimpar() && needs_evaluation(p->get_object(), marker))
            out.push_back(p->get_object());
    }
}

// What the evaluation of an object evaluates completely before it runs its
// creator and manipulators, as far as it still needs evaluation; added to
// `out`.
void add_inputs(Zor_object* object, std::vector<Zor_object*>& out, int marker)
{
    for (zor_node_rec* node : dbm_property_nodes(object->get_main_type())) {
        if (node->typ != appl_ref_object_of_par && node->typ != appl_any_of_par)
            continue;
        Zor_object* referenced = nullptr;
        object->GET_PROPERTY(node, referenced);
        if (needs_evaluation(referenced, marker))
            out.push_back(referenced);
    }
    if (Zor_action* creator = object->get_is_created_by())
        if (!creator->evaluated_on())
            add_action_inputs(creator, out, marker);
    for (Zor_object_par* entry : object->get_is_manip_by())
        if (!entry->get_owner()->evaluated_on())
            add_action_inputs(entry->get_owner(), out, marker);
}

// An object on the way down with its inputs, pending[begin, end).
struct Frame {
    Zor_object* object;
    std::size_t begin;
    std::size_t next;
};

// Depth first over the unevaluated inputs, evaluating each after its own
// inputs (post-order): every nested evaluation then finds its inputs done.
// The inputs of all frames share one array, the deepest frame's at its end.
void work_off(std::vector<Zor_object*> pending)
{
    if (pending.empty())
        return;
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker)
        return;
    // The evaluations below find their inputs done: they need not look for
    // unevaluated inputs first again.
    Dbm_eval_depth nested;
    std::vector<Frame> stack;
    stack.push_back({nullptr, 0, 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next < pending.size()) {
            Zor_object* next = pending[f.next++];
            if (!needs_evaluation(next, marker))
                continue;
            next->set_marker(marker);
            const std::size_t begin = pending.size();
            add_inputs(next, pending, marker);
            stack.push_back({next, begin, begin});
            continue;
        }
        Zor_object* done = f.object;
        pending.resize(f.begin);
        stack.pop_back();
        if (done != nullptr)
            done->eval();
    }
    dbm_release_marker(marker);
}

}  // namespace

void dbm_eval_inputs_first(Zor_object* object)
{
    std::vector<Zor_object*> inputs;
    add_inputs(object, inputs, dbm_invalid_marker);
    if (!inputs.empty())
        work_off(std::move(inputs));
}

void dbm_eval_inputs_first(Zor_action* action)
{
    std::vector<Zor_object*> inputs;
    add_action_inputs(action, inputs, dbm_invalid_marker);
    if (!inputs.empty())
        work_off(std::move(inputs));
}

// ---- the basic module's nodes ------------------------------------------------------------

namespace {
// Asked for on every evaluation: found once by name and kept by the text's
// address (callers pass literals). Cleared when the schema changes.
struct Basic_nodes {
    std::unordered_map<const char*, zor_node_rec*> objects, actions, fields;
};
Basic_nodes& basic_nodes()
{
    static Basic_nodes nodes;
    return nodes;
}

zor_node_rec* basic_node(std::unordered_map<const char*, zor_node_rec*>& cache, const char* name, int kind)
{
    auto it = cache.find(name);
    if (it != cache.end())
        return it->second;
    zor_node_rec* found = nullptr;
    Zor_application* basic = dbm_find_application("basic");
    if (basic != nullptr) {
        if (kind == 0) {
            found = dbm_find_enum_field_of_application("basic", name);
        } else {
            found = nod_find_node_by_name(name, kind);
            if (found != nullptr && (found->number >> 14) != basic->get_number())
                found = nullptr;
        }
    }
    cache.emplace(name, found);
    return found;
}
}  // namespace

zor_node_rec* dbm_basic_object_node(const char* name)
{
    return basic_node(basic_nodes().objects, name, appl_objects_of_application);
}

zor_node_rec* dbm_basic_action_node(const char* name)
{
    return basic_node(basic_nodes().actions, name, appl_actions_of_application);
}

zor_node_rec* dbm_basic_enum_field(const char* name)
{
    return basic_node(basic_nodes().fields, name, 0);
}

Dbm_basic_node_slots dbm_basic_node_slots;

zor_node_rec* dbm_find_basic_slot_node(Dbm_basic_node_slot& slot, const char* name, bool field)
{
    slot.node = field ? dbm_basic_enum_field(name) : dbm_basic_object_node(name);
    slot.known = true;
    return slot.node;
}

void dbm_forget_basic_nodes()
{
    basic_nodes() = Basic_nodes{};
    dbm_basic_node_slots = Dbm_basic_node_slots{};
    dbm_forget_property_nodes();
}
