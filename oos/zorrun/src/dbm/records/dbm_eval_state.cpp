/*
 * Holds the process-wide variables that the evaluation code shares, the set of actions under their
 * first close, and a cache of nodes looked up by name in the application "basic". A node look-up
 * goes through one of three maps by kind, and its answer, found or not, stays until
 * dbm_forget_basic_nodes drops it. That call is therefore needed after each schema change, before
 * nodes are asked for again.
 */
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

// Initialised at compile time, so static initialisers of other files may use these whatever order
// they run in.
constinit uint32_t dbm_mode_word = 0;
constinit Dbm_mode_flag<dbm_mode_dummy_creation> dbm_dummy_creation_mode;
constinit Dbm_mode_flag<dbm_mode_loading> dbm_loading_model;
zor_boolean dbm_preparing_in_basket = false;
int dbm_instance_marker = dbm_invalid_marker;
zor_boolean dbm_evaluation_free_mode = false;
zor_boolean dbm_vis_methods_by_listed_vptypes = false;

uint32_t dbm_step_watchers = 0;
Zor_action* dbm_running_action = nullptr;
// Dbm_eval_depth tests the value before raising it: the first scope sees 0 and is the outermost,
// one nested in it sees 1 and is not.
int dbm_eval_nesting = 0;
Zor_object* dbm_properties_done = nullptr;
const Zor_action* dbm_inputs_passed = nullptr;
Dbm_resolved_inputs dbm_resolved_inputs;
Dbm_input_sink dbm_input_sink;

namespace {

std::unordered_set<const Zor_action*>& first_close_set()
{
    // Built on the first call, so it does not depend on the order of static initialisation.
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
    // A set, not a count: adding an action twice still takes one removal to end its first close.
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

// ---- the basic module's nodes ------------------------------------------------------------

namespace {
// Asked for on every evaluation: found once by name and kept by the text's
// address (callers pass literals). Cleared when the schema changes.
struct Basic_nodes {
    // One map per kind, as the same name may stand for an object, an action and a field. The keys
    // compare by address, so a buffer refilled with another name would get the node of the earlier
    // one.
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
    // A kept null is an answer too: a name not found is not searched again until the cache is
    // cleared.
    if (it != cache.end())
        return it->second;
    zor_node_rec* found = nullptr;
    Zor_application* basic = dbm_find_application("basic");
    if (basic != nullptr) {
        // Kind 0 marks an enum field, which has a search of its own within the application.
        if (kind == 0) {
            found = dbm_find_enum_field_of_application("basic", name);
        } else {
            found = nod_find_node_by_name(name, kind);
            // The search by name is not limited to one application, so the number decides: its
            // bits from 14 up are the application's. Number 49157 is 3 * 16384 + 5 and belongs to
            // application 3; a node of another application counts as not found.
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
    // Set for a null node as well, which tells a slot that was looked up in vain from one never
    // asked.
    slot.known = true;
    return slot.node;
}

void dbm_forget_basic_nodes()
{
    basic_nodes() = Basic_nodes{};
    // The slots hold copies of pointers from the maps, so they must go together with them; a slot
    // left filled would keep giving out a node of the former schema.
    dbm_basic_node_slots = Dbm_basic_node_slots{};
    dbm_forget_property_nodes();
}
