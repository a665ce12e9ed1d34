#pragma once

// The content of a user object (its object value "content"): a basket of
// its own, with the object classes the user object is an instance of, each
// with the parameters that hold the values of its properties (node entries,
// in the order they were added). Its model-file form and script view come
// with the module's value records; until then it stores an empty record and
// the object system writes the basket's objects itself.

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
    // Whether an entry's node is the node or one of its subclasses.
    zor_boolean is_a(const zor_node_rec* node) const;

    // The basket is the content of a user definition (the master of a
    // user-defined object type or action).
    zor_boolean user_def_basket = false;

    // The content needs no copy of a user-defined type's template: it was
    // copied, or whoever made the object fills it.
    zor_boolean filled = false;

private:
    Node_entry* entries_ = nullptr;
};
