#pragma once

// The content of a user object (its object value "content"): a basket of
// its own, with the object classes the user object is an instance of, each
// with the parameters that hold the values of its properties (node entries,
// in the order they were added), its colour and its flags (the basket's
// locked, object_only, extended, allow_outside_refs, pick_through, external
// and read_only, and the record's own below).
//
// Its model-file record (version 2): the colour word; for a user object
// inside a model (not a model's top object, not the instance being
// dissolved) then the flag word, the node entries (a byte 1 and per entry
// the node reference and its parameter list, a zero word; or a byte 0) and
// the basket's objects ended by a zero word. A record that a file holds
// empty (as this program wrote it before) reads as the default record.

#include "basic_values/v_basic_value.h"
#include "dbm/zor_basket.h"

class Basic_user_rec : public Zor_value, public Zor_basket_rec {
public:
    struct Node_entry {
        Zor_par* pars = nullptr;  // one per property of the node and its bases
        Node_entry* next = nullptr;
        zor_node_rec* node = nullptr;
    };

    Basic_user_rec();
    ~Basic_user_rec() override;

    void COPY(const Zor_value* source, int flag) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output) override;
    // The objects the property values of the node entries name.
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_node_rec* get_node() const override;
    bool operator==(const Zor_value& other) const override;

    using Zor_value::operator new;
    using Zor_value::operator delete;

    // The entry of an object class node, added when missing: its parameters
    // are those of the bases' properties first, then the node's own.
    Node_entry* get_node_entry(zor_node_rec* node);
    Node_entry* find_node_entry(const zor_node_rec* node) const;
    Node_entry* first_entry() const { return entries_; }
    // Takes the entry out of the list; the caller frees it.
    Node_entry* unlink_node_entry(const zor_node_rec* node);
    static void free_node_entry(Node_entry* entry);
    // Copies the property values of the source's entries into the entries
    // of the same nodes, parameter by parameter ("copy properties :
    // different number of properties" when the lists differ in length).
    void copy_properties(const Basic_user_rec& source);
    // Unevaluates the record's actions (with the option only the inherited
    // ones) that use an object outside their model, as a copy does first.
    void uneval_outside_actions(zor_boolean option_2);
    // Whether an entry's node is the node or one of its subclasses.
    zor_boolean is_a(const zor_node_rec* node) const;

    // The flag word of the record: bit 31 locked, 30 extended, 29
    // object_only, 27 external, 26 pick_through, 24 saved without
    // evaluation, 20 hidden_default.
    uint32_t write_flags() const;
    // Sets the flags from the word when the owner is in its first
    // evaluation (otherwise the word is ignored); answers the mark of a file
    // saved without evaluation (false when ignored).
    zor_boolean read_flags(uint32_t word);

    static constexpr uint32_t undefined_colour = 0x01000000;
    uint32_t colour = undefined_colour;
    // Options COPY hands to the basket copy, and a copy through an
    // in-memory model file instead of one in memory.
    zor_boolean copy_option_1 = true;
    zor_boolean copy_option_2 = false;
    zor_boolean copy_option_3 = false;
    zor_boolean copy_by_file = false;
    // A view shows the objects of such a user object only when asked.
    zor_boolean hidden_default = false;

    // The basket is the content of a user definition (the master of a
    // user-defined object type or action).
    zor_boolean user_def_basket = false;

    // The content needs no copy of a user-defined type's template: it was
    // copied, or whoever made the object fills it.
    zor_boolean filled = false;

private:
    Node_entry* entries_ = nullptr;
};

// The script attributes of a content ("is_a_list", "el_*") on its script
// type; once, at the module's registration.
void basic_register_user_rec_scripting();
