// Calculation without keeping the construction, basic-module actions run on
// a script's behalf (user definitions, views, layers), and editing actions,
// objects and single parameters: the statement the journal writes for
// every edit.

#include "pcl_builtins.h"
#include "pcl_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// ---- node queries ------------------------------------------------------------------------------

zor_node_rec* pcl_type_node(zor_node_rec* object_node)
{
    // Climbs from a class to its base for as long as the base has object values of its own kind to
    // offer, and returns the last class reached. If C derives from B and B from A, and A has no
    // object values, the answer for C is B. The counter ends the climb after 64 steps, so a chain
    // that loops cannot hang it. A null node gives null.
    zor_node_rec* node = object_node;
    for (int guard = 0; node != nullptr && guard < 64; ++guard) {
        zor_node_rec* subclass = cdl_get_is_subclass_of_of_object(node);
        zor_node_rec* base = subclass != nullptr ? subclass->down : nullptr;
        zor_node_rec* first_objval = base != nullptr ? cdl_get_objvals_of_object(base) : nullptr;
        // Only the first object value of the base is examined. When it is missing or abstract the
        // climb stops below that base, and node still names the class under it.
        if (first_objval == nullptr || dbm_node_has_attribute(first_objval, att_objval_abstract))
            break;
        node = base;
    }
    return node;
}

// Searches the parameters of the module's actions and then the properties of its objects for one
// whose type, its down link, is this very node. Nodes are compared by address, and the first hit
// ends the search.
zor_boolean pcl_node_is_referenced(zor_node_rec* module_node, zor_node_rec* node)
{
    for (zor_node_rec* a = cdl_get_actions_of_application(module_node); a != nullptr; a = a->right)
        for (zor_node_rec* p = cdl_get_pars_of_action(a); p != nullptr; p = p->right)
            if (p->down == node)
                return true;
    for (zor_node_rec* o = cdl_get_objects_of_application(module_node); o != nullptr; o = o->right)
        for (zor_node_rec* p = cdl_get_properties_of_object(o); p != nullptr; p = p->right)
            if (p->down == node)
                return true;
    return false;
}

// ---- calculation --------------------------------------------------------------------------------

namespace {

int objval_count(const zor_node_rec* object_node)
{
    int n = 0;
    for (zor_node_rec* v = cdl_get_objvals_of_object(object_node); v != nullptr; v = v->right)
        ++n;
    return n;
}

// Runs the named action in calculate mode; the action made, none when the
// call refused or failed (it reported why).
Zor_action* calculate(Kex_symbol_rec* args, int arg_count)
{
    // The name alone is not enough: with fewer than two arguments the cell is not even read, and
    // the same error is reported as for a first argument that is no string.
    const char* name = arg_count >= 2 ? kex_get_string_readonly(&args[0]) : nullptr;
    if (name == nullptr) {
        pcl_error(158, "calculate_objval : argument error : 'string' and list of 'value'/'enum'/'object' expected");
        return nullptr;
    }
    Kex_symbol_rec node_cell;
    pcl_find_action_symbol(name, &node_cell);
    if (node_cell.type() == symbol_invalid) {
        pcl_error(159, "calculate_objval : argument error : string is not the name of an action");
        return nullptr;
    }
    auto* node = static_cast<zor_node_rec*>(node_cell.get_object_value());
    // A void action makes no result object, and the value to be returned is read from that object.
    // The test comes before the call so that nothing has been run yet.
    if (dbm_node_has_attribute(node, att_action_void)) {
        pcl_error(160, "calculate_objval : argument error : only valid for actions with result");
        return nullptr;
    }
    Kex_symbol_rec answer;
    // The name is skipped, so the action sees its own arguments from the first one on. The last
    // argument selects calculate mode.
    pcl_call_action_node(&node_cell, args + 1, arg_count - 1, &answer, true);
    Pcl_action_identifier* identifier = pcl_get_action_identifier(&answer);
    if (identifier == nullptr || identifier->object == nullptr)
        return nullptr;
    // The answer cell names the result object, and the action is reached through its creator. The
    // caller takes over the action and must free it with dbm_free_action once the values are read.
    return identifier->object->get_is_created_by();
}

// Writes the single object value of the object into the cell. The count is taken from the object's
// main type, and any number other than one is reported and gives false.
bool only_value(Zor_object* object, Kex_symbol_rec* cell)
{
    zor_node_rec* type = object->get_main_type();
    if (objval_count(type) != 1) {
        pcl_error(161, "calculate_objval : argument error : result may only have 1 object value");
        return false;
    }
    // An object that has no value for the node leaves the cell unset, and the function still
    // returns true.
    if (Zor_value* value = object->GET_OBJVAL(cdl_get_objvals_of_object(type)))
        value->WRITE_TO_SYMBOL(cell, &dbm_read_write_for_kex);
    return true;
}

}  // namespace

void pcl_calculate_objval(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Zor_action* action = calculate(args, arg_count);
    if (action == nullptr)
        return;
    Kex_symbol_rec value;
    // The value is written to a local cell while the action still exists, because freeing the
    // action takes its result object along.
    bool ok = action->select_result() != nullptr && only_value(action->select_result(), &value);
    // Reached whether or not a value was found, so a calculation that was made does not stay in
    // the model.
    dbm_free_action(action, true, true);
    if (ok)
        *result = value;
}

void pcl_calculate_objval_all(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Zor_action* action = calculate(args, arg_count);
    if (action == nullptr)
        return;
    Kex_symbol_rec group;
    // The group is set up before the result is tested: when the result has no single value, the
    // script gets an empty group and not an unset cell.
    kex_init_group_return(&group);
    Kex_symbol_rec value;
    if (action->select_result() != nullptr && only_value(action->select_result(), &value)) {
        kex_store_group_symbol(&group, &value);
        // Loops over a copy of the list, so the loop does not depend on the action's own list
        // staying unchanged. An entry holds four elements: type node, null object, id and value.
        // An action with two effects thus gives a group of three: the result's value and two
        // entries.
        for (Zor_object* effect : std::vector<Zor_object*>(action->get_effects())) {
            Kex_symbol_rec entry;
            kex_init_group_return(&entry);
            kex_store_group_object(&entry, &kex_node_type, effect->get_main_type());
            // The effect is freed with the calculation: scripts get the
            // null object in its place.
            kex_store_group_object(&entry, &kex_zor_object_type, nullptr);
            Kex_symbol_rec id;
            pcl_id_value(effect, &id);
            kex_store_group_symbol(&entry, &id);
            Kex_symbol_rec effect_value;
            // The first effect without exactly one object value ends the list. Its unfinished
            // entry is dropped, while the entries stored before it are still returned.
            if (!only_value(effect, &effect_value))
                break;
            kex_store_group_symbol(&entry, &effect_value);
            kex_store_group_symbol(&group, &entry);
        }
    }
    // Must follow the loop, which reads types, ids and values from the effects.
    dbm_free_action(action, true, true);
    *result = group;
}

// ---- basic-module actions ----------------------------------------------------------------------

namespace {

// Runs a basic-module action with prepared argument cells; false when the
// module does not offer it.
bool run_basic_action(const char* name, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    // False means only that the action does not exist, and result is untouched then. True says
    // that it was run, not that it succeeded, so callers must look at result for that.
    zor_node_rec* node = dbm_basic_action_node(name);
    if (node == nullptr)
        return false;
    Kex_symbol_rec cell;
    cell.set_object(&pcl_action_node_type, node);
    pcl_run_action_node(&cell, args, arg_count, result);
    return true;
}

// Finds out which definition the named file holds, runs the basic action that loads it, and
// returns the definition's node. Most early exits are silent and leave result unset.
void load_definition(Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result, const char* action_name,
                     const char* kind_name)
{
    if (arg_count != 1)
        return;
    zor_node_rec* name_node = dbm_find_node_by_name(appl_values_of_application, "symbolic_name");
    if (name_node == nullptr)
        return;
    Zor_value* value = pcl_read_value(&args[0]);
    std::unique_ptr<Zor_value> own;
    // A cell that already holds a value of exactly this type is used as it is. Anything else is
    // converted into a new value, which own frees on return, so value must not outlive this
    // function.
    if (value == nullptr || value->get_node() != name_node) {
        own.reset(dbm_new_value(name_node));
        if (!own || !dbm_read_value_from_symbol(own.get(), &args[0], &dbm_read_write_for_kex))
            return;
        value = own.get();
    }
    // The file is reserved for reading under its kind only to learn which
    // definition it holds; the basic action reads it.
    zor_node_rec* kind = dbm_blob_kind(kind_name);
    Zor_dynstring path;
    // Supplies the path of the file. After it succeeds, loc_postread_zor_blob has to be called
    // once, whatever the file turns out to hold.
    if (!loc_preread_zor_blob(true, value, 0, &path, kind))
        return;
    int32_t words[4] = {};
    int32_t identification = 0;
    zor_node_rec* type = nullptr;
    bool model = glob_type_locator().is_zor_model(path.content(), words, &identification, &type, false);
    // Stands before the test of model so that the reservation ends for a file that is no model as
    // well, and before the action, which opens the file itself.
    loc_postread_zor_blob(path.content(), value, kind);
    if (!model)
        return;
    // The number is built from the words read out of the file, and serves to look up the node
    // after loading.
    int32_t number = glob_id_manager.make_id(words[0], words[1], words[2], words[3]);
    run_basic_action(action_name, args, 1, result);
    // The node is looked up after the action because loading is what makes it available. If it is
    // found it replaces the action's own answer; otherwise that answer stays in result.
    if (zor_node_rec* node = nod_find_node(number))
        kex_return_object(result, &kex_node_type, node);
}

// Flattens two groups of two into four numbers: (10, 20) and (30, 40) become 10, 20, 30, 40. On
// false, corners may be partly filled and must not be used.
bool two_integer_groups(Kex_symbol_rec* args, int arg_count, int corners[4])
{
    if (arg_count != 2)
        return false;
    for (int i = 0; i < 2; ++i) {
        const Kex_symbol_rec* group = args[i].deref();
        // The length test also protects the array: with two elements per group j is at most 1, so
        // the highest index written is 3.
        if (kex_group_length(group) != 2)
            return false;
        element_pointer at = nullptr;
        int j = 0;
        for (bool more = kex_group_get_first(group, &at); more; more = kex_group_next(&at), ++j)
            if (!kex_read_integer(at, corners[2 * i + j]))
                return false;
    }
    return true;
}

// Runs the action once per open viewport with the rectangle in it.
void view_action(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result,
                 const char* action_name)
{
    const char* name = pcl_function_name(self);
    Pcl_frame_interface& frame = pcl_frame();
    Pcl_basic_interface& basic = pcl_basic();
    // The screen is tested before the arguments, so a batch run gets the batch message even when
    // the arguments are wrong too.
    if (frame.refuses(name))
        return;
    int corners[4];
    if (!two_integer_groups(args, arg_count, corners)) {
        pcl_error_arg(143, MES_ERROR, "%s argument error : group of 2 integers expected", (std::string(name) + " : ").c_str());
        return;
    }
    for (int nr = 0; nr < pcl_viewport_count; ++nr) {
        // Viewport numbers without a view are passed over, as there is nothing to move or zoom in
        // them.
        if (frame.view_of_viewport(nr) == nullptr)
            continue;
        // The new value belongs to this loop and is freed at the end of each turn. It can be null,
        // for instance when no basic module is installed, and the viewport is then skipped.
        std::unique_ptr<Zor_value> selection(basic.make_selection_value(nr, corners[0], corners[1], corners[2], corners[3]));
        if (!selection)
            continue;
        Kex_symbol_rec cell;
        selection->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
        // The same result cell is handed to the action for each viewport, so the answers are not
        // collected.
        run_basic_action(action_name, &cell, 1, result);
    }
}

}  // namespace

void pcl_uda_load(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    load_definition(args, arg_count, result, "uda_load", "uda");
}

void pcl_udo_load(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    // The action and the file kind have different names here: the action is "udo_load" but the
    // kind is "udot".
    load_definition(args, arg_count, result, "udo_load", "udot");
}

// The three rectangle functions share view_action and differ in the basic action they name, which
// is not called the same as the script function.
void pcl_view_translate(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    view_action(self, args, arg_count, result, "view_pan");
}

void pcl_view_zoomrectangle(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    view_action(self, args, arg_count, result, "view_zoom_in");
}

void pcl_view_unzoomrectangle(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    view_action(self, args, arg_count, result, "view_zoom_out");
}

void pcl_view_reset(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Pcl_frame_interface& frame = pcl_frame();
    Pcl_basic_interface& basic = pcl_basic();
    if (frame.refuses("view_reset"))
        return;
    if (arg_count > 1) {
        pcl_error_arg(29, MES_ERROR, "%s : too many arguments", "view_reset");
        return;
    }
    // Without an argument, each viewport with a view is reset through a selection whose four
    // corner values are 0.
    if (arg_count == 0) {
        for (int nr = 0; nr < pcl_viewport_count; ++nr) {
            if (frame.view_of_viewport(nr) == nullptr)
                continue;
            std::unique_ptr<Zor_value> selection(basic.make_selection_value(nr, 0, 0, 0, 0));
            if (!selection)
                continue;
            Kex_symbol_rec cell;
            selection->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
            run_basic_action("view_reset", &cell, 1, result);
        }
        return;
    }
    // The type expected for the argument is taken from the action's first parameter. The
    // conversion below is only a test: its value is thrown away, and the action later receives the
    // caller's own cell.
    zor_node_rec* node = dbm_basic_action_node("view_reset");
    zor_node_rec* first = node != nullptr ? cdl_get_pars_of_action(node) : nullptr;
    zor_node_rec* selection_node = first != nullptr ? first->down : nullptr;
    std::unique_ptr<Zor_value> selection(selection_node != nullptr ? dbm_new_value(selection_node) : nullptr);
    if (!selection || !dbm_read_value_from_symbol(selection.get(), &args[0], &dbm_read_write_for_kex)) {
        // The detail is put together from two messages, translated one by one, and then becomes
        // the argument of message 205.
        std::string text = "view_reset ";
        text += mes_translate_message(nullptr, 30, MES_ERROR, "Parameter with name  %s", dbm_node_name(first));
        text += " ";
        text += mes_translate_message(nullptr, 31, MES_ERROR, "of type  %s  expected", dbm_node_name(selection_node));
        pcl_error_arg(205, MES_ERROR, "Invalid parameter type : %s", text.c_str());
        return;
    }
    run_basic_action("view_reset", &args[0], 1, result);
}

void pcl_move_sublayer_to_layer(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Zor_object* layer = nullptr;
    Zor_object* target = nullptr;
    // The count is tested first so that args[1] is not read when it is missing. The two objects
    // read here only prove the types; the action gets the original cells.
    if (arg_count != 2 || !kex_read_object(&args[0], &layer, &kex_zor_object_type) ||
        !kex_read_object(&args[1], &target, &kex_zor_object_type)) {
        pcl_wrong_arguments(self, "layer, layer");
        return;
    }
    run_basic_action("layer_move_sublayer", args, 2, result);
}

void pcl_layer_normal(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (arg_count != 3) {
        pcl_error(101, "layer_normal : invalid number of arguments : 'string', 'string', 'boolean' expected");
        return;
    }
    if (kex_get_string_readonly(&args[0]) == nullptr) {
        pcl_error(100, "layer_normal : invalid first argument : 'string' expected");
        return;
    }
    const char* state = kex_get_string_readonly(&args[1]);
    if (state == nullptr) {
        pcl_error(99, "layer_normal : invalid second argument : 'string' expected");
        return;
    }
    // The state is turned into two flags: "active" sets both, "selectable" sets only visible, and
    // "inactive" sets neither. Other words are refused with error 97, and the comparison is exact.
    bool active = std::strcmp(state, "active") == 0;
    bool visible = active || std::strcmp(state, "selectable") == 0;
    if (!visible && std::strcmp(state, "inactive") != 0) {
        pcl_error(97, "layer_normal : invalid second argument : \"selectable\", \"inactive\" or \"active\" expected");
        return;
    }
    bool locked = false;
    if (!kex_read_boolean(&args[2], &locked)) {
        pcl_error(98, "layer_normal : invalid third argument : 'boolean' expected");
        return;
    }
    // The new layer's own properties (the user object's flags) come first
    // in the action's arguments; they start clear.
    std::vector<Kex_symbol_rec> create_args;
    zor_node_rec* create = dbm_basic_action_node("layer_create");
    // One false is added for each property of the layer object, then the name and the active flag.
    // With two properties the action gets four cells: false, false, name, active. The count comes
    // from the node, so a property added to the layer class needs no change here.
    for (zor_node_rec* p = cdl_get_properties_of_object(cdl_get_result_object_node(create)); p != nullptr;
         p = p->right)
        create_args.emplace_back().set_boolean(false);
    create_args.push_back(args[0]);
    create_args.emplace_back().set_boolean(active);
    if (!run_basic_action("layer_create", create_args.data(), int(create_args.size()), result))
        return;
    // The new layer is known only through the identifier in result. If the action failed there is
    // none, and the display state and lock are left out.
    Pcl_action_identifier* identifier = pcl_get_action_identifier(result);
    Zor_object* layer = identifier != nullptr ? identifier->object : nullptr;
    if (layer == nullptr)
        return;
    pcl_frame().set_layer_display_state(layer, visible, visible);
    // The lock needs the layer to exist, so it is set after creation. It is recorded in the
    // layer's user record and also passed to the basic module; a layer without such a record stays
    // unlocked.
    if (locked && layer->get_user_rec() != nullptr) {
        layer->get_user_rec()->locked = true;
        pcl_basic().set_user_locked(layer, true);
    }
}

// ---- edit ------------------------------------------------------------------------------------------

namespace {

// Changes an action's parameters (and its result's properties) from the
// arguments and completes the edit: journal, re-evaluation, redraw.
void edit_action(Zor_action* action, Zor_object* object, Kex_symbol_rec* from, Kex_symbol_rec* end)
{
    // Tested before anything is taken out of evaluation, so a refused edit leaves the model and
    // its display as they were.
    if (!pcl_results_are_editable(action)) {
        pcl_error(39, "edit : not allowed in a locked layer");
        return;
    }
    // An action may have no result, in which case there are no result graphics to take back. This
    // is done before the fill changes the parameters.
    if (Zor_object* result = action->select_result())
        pcl_uneval_object_graphics(result, true);
    action->uneval(true);
    Kex_symbol_rec* cursor = from;
    // An object other than the result, such as one of the action's effects, has its own properties
    // filled along with the action. Otherwise the result's properties are used. The fill moves
    // cursor through the cells up to end. Re-evaluation follows even when it fails, because the
    // action has already been taken out of evaluation.
    zor_boolean ok = object != nullptr && object != action->select_result()
                         ? pcl_fill_action(action->get_node(), action, object->get_main_type(), object, &cursor, end, true)
                         : pcl_fill_result_and_action(action->get_node(), action, &cursor, end, true);
    // A failed fill put the parameters back: nothing to journal.
    pcl_reevaluate_user_action(action, false, ok && dbm_node_has_attribute(action->get_node(), att_action_post_action),
                               ok);
}

// Serves objects without a creating action. Having no parameters to change, they get the new
// object values written directly.
void edit_absolute(Zor_object* object, Kex_symbol_rec* from, Kex_symbol_rec* end)
{
    if (object->in_locked_layer()) {
        pcl_error(39, "edit : not allowed in a locked layer");
        return;
    }
    pcl_uneval_object_graphics(object, true);
    Kex_symbol_rec* cursor = from;
    const bool ok = pcl_fill_objvals(object->get_main_type(), object, &cursor, end, true);
    // Called after a failed fill as well, since the graphics were taken back above; ok tells it
    // whether the edit took effect.
    pcl_redraw_family(object, ok, false);
}

// Changes one parameter or property: the arguments are the node, the action or object it belongs
// to, and the new value. The first part finds both an action and an object where it can, and the
// node then decides which of them is edited.
void edit_by_node(zor_node_rec* node, Kex_symbol_rec* args, int arg_count)
{
    if (arg_count != 3) {
        pcl_error(42, "edit : invalid number of arguments");
        return;
    }
    Zor_object* object = nullptr;
    Zor_action* action = nullptr;
    if (Pcl_action_identifier* identifier = pcl_get_action_identifier(&args[1])) {
        if (identifier->object == nullptr) {
            pcl_error(40, "edit : drop actions can not be edited");
            return;
        }
        object = identifier->object;
        // May be null for an object without a creator; the node is then looked for among the
        // object's properties only.
        action = object->get_is_created_by();
    } else if (args[1].deref()->type() == symbol_object && args[1].deref()->get_object_type() == &kex_zor_action_type) {
        action = static_cast<Zor_action*>(args[1].deref()->get_object_value());
        // A null action leaves both pointers null, which ends in error 196 below.
        object = action != nullptr ? action->select_result() : nullptr;
    } else if (kex_read_object(&args[1], &object, &kex_zor_object_type)) {
        action = object->get_is_created_by();
    } else {
        pcl_error(195, "edit : invalid second argument : action or object expected");
        return;
    }
    // The action's parameters come first. If the node is not one of them it is passed on as a
    // property of the object. The pointer that does not apply is given as null, which tells
    // pcl_edit_par_by_node the kind of edit.
    if (action != nullptr && dbm_par_node_in_action(action->get_node(), node))
        pcl_edit_par_by_node(action, nullptr, node, &args[2], true);
    else if (object != nullptr)
        pcl_edit_par_by_node(nullptr, object, node, &args[2], true);
    else
        pcl_error(196, "edit : invalid 'prop_node' or 'par_node' for object or action");
}

}  // namespace

// Sorts the call by its first argument: identifier, action, node, then object. It returns nothing
// to the script, and the remaining arguments are the new values in order.
void pcl_edit_fn(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    if (arg_count == 0) {
        pcl_error(41, "edit : invalid first argument : action, object, 'prop_node' or 'par_node' expected");
        return;
    }
    // Points one past the last cell; the fill functions stop there. With a single argument the
    // range from args + 1 to end is empty.
    Kex_symbol_rec* end = args + arg_count;
    const Kex_symbol_rec* first = args[0].deref();
    if (Pcl_action_identifier* identifier = pcl_get_action_identifier(first)) {
        if (identifier->object == nullptr) {
            pcl_error(40, "edit : drop actions can not be edited");
            return;
        }
        // For an identifier the creating action is looked for first. Layers and other objects are
        // edited directly only when there is no such action.
        if (Zor_action* creator = identifier->object->get_is_created_by())
            edit_action(creator, nullptr, args + 1, end);
        else if (identifier->object->is_layer())
            pcl_edit_layer(identifier->object, args, arg_count);
        else
            edit_absolute(identifier->object, args + 1, end);
        return;
    }
    if (first->type() == symbol_object && first->get_object_type() == &kex_zor_action_type) {
        // A null action is passed over without a message.
        if (auto* action = static_cast<Zor_action*>(first->get_object_value()))
            edit_action(action, nullptr, args + 1, end);
        return;
    }
    if (zor_node_rec* node = pcl_read_node(first)) {
        edit_by_node(node, args, arg_count);
        return;
    }
    Zor_object* object = nullptr;
    if (!kex_read_object(first, &object, &kex_zor_object_type)) {
        pcl_error(41, "edit : invalid first argument : action, object, 'prop_node' or 'par_node' expected");
        return;
    }
    // With no new values to set, the user is asked for them in a dialog. The GUI test belongs to
    // this branch alone, so edits with values also work in a batch run.
    if (arg_count == 1) {
        if (pcl_dialog().refuses("edit (object)"))
            return;
        pcl_edit_object_dialog(object);
        return;
    }
    if (object->is_layer()) {
        // Layer editing gets the whole argument list, including the layer itself, whereas the
        // other edits start after the first argument.
        pcl_edit_layer(object, args, arg_count);
        return;
    }
    // The object is passed along with its creator because it can be an effect and not the result;
    // edit_action then fills that object's properties.
    if (Zor_action* creator = object->get_is_created_by())
        edit_action(creator, object, args + 1, end);
    else
        edit_absolute(object, args + 1, end);
}
