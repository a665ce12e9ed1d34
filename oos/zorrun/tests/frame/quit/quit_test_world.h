#pragma once

// Reserved elements for the quit dialog on the basic module with the
// geometry application beside it: the module's models and external layers,
// stored in files of a scratch folder of the case, and user-defined action
// and object type nodes with definition records. The module answers the
// dialog and saves with its own commands; beside it the world types the
// save comment and records the reservations given back.

#include "frame_menu/quit_hooks.h"

#include <string>
#include <vector>

class Zor_basket_rec;
class Zor_object;
struct zor_node_rec;

// Registers the basic module, geo beside it, and the module's answers to
// the lower libraries, in this process (once); the reservations go to the
// scratch folder's configuration folders.
void quit_world_register();
// The start options of a program that starts with the module itself, for
// the same configuration folders.
std::vector<std::string> quit_world_config_options();

// A fresh root basket with the comment and the recorder of given-back
// reservations installed; the module's setting to save unevaluated off.
void quit_world_install();
void quit_world_uninstall();

// The scratch folder of the process; a file of it.
const std::string& quit_folder();
std::string quit_path(const std::string& file);

// "file kind" of every reservation given back, the file relative to the
// scratch folder, in order.
std::vector<std::string>& quit_released();

// The save commands kept in the active model, in order: "<action>
// <element> eval=<0|1|-> keep=<0|1> fname=<file relative to the scratch
// folder> comment=<text>".
std::vector<std::string> quit_saves();

// A model in the root basket, made active ("" file: never stored).
Zor_object* quit_model(const char* name, const char* file);
// A layer of the model whose contents are stored in a file of their own.
Zor_object* quit_external_layer(Zor_object* model, const char* name, const char* file);
// A user-defined action (or object type) node whose definition model has
// that file; its record is the object system's, which the module's own
// save commands do not write.
zor_node_rec* quit_definition(const char* name, const char* file, bool object_type);

// The kinds and names of a list, as "model m1, uda u1, ...".
std::string quit_list_text(const save_info_rec* list);
