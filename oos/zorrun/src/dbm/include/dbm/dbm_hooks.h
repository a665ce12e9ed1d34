#pragma once

// Where the object system calls the layers above it (model files, the
// location table, graphics, the dialog manager). Those layers install their
// routines at start-up; the defaults keep the object system working alone:
// evaluation without drawing, no files.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

struct Dbm_graphics_hooks {
    // Erase / re-evaluate and redraw one object; the defaults only evaluate.
    void (*uneval_object)(Zor_object* object) = nullptr;
    void (*reeval_object)(Zor_object* object) = nullptr;
    // The same for the object's whole family (the dialog's versions).
    void (*uneval_family)(Zor_object* object) = nullptr;
    void (*reeval_family)(Zor_object* object) = nullptr;
    // Suspends (true) and resumes (false) the redraw of all viewports.
    void (*suspend_redraw)(zor_boolean on) = nullptr;
    // The dialog manager's executing action (none clears it).
    void (*set_executing_action)(Zor_action* action) = nullptr;
    // Makes a basket the active layer and shows it (default: the active
    // basket only).
    void (*set_active_layer)(Zor_basket_rec* basket) = nullptr;
    // Draws or registers the objects of a newly created model.
    void (*post_model_creation)(Zor_basket_rec* basket) = nullptr;
    // The dialog's stored pick positions of parameters: when one is
    // recorded for `source`, records the same position for `destination`
    // (parameter copies that locate). None: copies record nothing.
    void (*copy_par_pick_pos)(Zor_par* source, Zor_par* destination) = nullptr;
};

// The model-file side. Each routine answers false when it did not run; the
// defaults run nothing.
struct Dbm_file_hooks {
    // Reads the configuration file of a level (kind "system_config" or
    // "user_config") into a new model's basket; false when there is none.
    zor_boolean (*read_configuration)(Zor_basket_rec* model, zor_node_rec* kind) = nullptr;
    // Identifies a model file: its stored-file kind and the unique number of
    // the definition it holds (the type locator, registering the path).
    zor_boolean (*identify_model_file)(const char* path, zor_node_rec** kind,
                                       uint32_t* number) = nullptr;
    // Reads a user-definition file (kind "uda" or "udot") into the active
    // basket; `existing_record` is the definition record on a reload. Gives
    // the unique number of the file it read.
    zor_boolean (*read_user_definition)(Zor_basket_rec* basket, const char* path,
                                        zor_node_rec* kind, zor_boolean reload,
                                        void* existing_record, uint32_t* number) = nullptr;
    // Reads a user-defined view file and answers its node.
    zor_node_rec* (*read_udv_file)(const char* path, zor_boolean reload) = nullptr;
    // Reads the file of a group node (object group, action group or menu).
    zor_boolean (*read_group_file)(zor_node_rec* group_node, zor_node_rec* kind) = nullptr;
    // The location table: the local path of the file stored under a number
    // (kind none: any), and the end of that read.
    zor_boolean (*preread_by_number)(uint32_t number, zor_node_rec* kind,
                                     Zor_dynstring* local_path) = nullptr;
    void (*postread_by_number)(uint32_t number, zor_node_rec* kind) = nullptr;
    // Prepares a file given by a file-name value for reading; its local path.
    zor_boolean (*preread_file_value)(Zor_value* file_name, Zor_dynstring* local_path) = nullptr;
    void (*postread_file_value)(Zor_value* file_name) = nullptr;
    // The access program of the location table, told of a new model file.
    void (*run_access_program)(int mode, uint32_t number, const char* path, const char* kind,
                               const char* reason) = nullptr;
    // Attaches the file history of a new model.
    void (*store_history)(Zor_object* model, zor_node_rec* kind, const char* file_name) = nullptr;
    // The definition dependencies of a loaded user definition (the nodes of
    // other definitions it uses), for unloading with users.
    zor_boolean (*definition_depends_on)(zor_node_rec* definition, zor_node_rec* other) = nullptr;
    // Copies the source's content into the target through an in-memory model
    // file (writer, then reader): `overwrite` lets what is read replace
    // elements the target holds already, `inherited_only` writes only what
    // comes from user-defined types, `save_evaluated` writes the values.
    // With a marker, the target's counterparts of the source's objects are
    // marked. False when the copy failed.
    zor_boolean (*copy_basket_by_file)(Zor_basket_rec* target, Zor_basket_rec* source, zor_boolean overwrite,
                                       zor_boolean inherited_only, zor_boolean save_evaluated,
                                       int marker) = nullptr;
};

Dbm_graphics_hooks& dbm_graphics_hooks();
Dbm_file_hooks& dbm_file_hooks();

// The default graphics routines evaluate; these call the installed routine
// or the default.
void dbm_hook_uneval_object(Zor_object* object);
void dbm_hook_reeval_object(Zor_object* object);
void dbm_hook_set_executing_action(Zor_action* action);
void dbm_hook_set_active_layer(Zor_basket_rec* basket);
