#pragma once

// Where the object system calls the layers above it. Each upper layer
// installs its subclass once at start-up; the base classes keep the object
// system working alone: evaluation without drawing, no files.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"

// The display and the dialog manager.
class Dbm_display_interface {
public:
    static constexpr const char* interface_name = "dbm display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dbm_display_interface() = default;
    // Erase / re-evaluate and redraw one object; the base only evaluates.
    virtual void uneval_object(Zor_object*) {}
    virtual void reeval_object(Zor_object* object);
    // The same for the object's whole family (the dialog's versions); the
    // base un-evaluates the family, or re-evaluates each member through
    // reeval_object of the display installed.
    virtual void uneval_family(Zor_object* object);
    virtual void reeval_family(Zor_object* object);
    // Suspends (true) and resumes (false) the redraw of all viewports.
    virtual void suspend_redraw(zor_boolean) {}
    // The dialog manager's executing action (none clears it).
    virtual void set_executing_action(Zor_action*) {}
    // Makes a basket the active layer and shows it (base: the active basket
    // only).
    virtual void set_active_layer(Zor_basket_rec* basket);
    // Draws or registers the objects of a newly created model.
    virtual void post_model_creation(Zor_basket_rec*) {}
    // The dialog's stored pick positions of parameters: when one is
    // recorded for `source`, records the same position for `destination`
    // (parameter copies that locate). The base records nothing.
    virtual void copy_par_pick_pos(Zor_par*, Zor_par*) {}
    // Object evaluation: reasons "first_eval", "pre_eval" and "post_eval";
    // "post_edit" when the basic module ends an edit of the object.
    virtual void object_evaluated(Zor_object*, const char*) {}
    // Around a change of the active basket (before, then after).
    virtual void active_basket_changing(Zor_basket_rec*, zor_boolean) {}
    // A user attribute of the object changed.
    virtual void attrib_changed(Zor_object*) {}
};

// The model-file side. Each routine answers false when it did not run; the
// base runs nothing.
class Dbm_file_interface {
public:
    static constexpr const char* interface_name = "dbm files";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dbm_file_interface() = default;
    // Whether a model-file layer answers at all: without one, copies by file
    // leave their target alone and group files are not asked for.
    virtual zor_boolean connected() { return false; }
    // Reads the configuration file of a level (kind "system_config" or
    // "user_config") into a new model's basket; false when there is none.
    virtual zor_boolean read_configuration(Zor_basket_rec*, zor_node_rec*) { return false; }
    // Identifies a model file: its stored-file kind and the unique number of
    // the definition it holds (the type locator, registering the path).
    virtual zor_boolean identify_model_file(const char*, zor_node_rec**, uint32_t*) { return false; }
    // Reads a user-definition file (kind "uda" or "udot") into the active
    // basket; `existing_record` is the definition record on a reload. Gives
    // the unique number of the file it read.
    virtual zor_boolean read_user_definition(Zor_basket_rec* /*basket*/, const char* /*path*/,
                                             zor_node_rec* /*kind*/, zor_boolean /*reload*/,
                                             void* /*existing_record*/, uint32_t* /*number*/)
    {
        return false;
    }
    // Reads a user-defined view file and answers its node.
    virtual zor_node_rec* read_udv_file(const char*, zor_boolean) { return nullptr; }
    // Reads the file of a group node (object group, action group or menu).
    virtual zor_boolean read_group_file(zor_node_rec*, zor_node_rec*) { return false; }
    // The location table: the local path of the file stored under a number
    // (kind none: any), and the end of that read.
    virtual zor_boolean preread_by_number(uint32_t, zor_node_rec*, Zor_dynstring*) { return false; }
    virtual void postread_by_number(uint32_t, zor_node_rec*) {}
    // Sets (on) or releases the access under a kind to the file stored
    // under a number, around its read.
    virtual void access_by_number(uint32_t, zor_node_rec*, zor_boolean /*on*/) {}
    // Hangs the file name stored under a number on the node read from it.
    virtual void attach_file_name_by_number(uint32_t, zor_node_rec* /*kind*/, zor_node_rec* /*node*/) {}
    // Prepares a file given by a file-name value for reading; its local path.
    virtual zor_boolean preread_file_value(Zor_value*, Zor_dynstring*) { return false; }
    virtual void postread_file_value(Zor_value*) {}
    // The access program of the location table, told of a new model file.
    virtual void run_access_program(int /*mode*/, uint32_t /*number*/, const char* /*path*/,
                                    const char* /*kind*/, const char* /*reason*/)
    {
    }
    // Attaches the file history of a new model.
    virtual void store_history(Zor_object*, zor_node_rec*, const char*) {}
    // The definition dependencies of a loaded user definition (the nodes of
    // other definitions it uses), for unloading with users.
    virtual zor_boolean definition_depends_on(zor_node_rec*, zor_node_rec*) { return false; }
    // Copies the source's content into the target through an in-memory model
    // file (writer, then reader): `overwrite` lets what is read replace
    // elements the target holds already, `inherited_only` writes only what
    // comes from user-defined types, `save_evaluated` writes the values.
    // With a marker, the target's counterparts of the source's objects are
    // marked. False when the copy failed.
    virtual zor_boolean copy_basket_by_file(Zor_basket_rec* /*target*/, Zor_basket_rec* /*source*/,
                                            zor_boolean /*overwrite*/, zor_boolean /*inherited_only*/,
                                            zor_boolean /*save_evaluated*/, int /*marker*/)
    {
        return false;
    }
};

// The installed interfaces, or the base ones.
Dbm_display_interface& dbm_display();
Dbm_file_interface& dbm_files();
// Installers: null puts the base back; each answers the one installed before.
// A display is installed only here: a replay asks a word this keeps whether
// one is (records/dbm_eval_state.h, dbm_step_watchers).
Dbm_display_interface* dbm_install_display(Dbm_display_interface* display, const char* owner);
Dbm_file_interface* dbm_install_files(Dbm_file_interface* files, const char* owner);

// Remembers the basket as the active layer and has the display show it.
void dbm_show_active_layer(Zor_basket_rec* basket);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> dbm_interfaces();
