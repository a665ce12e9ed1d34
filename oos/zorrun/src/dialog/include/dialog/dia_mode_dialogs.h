#pragma once

// The edit-mode and delete-mode dialogs: the user chooses an object group,
// then an object type of it (or a sub-object type), then picks objects of
// that type: in edit mode each goes to the edit dialog of the object, in
// delete mode the picked objects are deleted, with an undo of the last
// deletion. The main loop runs them again while its mode stays; the group
// and type it passes by address are where the next run resumes.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_nodelist.h"
#include "runtime/zor_interfaces.h"

#include <vector>

void dia_edit_mode_dialog(zor_node_rec** object_group, zor_node_rec** object_type);
void dia_edit_type_dialog(zor_node_rec* type, Zor_object* object);
void dia_edit_sub_object_dialog(zor_node_rec* type, Zor_object* object);
void dia_delete_mode_dialog(zor_node_rec** object_group, zor_node_rec** object_type);
void dia_delete_loop(zor_node_rec** type);
void dia_delete_sub_object_dialog(zor_node_rec** type);
// Column window 1 marks every type of the list; an empty list shows the
// column with nothing highlighted.
void dia_show_del_obj_types(const zor_node_list_rec* types);
// The group and type under which objects made by the node (an action's
// result type, an object type; none: the last created object's type) are
// edited; both stay when none is found.
void dia_get_active_obj(zor_node_rec* node, zor_node_rec** object_group, zor_node_rec** object_type);

// The explicit object groups of the application in order, and the types
// of a group and the sub-object types of a type.
std::vector<zor_node_rec*> dia_explicit_object_groups();
std::vector<zor_node_rec*> dia_object_types_of_group(zor_node_rec* group);
std::vector<zor_node_rec*> dia_sub_object_types(zor_node_rec* type);

// What these dialogs show in the frame's title window 1 and column window
// 1 (the windows live above the dialog manager). The batch default shows
// nothing.
class Dia_mode_windows_interface {
public:
    static constexpr const char* interface_name = "dialog mode windows";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dia_mode_windows_interface() = default;
    // Title window 1 shows the group (delete: with the delete popups).
    virtual void show_object_group(zor_node_rec* /*group*/, zor_boolean /*delete_mode*/) {}
    // Column window 1 lists the types (sub: sub-object types) with one
    // highlighted; an empty list clears it.
    virtual void show_types(const std::vector<zor_node_rec*>& /*types*/, zor_node_rec* /*highlighted*/,
                            zor_boolean /*sub*/, zor_boolean /*delete_mode*/)
    {
    }
    virtual void highlight_type(zor_node_rec* /*type*/) {}
    virtual void mark_types(const std::vector<zor_node_rec*>& /*types*/) {}
    // Saves column window 1's contents (a token) and gives them back.
    virtual void* save_type_column() { return nullptr; }
    virtual void restore_type_column(void* /*saved*/) {}
    // Empties title and column windows 2 to 4.
    virtual void clear_lower_windows() {}
    // The menu columns show an object stepped to, with the node of the
    // action that created it (none: the module's "abs" icon).
    virtual void show_step_object(Zor_object* /*object*/, zor_node_rec* /*creator_node*/) {}
};
Dia_mode_windows_interface& dia_mode_windows();
Dia_mode_windows_interface* dia_install_mode_windows(Dia_mode_windows_interface* windows, const char* owner);
