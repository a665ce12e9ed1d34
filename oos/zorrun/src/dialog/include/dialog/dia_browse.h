#pragma once

// Browsing: looking at how the model was built without changing it. From
// object groups to object types to objects, the action that created an
// object and those that manipulated it, each parameter's value, an object
// parameter followed down to its object and back up. Every level saves
// the state block and the input mask and puts both back; an event a level
// does not understand ends it and stays pending for the level above.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

#include <vector>

void dia_browse();
void dia_browse_object(Zor_object* object, zor_boolean definition);
void dia_browse_object_groups(zor_node_rec** object_group, zor_node_rec** object_type);
void dia_browse_objects_of_type(zor_node_rec* type, Zor_object* object);
void dia_browse_sub_types(zor_node_rec* type, Zor_object* object);
void dia_browse_one_object(zor_node_rec* type, Zor_object* object, zor_boolean definition);
void dia_browse_actions_of_object(zor_node_rec* type, Zor_object* object, Zor_action** action,
                                  zor_boolean definition);
void dia_browse_pars(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container,
                     zor_node_rec* container_node, zor_node_rec* first_node, zor_boolean definition,
                     zor_boolean* changed);
void dia_browse_value_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container,
                          Zor_par* par, zor_node_rec* node);
void dia_browse_enum_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container,
                         Zor_par* par, zor_node_rec* node);
void dia_browse_object_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container,
                           Zor_par* par, zor_node_rec* node, zor_boolean definition, zor_boolean* changed);
void dia_browse_any_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container,
                        Zor_par* par, zor_node_rec* node, zor_boolean definition, zor_boolean* changed);
// An object without creating action: its properties, or its one object
// value that can be typed shown in the text window. `repeat` asks to be
// called again (a property was chosen that the type does not have).
void dia_browse_object_values(zor_node_rec* type, Zor_object* object, zor_boolean definition, zor_boolean* repeat);
// A repetition: its elements one after the other (star_next_event), each
// browsed by its kind; a sequence or repetition element is shown in the
// viewports until it is entered.
void dia_browse_star_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container,
                         Zor_par* par, zor_node_rec* node, zor_boolean definition, zor_boolean* changed);
// An alternative: the branch it was resolved to is browsed by its kind; a
// pick on another branch shows the chosen one instead. The branch list is
// opened by a pick on the alternative and closed by alt_unexpand_event or a
// pick on its list head; it is closed again at the end.
void dia_browse_alt_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container,
                        Zor_par* par, zor_node_rec* node, zor_boolean definition, zor_boolean* changed);
// The object group and type the last browse stood at.
zor_node_rec* dia_browse_remembered_group();
zor_node_rec* dia_browse_remembered_type();

// What browsing shows in the frame's windows besides the group and type
// (Dia_mode_windows_interface): the quit-browse icon, the action column,
// the parameter column and the arrows of the title windows. The batch
// default shows nothing.
class Dia_browse_windows_interface {
public:
    static constexpr const char* interface_name = "dialog browse windows";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dia_browse_windows_interface() = default;
    virtual void show_quit_icon(zor_boolean /*on*/) {}
    // The object's creating and manipulating actions, the current one marked.
    virtual void show_actions(Zor_object* /*object*/, Zor_action* /*current*/) {}
    // The parameter column (empty: cleared), one node highlighted.
    virtual void show_pars(const std::vector<zor_node_rec*>& /*nodes*/, zor_node_rec* /*highlighted*/) {}
    // Title window 2 (up) or 3 (down, result) shows its arrow; none clears.
    enum class Arrow { none, up, down, result };
    virtual void show_arrow(int /*title_window*/, Arrow /*arrow*/) {}
};
Dia_browse_windows_interface& dia_browse_windows();
Dia_browse_windows_interface* dia_install_browse_windows(Dia_browse_windows_interface* windows, const char* owner);
