#pragma once

// What the records of user-defined actions and object types share: the
// definition node, the definition basket (the template construction, the
// object system's `basket` of Zor_user_definition_rec), the state of the
// definition, and the list of parameter or property nodes.
//
// Invariants:
// - The record attached to a definition node (under
//   glob_udot_or_uda_info_id) is the one the node's users read; a record
//   read from a model file in place is never attached itself, a copy is.
// - `last` is the section's last member (the section while empty).

#include "dbm/dbm_models.h"
#include "basic_records/v_pattern.h"
#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <cstdint>

struct prop_or_par_info_rec;

class Basic_ud_definition : public Zor_user_definition_rec {
public:
    zor_node_rec* node = nullptr;
    uint8_t model_flag = 0;
    int32_t edit_state = 0;
    bool reloading = false;
    bool renumber_flag = false;
    // The number the definition node takes in a copy written with fresh
    // numbers (`renumber_flag`): the file's header names it too.
    int32_t renumbered_as = 0;

    virtual bool is_uda() const = 0;
    // Writes the reference of the definition node (its number, or in a
    // renumbered copy `renumbered_as`).
    void write_definition_node() const;
    // The section of parameters (UDA) or properties (UDOT), and its last node.
    virtual zor_node_rec* par_section() const = 0;
    virtual zor_node_rec*& last_par_node() = 0;
    // The definition as a value (the record itself).
    virtual Zor_value* as_value() = 0;
    // A node record of that number kept from the definition this one
    // replaces (so that references to it stay valid); none by default.
    virtual zor_node_rec* take_out_node(int32_t) { return nullptr; }
    // A read that failed gives the nodes it took from the definition it was
    // to replace back to that one, as they were; nothing by default.
    virtual void give_back_taken() {}
    // Builds the nodes of a new, empty definition (the definition node and
    // the second node, an action's result node or a type's "content") and
    // makes it current; its basket is the current definition basket, or
    // with `own_basket` (a definition made from its script form) a
    // definition model of its own when there is none.
    virtual void create_definition(int32_t number, int32_t second_number, bool own_basket = false) = 0;
    // Fresh numbers for every node of the definition (the basket's file name
    // is cleared: the definition no longer matches a file).
    virtual void renumber() = 0;
    // An existing node of the same number keeps its address and its place in
    // the list of definitions and takes over the content of the record's
    // node, which goes; references to the existing node stay valid.
    virtual void take_over_node(zor_node_rec* existing) = 0;
    // A read that failed takes back what its definition's nodes gave other
    // nodes and objects (a type's entry among its base's derived types and
    // the inherited descriptions; an action's result object's master action
    // and the semantic numbers of its effects) and forgets its nodes, which
    // the reader frees next. False, and nothing changed, when other
    // definitions build on the nodes already (a type derived from this one
    // or an action making it, loaded while the record was read).
    virtual bool unlink_failed() = 0;
};

// The definition a node carries (none for another node).
Basic_ud_definition* basic_ud_definition_of(const zor_node_rec* node);
// Whether a node is the node of a user-defined action (`uda`) or of a
// user-defined object type: a record that names a node known already as
// its own must name one of its kind, whose sections it reads and writes.
bool basic_ud_node_of_kind(const zor_node_rec* node, bool uda);
// The description a parameter or property node carries.
prop_or_par_info_rec* basic_ud_description_of(const zor_node_rec* node);

// Appends a parameter or property node for a description (the definition
// owns it on success); `number` 0 takes a new marked number. With `check`
// the definition checks run first.
bool basic_ud_append(Basic_ud_definition* definition, prop_or_par_info_rec* description, int32_t number, bool check);
// The node spec of a parameter node of a description kind.
Zor_node_spec* basic_ud_par_spec(int32_t kind);
// Removes a node from its definition's list and frees it with its
// description; false when the node is not in the list.
bool basic_ud_remove_par(Basic_ud_definition* definition, zor_node_rec* node);
// Moves a node in front of another (none: to the end); false when nothing
// moved.
bool basic_ud_move_par(Basic_ud_definition* definition, zor_node_rec* node, zor_node_rec* before);

// The current definition being made, and its basket, for actions and for
// object types (the define commands set them, the readers of embedded
// definitions set and restore them).
struct Basic_ud_current {
    Basic_ud_definition* record = nullptr;
    Zor_basket_rec* basket = nullptr;
};
Basic_ud_current& basic_current_uda();
Basic_ud_current& basic_current_udot();

// Attaches a copy of the record to its node (in place of the record the
// node had) and, with `register_node`, enters the node at the head of its
// kind's list of definitions; answers the attached record.
Basic_ud_definition* basic_ud_install(Basic_ud_definition* definition, bool register_node);

// The basket a new definition gets: the current one, else a new definition
// model of its own (a definition read from its script form outside a
// define command).
Zor_basket_rec* basic_ud_definition_basket(bool uda, const char* name);
// After a definition was read: its basket's owner is flagged deleted and
// named after the definition, and the basket is marked as a definition's.
void basic_ud_mark_basket(Basic_ud_definition* definition);
// Whether an installed definition keeps its place when a model brings its
// own copy: the model's optional of the option "extern" when it has one,
// else the process's load rule (true unless the option command set it
// false).
bool basic_ud_extern_option();
void basic_ud_set_load_rule(bool keep_installed);

// Keeps the tree below a definition node that another definition's tree
// replaced: objects and views may still name its nodes.
void basic_ud_retire_tree(zor_node_rec* tree);
// The common part of take_over_node.
void basic_ud_take_over(Basic_ud_definition* definition, zor_node_rec* existing);
// Which copy of a definition won when a model brought one of a definition
// installed already: printed as well, since the reader keeps message boxes
// closed.
void basic_ud_report_winner(int number, const char* text, const zor_node_rec* node);

// What a record's reader saves and gives back: the current definition and
// basket of its kind, the active basket and the loading flag.
struct Basic_ud_read_state;

class Basic_ud_read_context {
public:
    explicit Basic_ud_read_context(Basic_ud_definition* definition);
    void restore();
    // A record that could not be read leaves nothing: the nodes its reading
    // made are freed with their descriptions (what other nodes had of them
    // taken back first), the model made for its template is flagged
    // deleted and freed when the read ends (as that of a known definition
    // is), and an installed definition taken out of the node index for the
    // model's copy is entered again; then restore.
    void fail(const Basic_ud_read_state& state);
    // The basket was made by this reading (not the record's before it).
    bool made(const Zor_basket_rec* basket) const { return basket != basket_before_; }

private:
    Basic_ud_definition* definition_;
    zor_node_rec* node_before_;
    Zor_basket_rec* basket_before_;
    Basic_ud_current& current_;
    Basic_ud_current saved_;
    Zor_basket_rec* active_;
    zor_boolean loading_;
};

// What the reading of a record found, for its end.
struct Basic_ud_read_state {
    bool skip = false;      // the definition is known: its content was read and dropped
    bool internal = false;  // the record holds the whole definition
    bool replace = false;   // the model's copy takes the installed node's place
    bool missing = false;   // a referenced definition could not be found
    zor_node_rec* existing = nullptr;
};
// The end of a record's reading: the basket is marked, a known definition's
// record stands for the installed one, an embedded definition is installed
// (or takes the installed node's place, or is dropped), a definition whose
// references were missing is renumbered, the help text is stored and the
// locked attribute is cleared.
void basic_ud_finish_read(Basic_ud_definition* definition, const Basic_ud_read_state& state,
                          Basic_ud_read_context& context, const Zor_dynstring& help, uint32_t locked_attribute);

// After a record's header: the definition node's and the second node's
// references, the attribute word and the icon; a definition known already
// (not an embedded one) is read and dropped. False on a reading error.
bool basic_ud_read_header_nodes(Zor_mif_buffer_class* in, Basic_ud_definition* definition, Basic_ud_read_state& state);
// The first two elements of a script form, the numbers of the definition
// node and of the second node, each reported by its trace when missing.
bool basic_ud_read_script_numbers(const Kex_symbol_rec* cell, element_pointer* at, int32_t* number,
                                  int32_t* second_number, const char* first_message, const char* second_message);

// Script properties shared by the definitions.
template <class T>
void basic_ud_get_definition_node(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* v = basic_value_of<T>(object); v != nullptr && v->node != nullptr)
        basic_return_node(result, v->node);
}
template <class T>
void basic_ud_get_edit(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* v = basic_value_of<T>(object))
        kex_return_boolean(result, v->edit_state == 2);
}
// An embedded definition of a node installed already: the installed one
// stays (and the user is told when it came from its own file) unless the
// load rule lets the model's copy take its place, which the user is always
// told; an action's nodes then leave the node index.
void basic_ud_decide_embedded(Basic_ud_read_state& state, bool uda);
// The model made for an embedded definition takes the number its owner had
// where it was written, so that the record's references into it (written
// from the model that carries it) find it.
void basic_ud_number_embedded_owner(Zor_basket_rec* basket, const Basic_ud_read_state& state, uint32_t number);
