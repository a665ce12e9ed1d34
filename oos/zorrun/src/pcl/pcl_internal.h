#pragma once

// Declarations shared by the units of the bindings; not for other modules.

#include "pcl/pcl.h"

#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Marks an action as the running user-defined action for a scope when its
// definition asks for its script behaviour (the basic module decides).
class Pcl_uda_scope {
public:
    Pcl_uda_scope(Zor_action* action, zor_boolean post_action);
    ~Pcl_uda_scope();
    Pcl_uda_scope(const Pcl_uda_scope&) = delete;
    Pcl_uda_scope& operator=(const Pcl_uda_scope&) = delete;

private:
    bool active_ = false;
    Zor_action* saved_ = nullptr;
};

// The user-defined action whose script behaviour runs, or none.
Zor_action* pcl_running_uda();

// The post-processing of an action that a call does not execute further:
// its POST_ACTION for att_action_post_action, else the release of a
// user-defined action's loaded script.
void pcl_action_post_processing(Zor_action* action);
// Releases the loaded script of a user-defined action that runs one.
void pcl_release_uda_script(Zor_action* action);

// A top-level parameter list (an action's parameters, an object's
// properties) held in a sequence for the duration of a fill, so that a
// parameter can be exchanged anywhere in the tree; the owner's list head
// follows every exchange and is put back at the end.
class Pcl_top_list {
public:
    explicit Pcl_top_list(Zor_action* action);
    explicit Pcl_top_list(Zor_object* object);
    ~Pcl_top_list();
    Pcl_top_list(const Pcl_top_list&) = delete;
    Pcl_top_list& operator=(const Pcl_top_list&) = delete;

private:
    // Freed in the destructor's body, where its going changes no list.
    std::unique_ptr<Zor_sequence> owned_holder_ = std::make_unique<Zor_sequence>();

public:
    Zor_sequence& holder = *owned_holder_;
    void sync();

private:
    Zor_action* action_ = nullptr;
    Zor_object* object_ = nullptr;
};

// The place of the parameter being filled: the parameter (an alternative's
// filler may exchange it), the container that holds it (none for a loose
// candidate) and the top list it lies in.
struct Pcl_slot {
    Zor_par* par = nullptr;
    Zor_par* container = nullptr;
    Pcl_top_list* top = nullptr;
};

// Exchanges the slot's parameter for a fresh one; the old one is released
// and destroyed. False (the fresh one untouched) when it has no place.
bool pcl_replace_par(Pcl_slot& slot, Zor_par* fresh);

// Fills one parameter from one argument by the kind of its node.
pcl_outcome pcl_fill_dispatch(Pcl_slot& slot, zor_node_rec* node, Zor_action* action, Zor_object* object,
                              Kex_symbol_rec* arg, bool for_action, bool edit, bool single);

// Fills a chain of parameters from the argument cursor: the nodes from
// `first_node`, the parameters from `first_par` in `container`.
pcl_outcome pcl_fill_list(zor_node_rec* first_node, Zor_par* first_par, Zor_par* container, Pcl_top_list* top,
                          Zor_action* action, Zor_object* object, Kex_symbol_rec** cursor, Kex_symbol_rec* end,
                          bool for_action, bool edit);

// Skip mode: during the second filling attempt of an action, parameters
// with att_par_skip take no argument.
bool& pcl_skip_mode();

// What the parameters' pre-actions print while an action is filled: the
// attempt that follows a failed one runs them again, and prints of each
// node's pre-action only what differs from the first attempt's text of
// the same turn, so that a message reaches the user once.
class Pcl_pre_action_texts {
public:
    Pcl_pre_action_texts();
    ~Pcl_pre_action_texts();
    Pcl_pre_action_texts(const Pcl_pre_action_texts&) = delete;
    Pcl_pre_action_texts& operator=(const Pcl_pre_action_texts&) = delete;
    // The attempt that follows begins.
    void again();
    // Runs one pre-action of the node and prints what it printed, unless
    // the first attempt printed just that for it.
    template <class Run>
    static void run(const zor_node_rec* node, Run&& pre_action);

private:
    static void print(const zor_node_rec* node, const std::string& text);
    struct Said {
        std::vector<std::string> texts;
        std::size_t turn = 0;
    };
    std::unordered_map<const zor_node_rec*, Said> said_;
    bool again_ = false;
    Pcl_pre_action_texts* outer_;
    static Pcl_pre_action_texts*& current();
};

template <class Run>
void Pcl_pre_action_texts::run(const zor_node_rec* node, Run&& pre_action)
{
    if (current() == nullptr) {
        pre_action();
        return;
    }
    std::string text;
    {
        Mes_print_capture printed;
        pre_action();
        text = printed.take();
    }
    print(node, text);
}

// A copy of a parameter chain that lies in no object's used-by list, and its
// destruction.
Zor_par* pcl_copy_par_chain(Zor_par* first, Zor_action* action);
void pcl_delete_par_chain(Zor_par* first);

// Withdraws the graphics of an object and its family and un-evaluates it.
void pcl_uneval_object_graphics(Zor_object* object, zor_boolean full);
// The active basket's top model.
Zor_basket_rec* pcl_active_model();

// The script optional of a node in a model (set by set_optional_on).
zor_boolean pcl_script_optional(zor_node_rec* node, Zor_basket_rec* model, Zor_object** object, Zor_value** value,
                                zor_node_rec** field);
void pcl_forget_script_optionals();

// The dialog manager's single-object operations (installed routine, or the
// model side without graphics).
void pcl_delete_object(Zor_object* object);
void pcl_undo_delete_object(Zor_object* object);
void pcl_move_to_layer(Zor_object* object, Zor_object* layer);
void pcl_remove_action_default(Zor_action* action);
int pcl_set_active_layer(Zor_basket_rec* basket);
// The layer form of edit (layer, name, state <, locked>).
void pcl_edit_layer(Zor_object* layer, Kex_symbol_rec* args, int arg_count);

// The id record of an object as the attribute "id_value" gives it.
void pcl_id_value(Zor_object* object, Kex_symbol_rec* result);

// For a number written by a journal as one of the writing run's own
// ({a, b, c, n, k}): the number with counter n in the k-th session this
// run started, which a replay in a fresh process gave the same object,
// carried past what the replaying program did before the journal ran
// (id_replayed_own_number); 0 for any other form.
uint32_t pcl_read_own_number(const Kex_symbol_rec* cell);
