#pragma once

// What the model commands share: reading their parameters by node, the
// access/update pattern of the hooks that change a default, the calling
// context, questions with their fixed answers, and the model a reference
// names.

#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/zor_dynstring.h"

class Zor_application;
class Basic_filename;

namespace basic_cmd {

Zor_application* application();
// The stored-file kind node of that name ("model", "vek", "kex", ...).
zor_node_rec* kind(const char* name);
inline zor_node_rec* model_kind() { return kind("model"); }

// The calling contexts of the hooks.
bool interactive(const Dbm_reason* reason);
bool script(const Dbm_reason* reason);
bool interactive_check(const Dbm_reason* reason);
bool script_check(const Dbm_reason* reason);

// The value of the action's value parameter of the node, as its class; none
// when the parameter is absent or holds another class.
template <class T>
T* value_of(const Zor_action* action, zor_node_rec& node)
{
    zor_boolean found = false;
    Zor_value* value = action != nullptr ? action->select_value_par(&node, found) : nullptr;
    return found ? dynamic_cast<T*>(value) : nullptr;
}
bool boolean_of(const Zor_action* action, zor_node_rec& node, bool fallback = false);
// The model object a model reference parameter names; none without.
Zor_object* model_of(const Zor_action* action, zor_node_rec& node);
// The text of a comment parameter; empty without.
Zor_dynstring comment_of(const Zor_action* action, zor_node_rec& node);

// Opens the parameter's value for change, lets `change` change it and
// stores it back (a fresh key each time).
template <class T, class F>
void change_value(Zor_par* par, F change)
{
    if (par == nullptr)
        return;
    Zor_key key;
    if (T* value = dynamic_cast<T*>(par->access_value(key)))
        change(*value);
    par->update_value(key);
}
template <class T, class F>
void change_value(Zor_action* action, zor_node_rec& node, F change)
{
    change_value<T>(action != nullptr ? action->find_par(&node) : nullptr, change);
}
void set_boolean(Zor_par* par, bool on);
void set_boolean(Zor_action* action, zor_node_rec& node, bool on);
// Gives the parameter a new empty comment.
void clear_comment(Zor_action* action, zor_node_rec& node);
// The parameter node is not asked (on) or asked again (off).
void set_not_asked(zor_node_rec& node, bool on);

// A question: the catalogue text with its buttons in brackets in the choice
// popup; the number of the pressed button from 1. Without an interactive
// display, in the script context or while a KEX program has switched
// messages off, the fixed answer is taken without asking.
int ask(Zor_application* application, int number, const char* text, const char* argument, int fixed_answer,
        bool script_context);

// The model's basket, its file name (empty for a model never saved) and
// whether its file is reserved by this program.
Zor_basket_rec* basket_of(Zor_object* model);
Zor_dynstring file_of(Zor_object* model);
bool is_read_only(Zor_object* model);
// The model name of messages: the object's name, empty without one.
const char* name_of(Zor_object* model);
// The full name of a file-name value (directory, base name, extension).
Zor_dynstring full_name(Zor_value* file_name);
// The full name with "#", "~" and "+" expanded.
Zor_dynstring expanded_name(Zor_value* file_name);
// Whether the value names a file (its base name is not empty).
bool names_a_file(Zor_value* file_name);
// The model extension when the value has none.
void set_model_extension(Zor_value* file_name);
// A new file-name value of the kind from a text; none when it names none.
Zor_value* file_value(const char* text, zor_node_rec* kind);

// The active layer of the dialog (and the active basket) becomes the basket.
void set_active_layer(Zor_basket_rec* basket);

} // namespace basic_cmd
