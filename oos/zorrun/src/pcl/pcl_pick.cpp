// Picking from scripts: the user points at the screen or chooses objects,
// or the script chooses them by position or rectangle, through the dialog
// manager's selections. None of it runs without the interactive dialog.

#include "pcl_builtins.h"
#include "pcl_internal.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstring>

namespace {

// The type list of a pick, freed with it.
struct Type_list {
    zor_node_list_rec* list = nullptr;
    // Runs on whichever path the owning pick function leaves, also while list is still null
    // because no type was read. Hand a Type_list on by reference: a copy would hold the same
    // pointer and free the list a second time.
    ~Type_list() { dbm_free_nodelist(&list); }
};

// Reads "types": a string naming an object node, or a group of such
// strings. Message 83 with the argument's position when it does not fit.
bool read_types(const Kex_symbol_rec* cell, int position, Type_list& types)
{
    // Looks the name up among the application object nodes, so the name of a value or an enum
    // fails just like an unknown one or a null string.
    auto add = [&](const char* name) {
        zor_node_rec* node = name != nullptr ? nod_find_node_by_name(name, appl_objects_of_application) : nullptr;
        if (node == nullptr)
            return false;
        dbm_append_to_nodelist(&types.list, node, false);
        return true;
    };
    cell = cell->deref();
    bool ok = true;
    if (cell->type() == symbol_string) {
        ok = add(cell->get_string_value());
    } else if (cell->type() == symbol_group) {
        element_pointer at = nullptr;
        // The first element that is not a string or names no object node ends the loop. Types
        // appended before it stay in the list until its owner frees it. An empty group passes, and
        // the list then stays null.
        for (bool more = kex_group_get_first(cell, &at); more && ok; more = kex_group_next(&at))
            ok = at->type() == symbol_string && add(at->get_string_value());
    } else {
        ok = false;
    }
    if (!ok)
        pcl_error_arg(83, MES_ERROR, "pick : argument  %s  is invalid : (group of) object_type(s) expected", position);
    return ok;
}

// The arguments of pick, pick_group and pick_rectangle: [layer,] types
// [, position or rectangle].
struct Pick_arguments {
    // Null means that the pick is not restricted to a layer.
    Zor_object* layer = nullptr;
    Type_list types;
    // The corners hold usable coordinates only when this is true. pcl_pick_group and
    // pcl_pick_rectangle hand the dialog null instead when it is false.
    bool has_place = false;
    zor_viewport_coord corners[2];
};

// Reads one point or two corners, depending on rectangle. A single point is stored in both
// corners, giving a rectangle of no extent, so that pcl_pick can use select_group for it as well.
bool read_place(const Kex_symbol_rec* cell, int position, bool rectangle, Pick_arguments& out)
{
    Pcl_dialog_interface& dialog = pcl_dialog();
    cell = cell->deref();
    bool ok = cell->type() == symbol_group;
    if (ok && !rectangle) {
        ok = dialog.read_viewport_coord(const_cast<Kex_symbol_rec*>(cell), &out.corners[0]);
        out.corners[1] = out.corners[0];
    } else if (ok) {
        // The length is checked before the loop because i indexes corners, which has room for two.
        // A group of three would otherwise write past the array.
        ok = kex_group_length(cell) == 2;
        element_pointer at = nullptr;
        int i = 0;
        for (bool more = ok && kex_group_get_first(cell, &at); more && ok; more = kex_group_next(&at), ++i)
            ok = at->type() == symbol_group && dialog.read_viewport_coord(at, &out.corners[i]);
    }
    if (!ok)
        pcl_error_arg(84, MES_ERROR, "pick : argument  %s  is invalid : group expected", position);
    out.has_place = ok;
    return ok;
}

bool read_pick_arguments(Kex_symbol_rec* args, int arg_count, bool rectangle, Pick_arguments& out)
{
    int index = 0;
    // Three arguments must start with the layer. Two are ambiguous, so the first decides: if it
    // reads as an object the call is (layer, types), otherwise (types, place). In the first case
    // index becomes 1 and a bad type list is reported as argument 2; in the second it is reported
    // as argument 1.
    bool with_layer = arg_count == 3 || (arg_count == 2 && pcl_read_object(&args[0]) != nullptr);
    if (with_layer) {
        Zor_object* layer = pcl_read_object(&args[0]);
        // With three arguments this also catches a first argument that is no object at all. With
        // two, such an argument has already been taken for the type list, so only an object that
        // is not a layer gets here.
        if (layer == nullptr || !layer->is_layer()) {
            pcl_error(82, "pick : invalid first argument : UDO or layer expected ");
            return false;
        }
        out.layer = layer;
        index = 1;
    }
    if (!read_types(&args[index], index + 1, out.types))
        return false;
    if (index + 1 < arg_count && !read_place(&args[index + 1], index + 2, rectangle, out))
        return false;
    return true;
}

// Batch mode, a dialog manager that is not active, and a wrong count.
bool pick_refused(int arg_count, int low, int high)
{
    // The count comes first, so a wrong one is reported in batch mode too. The callers rely on
    // this check before they index args.
    if (arg_count < low || arg_count > high) {
        pcl_error(88, "pick : invalid number of arguments");
        return true;
    }
    if (fut_batch) {
        pcl_report_batch("pick");
        return true;
    }
    if (!pcl_gui_ready()) {
        pcl_error(85, "pick : dialog manager is not active");
        return true;
    }
    return false;
}

// The layer restriction lasts as long as one pick.
struct Layer_restriction {
    Pcl_saved_layer_display* saved = nullptr;
    explicit Layer_restriction(Zor_object* layer)
    {
        // Without a layer nothing is saved, and saved stays null, which pcl_restore_layer_display
        // accepts and ignores.
        if (layer != nullptr)
            saved = pcl_save_layer_display(layer);
    }
    ~Layer_restriction() { pcl_restore_layer_display(saved); }
};

}  // namespace

namespace {

// pick_mouse and peek_cursor: no arguments; the position and the view as
// the group {x, y, view}, nothing when the dialog gives none.
void cursor_position(const char* name, zor_boolean (Pcl_dialog_interface::*reader)(int*, int*, Zor_object**),
                     int message, const char* argument_error, int arg_count, Kex_symbol_rec* result)
{
    Pcl_dialog_interface& dialog = pcl_dialog();
    if (dialog.refuses(name))
        return;
    if (arg_count != 0) {
        pcl_error(message, argument_error);
        return;
    }
    int x = 0;
    int y = 0;
    Zor_object* view = nullptr;
    // The result is first touched below, so a refused or unanswered call leaves it as the caller
    // passed it.
    if (!(dialog.*reader)(&x, &y, &view))
        return;
    kex_init_group_return(result);
    Kex_symbol_rec part;
    part.set_integer(x);
    kex_store_group_symbol(result, &part);
    part.set_integer(y);
    kex_store_group_symbol(result, &part);
    kex_store_group_object(result, &kex_zor_object_type, view);
}

}  // namespace

void pcl_pick_mouse(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec* result)
{
    cursor_position("pick_mouse", &Pcl_dialog_interface::pick_mouse, 89,
                    "pick_mouse : argument error : no argument expected", arg_count, result);
}

void pcl_peek_cursor(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec* result)
{
    cursor_position("peek_cursor", &Pcl_dialog_interface::peek_cursor, 90,
                    "peek_cursor : argument error : no argument expected", arg_count, result);
}

void pcl_pick(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (pick_refused(arg_count, 1, 3))
        return;
    Pick_arguments pick;
    if (!read_pick_arguments(args, arg_count, false, pick))
        return;
    Layer_restriction restriction(pick.layer);
    Pcl_dialog_interface& dialog = pcl_dialog();
    Zor_object* picked = nullptr;
    zor_pick_coord coord;
    // A given point goes through the rectangle selection with two equal corners, and the first
    // object of the group is taken. Without a point the user picks a single object.
    if (pick.has_place) {
        Zor_group_rec group;
        if (dialog.select_group(pick.types.list, pick.corners, nullptr, &group, &coord))
            picked = group.first();
    } else {
        dialog.select_single(pick.types.list, nullptr, &picked, &coord);
    }
    if (picked == nullptr)
        return;
    // Remembers where the object was hit, which the pick_pos attribute reads back later.
    pcl_store_pick_pos(picked, coord);
    kex_return_object(result, &kex_zor_object_type, picked);
}

void pcl_pick_group(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (pick_refused(arg_count, 1, 3))
        return;
    Pick_arguments pick;
    if (!read_pick_arguments(args, arg_count, true, pick))
        return;
    Layer_restriction restriction(pick.layer);
    Pcl_dialog_interface& dialog = pcl_dialog();
    Zor_group_rec group;
    zor_pick_coord coord;
    // The layer is not passed here, as it is in pcl_pick_rectangle; it acts through the view flags
    // that the restriction has changed.
    bool ok = dialog.select_group(pick.types.list, pick.has_place ? pick.corners : nullptr, nullptr, &group, &coord);
    if (!ok || group.is_empty())
        return;
    kex_init_group_return(result);
    for (int i = 0; i < group.count(); ++i) {
        // The selection yields one coordinate for the whole group, so all objects in it are
        // remembered with the same position.
        pcl_store_pick_pos(group.at(i), coord);
        kex_store_group_object(result, &kex_zor_object_type, group.at(i));
    }
}

void pcl_pick_rectangle(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (pick_refused(arg_count, 1, 3))
        return;
    Pick_arguments pick;
    if (!read_pick_arguments(args, arg_count, true, pick))
        return;
    Layer_restriction restriction(pick.layer);
    Pcl_dialog_interface& dialog = pcl_dialog();
    Zor_group_rec group;
    zor_pick_coord coord;
    // The outcome is not tested: the script gets a group in any case, empty when nothing was
    // selected. No pick positions are stored for these objects.
    dialog.select_group(pick.types.list, pick.has_place ? pick.corners : nullptr, pick.layer, &group, &coord);
    kex_init_group_return(result);
    for (int i = 0; i < group.count(); ++i)
        kex_store_group_object(result, &kex_zor_object_type, group.at(i));
}

void pcl_pick_multiple_objects(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    auto invalid = [] { pcl_error(88, "pick : invalid number of arguments"); };
    if (arg_count != 2 && arg_count != 3) {
        invalid();
        return;
    }
    zor_node_rec* node = nullptr;
    if (arg_count == 3) {
        node = pcl_read_node(&args[0]);
        if (node == nullptr || node->typ != appl_objects_of_application) {
            invalid();
            return;
        }
    }
    Type_list types;
    // The last two arguments are the types and the objects, whatever comes before: indexes 0 and 1
    // of two arguments, 1 and 2 of three.
    const Kex_symbol_rec* type_group = args[arg_count - 2].deref();
    const Kex_symbol_rec* objects = args[arg_count - 1].deref();
    bool ok = type_group->type() == symbol_group && objects->type() == symbol_group;
    element_pointer at = nullptr;
    for (bool more = ok && kex_group_get_first(type_group, &at); more && ok; more = kex_group_next(&at)) {
        zor_node_rec* t = pcl_read_node(at);
        ok = t != nullptr && t->typ == appl_objects_of_application;
        if (ok)
            dbm_append_to_nodelist(&types.list, t, false);
    }
    Zor_group_rec group;
    // Any element that is not an object refuses the whole call, before the dialog is involved.
    for (bool more = ok && kex_group_get_first(objects, &at); more && ok; more = kex_group_next(&at)) {
        Zor_object* object = pcl_read_object(at);
        ok = object != nullptr;
        if (ok)
            group.store_object(object);
    }
    if (!ok) {
        invalid();
        return;
    }
    if (fut_batch) {
        pcl_report_batch("pick");
        return;
    }
    Pcl_dialog_interface& dialog = pcl_dialog();
    if (!dialog.gui_ready()) {
        pcl_error(85, "pick : dialog manager is not active");
        return;
    }
    // The group goes in with the script's objects and is read back afterwards. The result is
    // {confirmed, {objects}}, and the inner group is filled from it even when the user did not
    // confirm.
    bool confirmed = dialog.select_multiple(node, types.list, &group);
    kex_init_group_return(result);
    Kex_symbol_rec flag;
    flag.set_boolean(confirmed);
    kex_store_group_symbol(result, &flag);
    Kex_symbol_rec selected;
    kex_init_group_return(&selected);
    for (int i = 0; i < group.count(); ++i)
        kex_store_group_object(&selected, &kex_zor_object_type, group.at(i));
    kex_store_group_symbol(result, &selected);
}
