#pragma once

// Reserved elements on the test schema, the basic module's part of the quit
// dialog as the stand-in schema answers it, and a record of the
// reservations given back.

#include "geo_schema.h"

#include "frame_menu/quit_hooks.h"

#include <set>
#include <string>
#include <vector>

class Zor_basket_rec;
class Zor_object;
struct zor_node_rec;

// The basic module's answers: the saved element as its name in a text, the
// flags as reals.
class Test_quit : public Frame_quit_interface {
public:
    zor_boolean save_unevaluated() override { return unevaluated; }
    zor_boolean definition_saved_evaluated(zor_node_rec* node) override { return evaluated.count(node) != 0; }
    zor_boolean set_saved_element(Zor_value* value, Zor_object* model, zor_node_rec* definition) override;
    Zor_value* new_boolean(zor_boolean on) override;

    bool unevaluated = false;
    std::set<zor_node_rec*> evaluated;
};

// Installs the stand-ins (quit interface, a file history that takes the
// comment "leaving", the recorder of given-back reservations) on a fresh
// root basket with the schema built.
void quit_world_install(Test_quit* quit);
void quit_world_uninstall();

// "path kind" of every reservation given back, in order.
std::vector<std::string>& quit_released();

// A model in the root basket ("" file: never stored).
Zor_object* quit_model(const char* name, const char* file);
// A layer of the model whose contents are stored in a file of their own.
Zor_object* quit_external_layer(Zor_object* model, const char* name, const char* file);
// A user-defined action (or object type) node whose definition model has
// that file.
zor_node_rec* quit_definition(const char* name, const char* file, bool object_type);

// The kinds and names of a list, as "model m1, uda u1, ...".
std::string quit_list_text(const save_info_rec* list);
