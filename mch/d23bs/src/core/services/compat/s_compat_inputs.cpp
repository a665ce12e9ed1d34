// Input definitions as the former generation's programs made them: the
// current model becomes the master of a new object type ("udo_master_of_model",
// "udo_define"), an object of that type is the result of a new action on a
// master of its own ("uda_master"), and the action's "uda_define" stays
// open while the program adds its input parameters. Saving enters the
// action and writes both definitions ("udo_save", "uda_save"). Each step is
// the basic module's command, so it checks, journals and reports as it
// would for a user.

#include "d23bs_core/s_compat_inputs.h"
#include "d23bs_core/s_compat_functions.h"
#include "d23bs_core/s_definition_history.h"

#include "basic_core/s_ud_load.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_udot_rec.h"
#include "basic_core/v_user_rec.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_model_ref.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_udot_ref.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const save_comment = "saved in output_save compatibility() function";

// The numbers a definition read back by input_new gives the next one: its
// action node, its result nodes, the object type it makes and its
// parameters in order.
struct Recreated {
    zor_node_rec* node = nullptr;
    int32_t action_number = 0;
    std::vector<int32_t> result_numbers;
    int32_t type_number = 0;
    std::vector<int32_t> par_numbers;
    // Their files: the new definitions continue their histories.
    std::string action_file;
    std::string type_file;
};

struct Input_definition {
    bool open = false;
    Zor_action* define = nullptr;         // the open "uda_define"
    Zor_object* definition_object = nullptr;
    zor_node_rec* type = nullptr;         // the new object type
    Zor_basket_rec* type_master = nullptr;
    bool has_recreated = false;
    Recreated recreated;
    std::size_t reused = 0;               // parameter numbers taken so far
} state;

Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// A command given as a user gives it: its parameters set, then closed,
// which executes it. A command that does not close is freed again.
bool run_command(zor_node_rec* node, const std::function<void(Zor_action*)>& fill)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node);
    if (action == nullptr)
        return false;
    fill(action);
    if (action->close(false, true))
        return true;
    if (action->first_exec_on())
        dbm_free_action(action, true, true);
    return false;
}

void store_name(Zor_action* action, zor_node_rec* par, const char* name)
{
    Basic_shortstring text;
    text.set(name);
    action->store_value_par(&text, par);
}

template <class T, class F>
void change_value(Zor_action* action, zor_node_rec* par, F change)
{
    Zor_key key;
    zor_boolean found = false;
    if (auto* value = dynamic_cast<T*>(action->access_value_par(par, key, found)); value != nullptr && found)
        change(*value);
    action->update_value_par(key);
}

int32_t new_id() { return glob_id_manager.new_marked_id(); }

// Whether the open definition is still there: a program that ends it with
// the definition commands themselves puts its master away.
bool still_open()
{
    if (!state.open)
        return false;
    Zor_basket_rec* master = state.define != nullptr ? state.define->get_basket() : nullptr;
    Zor_object* owner = master != nullptr ? master->get_owner() : nullptr;
    if (owner != nullptr && !owner->deleted_on() && basic_current_uda().basket == master)
        return true;
    state.open = false;
    state.define = nullptr;
    return false;
}

// ---- the recreated definition -------------------------------------------------------------------

zor_node_rec* result_type_of(Basic_uda_rec* record)
{
    zor_node_rec* rn = record != nullptr ? record->result_node() : nullptr;
    return rn != nullptr ? rn->down : nullptr;
}

Recreated numbers_of(zor_node_rec* node)
{
    Recreated r;
    r.node = node;
    r.action_number = node->number;
    auto* record = dynamic_cast<Basic_uda_rec*>(basic_ud_definition_of(node));
    for (zor_node_rec* rn = record != nullptr ? record->result_node() : nullptr; rn != nullptr; rn = rn->right)
        r.result_numbers.push_back(rn->number);
    if (record != nullptr && record->basket != nullptr && record->basket->file_name.content() != nullptr)
        r.action_file = record->basket->file_name.content();
    if (zor_node_rec* type = result_type_of(record)) {
        r.type_number = type->number;
        Basic_ud_definition* type_record = basic_ud_definition_of(type);
        if (type_record != nullptr && type_record->basket != nullptr &&
            type_record->basket->file_name.content() != nullptr)
            r.type_file = type_record->basket->file_name.content();
    }
    zor_node_rec* pars = record != nullptr ? record->par_section() : nullptr;
    for (zor_node_rec* p = pars != nullptr ? pars->right : nullptr; p != nullptr; p = p->right)
        r.par_numbers.push_back(p->number);
    return r;
}

// The definition read back goes with its object type: the new definition
// takes their numbers, and two loaded nodes of one number would stand for
// each other. The action goes first: its result is an object of the type.
bool unload(zor_node_rec* node)
{
    return node != nullptr && dbm_ud_check_unload(node, false, nullptr) && dbm_ud_unload(node, true);
}

void free_recreated()
{
    if (!state.has_recreated || state.recreated.node == nullptr)
        return;
    zor_node_rec* node = state.recreated.node;
    auto* record = dynamic_cast<Basic_uda_rec*>(basic_ud_definition_of(node));
    zor_node_rec* type = result_type_of(record);
    // Of no concern to a replay, which makes the new nodes from the numbers
    // its statements give: it loads nothing to unload.
    const Dbm_journal_off journal;
    const message_visualiser saved = disable_messages();
    const bool action_gone = unload(node);
    const bool type_gone = type == nullptr || type == &n_basic_user || basic_ud_definition_of(type) == nullptr ||
                           unload(type);
    enable_messages(saved);
    if (!action_gone || !type_gone)
        mes_error_printf("input_new: the definition read back could not be unloaded; its numbers are used twice.\n");
    state.recreated.node = nullptr;
}

void forget_recreated()
{
    state.has_recreated = false;
    state.recreated = Recreated{};
    state.reused = 0;
}

std::set<zor_node_rec*> loaded_actions()
{
    std::set<zor_node_rec*> nodes;
    for (zor_node_rec* n = cdl_get_actions_of_application(&n_basic); n != nullptr; n = n->right)
        nodes.insert(n);
    return nodes;
}

// ---- opening ------------------------------------------------------------------------------------

// The type "udo_define" has just entered: the current definition of types.
zor_node_rec* defined_type()
{
    Basic_ud_definition* record = basic_current_udot().record;
    return record != nullptr && !record->is_uda() && record->node != nullptr &&
                   basic_ud_definition_of(record->node) == record
               ? record->node
               : nullptr;
}

// A master that replaces a definition read back continues the history of
// its file, so that saving it there is not refused as a stranger's.
void continue_history(Zor_basket_rec* master, const std::string& file, const char* kind)
{
    zor_node_rec* kind_node = Zor_history::find_blob_type_by_name(kind, true);
    if (master == nullptr || file.empty() || kind_node == nullptr)
        return;
    d23bs_continue_file_history(master, kind_node, file.c_str());
}

// The command that makes a model the active layer: the program's objects
// go there from now on, in the replay of the journal too.
bool activate(Zor_basket_rec* basket)
{
    Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    if (owner == nullptr)
        return false;
    if (dbm_get_active_basket() == basket)
        return true;
    return run_command(&n_basic_layer_set_active, [&](Zor_action* a) {
        Basic_layer_ref ref;
        ref.layer = owner;
        a->store_value_par(&ref, &n_basic_layer_set_active_lay);
    });
}

// The definition object takes the type, and with it a copy of the type's
// master as it is now. As a script call: the command journals itself after
// it ran.
bool give_type(Zor_object* object, zor_node_rec* type)
{
    Kex_symbol_rec args[2], given;
    kex_return_object(&args[0], &kex_zor_object_type, object);
    kex_return_object(&args[1], &kex_node_type, type);
    d23bs_compat_call(&n_basic_udo_is_a, args, 2, &given);
    return object->get_main_type() == type || object->is_of_type(type);
}

// The program goes on building in the type's master after the definition
// was opened: the definition object copies it again, in the action's
// master, so that what was made or changed since is part of it.
bool refresh_definition_object()
{
    Zor_basket_rec* master = state.define != nullptr ? state.define->get_basket() : nullptr;
    if (master == nullptr || !activate(master))
        return false;
    const bool given = give_type(state.definition_object, state.type);
    activate(state.type_master);
    return given;
}

bool open_definition()
{
    Zor_basket_rec* model = active_model();
    if (model == nullptr || model->get_owner() == nullptr)
        return false;
    const int32_t type_number = state.has_recreated && state.recreated.type_number != 0 ? state.recreated.type_number
                                                                                        : new_id();
    const Recreated numbers = state.recreated;
    free_recreated();

    if (!run_command(&n_basic_udo_master_of_mode, [&](Zor_action* a) {
            store_name(a, &n_basic_udo_master_of_mode_name, "inpar_udot");
            Basic_model_ref ref;
            ref.model = model->get_owner();
            a->store_value_par(&ref, &n_basic_udo_master_of_mode_model);
        }))
        return false;
    Zor_basket_rec* type_master = basic_current_udot().basket;
    continue_history(type_master, numbers.type_file, "udot");
    if (!run_command(&n_basic_udo_define, [&](Zor_action* a) {
            change_value<Basic_udot_rec>(a, &n_basic_udo_define_value, [&](Basic_udot_rec& type) {
                type.create_definition(type_number, new_id());
                dbm_rename_node(type.node, "inpar_udot");
                type.set_base_class(&n_basic_user, new_id());
            });
        }))
        return false;
    zor_node_rec* type = defined_type();
    if (type == nullptr)
        return false;
    if (!run_command(&n_basic_uda_master, [&](Zor_action* a) { store_name(a, &n_basic_uda_master_name, "inpar_uda"); }))
        return false;
    continue_history(basic_current_uda().basket, numbers.action_file, "uda");

    // A user object that takes the new type gets a copy of its master, in
    // which the parameters' objects are found.
    Zor_object* object = dbm_create_object(dbm_get_active_basket(), &n_basic_user);
    if (object == nullptr)
        return false;
    pcl_dialog().close_and_draw_object(object);
    if (!give_type(object, type))
        return false;
    dbm_load_user_actions(object);

    Zor_action* define = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_basic_uda_define);
    if (define == nullptr)
        return false;
    const bool reuse = numbers.action_number != 0;
    change_value<Basic_uda_rec>(define, &n_basic_uda_define_value, [&](Basic_uda_rec& record) {
        const int32_t result_number =
            reuse && !numbers.result_numbers.empty() ? numbers.result_numbers.front() : new_id();
        record.create_definition(reuse ? numbers.action_number : new_id(), result_number);
        dbm_rename_node(record.node, "inpar_uda");
        auto* result = new Basic_uda_result;
        result->kind = Basic_uda_result::by_obj;
        result->object = object;
        record.set_result(result, result_number);
        dbm_node_set_attribute(record.node, att_action_void, false);
    });
    state.open = true;
    state.define = define;
    state.definition_object = object;
    state.type = type;
    state.type_master = type_master;
    // The construction goes on where it was made: in the type's master.
    activate(type_master);
    return true;
}

// ---- parameters ---------------------------------------------------------------------------------

// The unique numbers from the type's master down through the layers to the
// object; empty when the object does not lie in the type's master.
std::vector<uint32_t> path_in_type_master(Zor_object* object)
{
    std::vector<uint32_t> path{object->get_unique_nr()};
    Zor_basket_rec* basket = object->get_basket();
    for (int depth = 0; basket != nullptr && basket != state.type_master; ++depth) {
        Zor_object* owner = basket->get_owner();
        if (owner == nullptr || depth > 1000)
            return {};
        path.push_back(owner->get_unique_nr());
        basket = owner->get_basket();
    }
    return basket != nullptr ? path : std::vector<uint32_t>{};
}

// The object's counterpart in the definition object's content: the same
// unique numbers from the type's master down through the layers.
Zor_object* counterpart(Zor_object* object)
{
    const std::vector<uint32_t> path = path_in_type_master(object);
    if (path.empty())
        return nullptr;
    Zor_basket_rec* inside = state.definition_object->get_user_rec();
    Zor_object* found = nullptr;
    for (auto it = path.rbegin(); it != path.rend() && inside != nullptr; ++it) {
        found = inside->find_object_by_id(*it);
        if (found == nullptr)
            return nullptr;
        inside = std::next(it) != path.rend() ? found->get_user_rec() : nullptr;
    }
    return found;
}

Zor_action* counterpart(Zor_action* action)
{
    Zor_object* result = action->select_result();
    Zor_object* mapped = result != nullptr ? counterpart(result) : nullptr;
    if (mapped != nullptr)
        return mapped->get_is_created_by();
    Zor_basket_rec* inside = state.definition_object->get_user_rec();
    return action->get_basket() == state.type_master && inside != nullptr
               ? inside->find_action_by_id(action->get_unique_nr())
               : nullptr;
}

// The copies in the definition object have the numbers of their originals,
// which a replay of the journal gives differently: the journal finds them
// through their originals, as new elements of an instance.
template <class T>
void found_through_original(T* copy)
{
    if (copy == nullptr)
        return;
    T* original = copy->find_instance_master();
    if (original != nullptr && original->get_flag(flag_must_be_protocolled))
        copy->set_flag(flag_must_be_protocolled, true);
}

int32_t next_par_number(Kex_symbol_rec* self)
{
    if (state.has_recreated && state.reused < state.recreated.par_numbers.size())
        return state.recreated.par_numbers[state.reused++];
    if (state.has_recreated)
        d23bs_compat_report(self, "Attention : Adding additional inpars.");
    return new_id();
}

// Adds an input parameter: an object (kind 1), an object's property
// (object and parameter node) or an action's parameter (action and node).
bool add_inpar(Kex_symbol_rec* self, Zor_object* object, Zor_action* action, zor_node_rec* par)
{
    if (!still_open() && !open_definition()) {
        d23bs_compat_report(self, "the input definition cannot be made.");
        return false;
    }
    prop_or_par_info_rec* item = Basic_prop_or_par_rec::new_item();
    if (action != nullptr) {
        item->kind = prop_or_par_act_par;
        item->action = counterpart(action);
        if (item->action == nullptr && action->get_basket() == state.type_master && refresh_definition_object())
            item->action = counterpart(action);
        item->node = par;
        item->par = item->action != nullptr ? item->action->find_par(par) : nullptr;
        if (item->par == nullptr)
            item->action = nullptr;
    } else {
        item->kind = par != nullptr ? prop_or_par_obj_prop : prop_or_par_obj;
        item->object = counterpart(object);
        // Made after the copy: the copy is made again.
        if (item->object == nullptr && !path_in_type_master(object).empty() && refresh_definition_object())
            item->object = counterpart(object);
        item->node = par;
    }
    if (item->object == nullptr && item->action == nullptr) {
        Basic_prop_or_par_rec::free_item(item);
        d23bs_compat_report(self, "the object is not part of the input definition.");
        return false;
    }
    found_through_original(item->object);
    if (item->action != nullptr) {
        found_through_original(item->action);
        found_through_original(item->action->select_result());
    }
    bool appended = false;
    change_value<Basic_uda_rec>(state.define, &n_basic_uda_define_value, [&](Basic_uda_rec& record) {
        appended = record.append_par(item, next_par_number(self), false);
    });
    if (!appended)
        Basic_prop_or_par_rec::free_item(item);
    return appended;
}

Zor_object* object_of(Kex_symbol_rec* cell)
{
    Zor_object* object = nullptr;
    const Kex_symbol_rec* c = cell->deref();
    if (kex_read_object(c, &object, &kex_zor_object_type))
        return object;
    void* id = nullptr;
    if (kex_read_object(c, &id, &pcl_action_identifier_type) && id != nullptr)
        return static_cast<Pcl_action_identifier*>(id)->object;
    return nullptr;
}

// The parameter nodes of the open definition, in order.
std::vector<zor_node_rec*> definition_pars()
{
    std::vector<zor_node_rec*> nodes;
    if (!still_open())
        return nodes;
    zor_boolean found = false;
    auto* record = dynamic_cast<Basic_uda_rec*>(state.define->select_value_par(&n_basic_uda_define_value, found));
    zor_node_rec* section = record != nullptr ? record->par_section() : nullptr;
    for (zor_node_rec* p = section != nullptr ? section->right : nullptr; p != nullptr; p = p->right)
        nodes.push_back(p);
    return nodes;
}

void name_model(Zor_basket_rec* basket, const char* name)
{
    if (basket != nullptr && basket->get_owner() != nullptr)
        basket->get_owner()->set_name(name, true);
}

// Whether the file that a save of the kind makes of the name can be
// written (it may be new). Asked before the definition is entered, which
// cannot be undone, so that a save that would fail keeps it open.
bool can_write(const char* name, const char* kind)
{
    zor_node_rec* kind_node = Zor_history::find_blob_type_by_name(kind, true);
    Zor_value* file_name = nullptr;
    if (kind_node == nullptr || !loc_string_to_symb_name(&file_name, name, kind_node) || file_name == nullptr)
        return false;
    loc_set_blob_extension(file_name, kind_node, false);
    Zor_dynstring text;
    const bool named = loc_symb_name_to_string(file_name, &text, kind_node);
    dbm_delete_value(file_name);
    if (!named || text.is_empty())
        return false;
    Zor_dynstring path;
    fut_extend_filename(text, &path);
    return loc_check_file_access(path.content(), 'c', true);
}

// The type was entered under a name of its own before the program named
// it: the journal renames it as a program would, or its replay would save
// a type of that name that it never made.
void rename_type(zor_node_rec* type, const char* name)
{
    const std::string path = dbm_node_path(type);
    dbm_rename_node(type, name);
    dbm_protocol_text(path.c_str());
    dbm_protocol_text(".name = ");
    dbm_protocol_quoted(name);
    dbm_protocol_text("\n");
    dbm_protocol_end_statement();
}

void save_definition(zor_node_rec* save, zor_node_rec* node, const char* path, bool keep_write_access,
                     Kex_symbol_rec* result)
{
    // The file's history entry of the save.
    Basic_ud_definition* record = basic_ud_definition_of(node);
    glob_zor_history.init_history(path, path, save_comment, record != nullptr ? record->basket : nullptr);
    Kex_symbol_rec args[5];
    kex_return_object(&args[0], &kex_node_type, node);
    args[1].set_boolean(keep_write_access);
    args[2].set_boolean(true);  // evaluate
    args[3].set_string(path);
    args[4].set_string(save_comment);
    d23bs_compat_call(save, args, 5, result);
}

} // namespace

// ---- the script functions -----------------------------------------------------------------------

bool d23bs_compat_definition_open() { return still_open(); }

void d23bs_compat_abort_definition()
{
    if (!still_open())
        return;
    Zor_object* object = state.definition_object;
    zor_node_rec* type = state.type;
    // The open define goes first: the abort puts its master away.
    if (state.define != nullptr && state.define->first_exec_on())
        dbm_free_action(state.define, true, true);
    state.define = nullptr;
    state.open = false;
    state.definition_object = nullptr;
    state.type = nullptr;
    state.type_master = nullptr;
    // The definition object is the type's only instance: deleted, the type
    // it took can be unloaded, so that nothing of the definition stays and
    // the next one is the only type of its name. Each step is journalled,
    // so a replay gives up the same definition.
    if (object != nullptr && !object->deleted_on())
        pcl_dialog().delete_object(object);
    Kex_symbol_rec result;
    d23bs_compat_call(&n_basic_uda_abort_def, nullptr, 0, &result);
    if (type != nullptr && object != nullptr && object->deleted_on() && dbm_ud_check_unload(type, false, nullptr)) {
        Kex_symbol_rec name, unloaded;
        kex_return_object(&name, &kex_node_type, type);
        d23bs_compat_call(&n_basic_udo_unload, &name, 1, &unloaded);
    }
}

bool d23bs_compat_save_definition(const char* path, Kex_symbol_rec* result)
{
    if (!still_open())
        return false;
    Basic_filename parts;
    parts.set_path(path);
    const std::string base = parts.file_name().content() != nullptr ? parts.file_name().content() : "";
    // Each file takes the extension of its kind: with the one of the name
    // given, the action would go onto the file of its type.
    const std::string dir = parts.dir_name().content() != nullptr ? parts.dir_name().content() : ".";
    const std::string target = (dir == "/" ? dir : dir + "/") + base;
    if (base.empty() || !can_write(target.c_str(), "udot") || !can_write(target.c_str(), "uda"))
        return false;
    // What the program made or changed since the last copy.
    if (!refresh_definition_object())
        return false;
    Basic_uda_rec* entered = nullptr;
    {
        zor_boolean found = false;
        auto* record = dynamic_cast<Basic_uda_rec*>(state.define->select_value_par(&n_basic_uda_define_value, found));
        if (record == nullptr || record->node == nullptr)
            return false;
        zor_node_rec* action_node = record->node;
        Zor_basket_rec* action_master = record->basket;
        // Named before it is entered, so that its journal statement names it.
        change_value<Basic_uda_rec>(state.define, &n_basic_uda_define_value,
                                    [&](Basic_uda_rec& value) { dbm_rename_node(value.node, base.c_str()); });
        if (!state.define->close(false, true))
            return false;
        state.define = nullptr;
        state.open = false;
        forget_recreated();
        entered = dynamic_cast<Basic_uda_rec*>(basic_ud_definition_of(action_node));
        if (entered == nullptr)
            return false;
        dbm_rename_node(action_node, base.c_str());
        name_model(action_master, base.c_str());
    }
    rename_type(state.type, base.c_str());
    name_model(state.type_master, base.c_str());
    Kex_symbol_rec type_saved;
    // The type keeps its file: given back, it would count as never saved,
    // and the action's save would write it again, after asking the user.
    save_definition(&n_basic_udo_save, state.type, target.c_str(), true, &type_saved);
    save_definition(&n_basic_uda_save, entered->node, target.c_str(), false, result);
    return true;
}

void d23bs_compat_input_new(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    d23bs_compat_abort_definition();
    bool flag = false;
    const char* name = count == 2 ? kex_get_string_readonly(args[1].deref()) : nullptr;
    if (name == nullptr || args[0].deref()->type() != symbol_boolean || !kex_read_boolean(args[0].deref(), &flag) ||
        !flag) {
        d23bs_compat_wrong_arguments(self, "true, name");
        return;
    }
    if (Zor_basket_rec* model = active_model(); model != nullptr && model->get_owner() != nullptr) {
        Kex_symbol_rec close[6];
        close[0].set_boolean(false);
        kex_return_object(&close[1], &kex_zor_object_type, model->get_owner());
        close[2].set_boolean(false);
        close[3].set_boolean(false);
        close[4].set_string(model->get_owner()->get_name() != nullptr ? model->get_owner()->get_name() : "");
        close[5].set_string("");
        Kex_symbol_rec closed;
        d23bs_compat_call(&n_basic_model_close, close, 6, &closed);
    }
    free_recreated();
    forget_recreated();

    zor_node_rec* uda_kind = Zor_history::find_blob_type_by_name("uda", true);
    Zor_value* file_name = nullptr;
    if (uda_kind == nullptr || !loc_string_to_symb_name(&file_name, name, uda_kind) || file_name == nullptr)
        return;
    const std::set<zor_node_rec*> before = loaded_actions();
    // Read for its numbers only, which the definition's statements give.
    const Dbm_journal_off journal;
    const message_visualiser saved = disable_messages();
    zor_node_rec* node = basic_ud_load_file(Basic_ud_kind::uda, file_name);
    enable_messages(saved);
    dbm_delete_value(file_name);
    if (node == nullptr)
        return;
    if (before.count(node) != 0) {
        d23bs_compat_report(self, "Cannot recreate loaded model");
        return;
    }
    state.recreated = numbers_of(node);
    state.has_recreated = true;
}

void d23bs_compat_inpar(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    const char* expected = "object or group of objects";
    if (count != 1) {
        d23bs_compat_wrong_arguments(self, expected);
        return;
    }
    if (Zor_object* object = object_of(&args[0])) {
        add_inpar(self, object, nullptr, nullptr);
        return;
    }
    const Kex_symbol_rec* group = args[0].deref();
    if (!kex_init_group_read(group)) {
        d23bs_compat_wrong_arguments(self, expected);
        return;
    }
    element_pointer at = nullptr;
    for (bool more = kex_group_get_first(group, &at); more; more = kex_group_next(&at)) {
        if (Zor_object* object = object_of(at))
            add_inpar(self, object, nullptr, nullptr);
        else
            d23bs_compat_wrong_arguments(self, expected);
    }
}

void d23bs_compat_inpar_ttype(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    int32_t n = 0;
    Zor_object* object = count == 2 ? object_of(&args[0]) : nullptr;
    if (object == nullptr || args[1].deref()->type() != symbol_integer || !kex_read_integer(args[1].deref(), n) ||
        n <= 0)
        return;
    // The properties first (a list made for the moment when the object
    // keeps none), then the parameters of the action that made it.
    // A user object's type is the most derived one it carries, whose
    // properties (with those of its bases) its content keeps.
    zor_node_rec* type = basic_ud_object_class(object);
    auto* content = dynamic_cast<Basic_user_rec*>(object->get_user_rec());
    const Basic_user_rec::Node_entry* entry = content != nullptr && type != nullptr ? content->find_node_entry(type)
                                                                                    : nullptr;
    Zor_par* properties = entry != nullptr ? entry->pars : object->get_master_action();
    const bool built = properties == nullptr && type != nullptr && cdl_get_properties_of_object(type) != nullptr;
    if (built) {
        object->build_par_sequence(type, true);
        properties = object->get_master_action();
    }
    zor_node_rec* property = nullptr;
    int k = 0;
    for (Zor_par* p = properties; p != nullptr && property == nullptr; p = p->get_next())
        if (++k == n)
            property = p->get_node();
    if (built)
        object->free_par_sequence();
    if (property != nullptr) {
        add_inpar(self, object, nullptr, property);
        return;
    }
    Zor_action* creator = object->get_is_created_by();
    for (Zor_par* p = creator != nullptr ? creator->get_pars() : nullptr; p != nullptr; p = p->get_next())
        if (++k == n) {
            add_inpar(self, nullptr, creator, p->get_node());
            return;
        }
}

void d23bs_compat_inpar_icon(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    if (count != 2) {
        d23bs_compat_wrong_arguments(self, "integer, string");
        return;
    }
    int32_t n = 0;
    if (args[0].deref()->type() != symbol_integer || !kex_read_integer(args[0].deref(), n)) {
        d23bs_compat_report(self, "first argument must be an integer.");
        return;
    }
    const char* text = kex_get_string_readonly(args[1].deref());
    if (text == nullptr) {
        d23bs_compat_report(self, "second argument must be a string.");
        return;
    }
    const std::vector<zor_node_rec*> pars = definition_pars();
    if (n <= 0 || static_cast<std::size_t>(n) > pars.size()) {
        d23bs_compat_report(self, "parameter not found.");
        return;
    }
    const char* called = static_cast<const kex_func_rec*>(kex_get_object(self->deref()))->name;
    const bool pixels = called != nullptr && std::strcmp(called, "inpar_iconascii") == 0;
    const D23bs_icon_bits bits = pixels ? d23bs_icon_from_pixels(text) : d23bs_icon_from_hex(text);
    if (!d23bs_store_parameter_icon(pars[static_cast<std::size_t>(n) - 1], bits))
        d23bs_compat_report(self, "the icon cannot be stored.");
}
