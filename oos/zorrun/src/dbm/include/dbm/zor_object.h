#pragma once

// Model objects.
//
// An object's state is the result of its creating action (none for an
// absolute object) and then of each manipulating action in order. The object
// records how far it is evaluated: `next_pending` is the first action that
// still has to run for it (none when evaluated to the end) and
// flag_evaluated says it was evaluated to the end since the last
// invalidation.
//
// What depends on an object is reachable from it: the object parameters of
// actions that use it (used-by list), the victim parameters of actions that
// manipulate it (manipulator list, in manipulation order), the objects whose
// properties refer to it (relation table, by related object and property
// node) and the objects whose user attributes refer to it (relation list).
// The family traversal follows these; re-evaluation after a change touches
// exactly that family.
//
// An object that carries flag_user_type (a model, a layer, an instance of a
// user-defined object type) owns a basket, its user record.

#include "dbm/dbm_basket_slots.h"
#include "dbm/dbm_defs.h"
#include "dbm/dbm_kind_slots.h"
#include "dbm/dbm_node_slots.h"
#include "dbm/zor_relation_table.h"
#include "dbm/zor_small_list.h"

#include <string>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <typeinfo>
#include <vector>

class Zor_attribute_manager;
struct Dbm_attrib_entry;

// Tells a parameter where it stands in its object's used-by list.
struct Zor_user_place {
    static void note(Zor_object_par* par, std::size_t place);
};

// The links that few objects have: manipulators, user-attribute relations,
// the property relation table, the actions the object is an attribute of,
// and the user record of models, layers and user-type instances. Kept
// apart so that the many plain objects of a large model do not carry four
// empty containers; made on the first entry and kept until the object goes
// (an emptied record is not given back). An object that has this record
// keeps its property list here too.
struct Zor_object_links {
    std::vector<Zor_object_par*> manipulators;
    std::vector<Zor_object*> relations;  // newest last
    Zor_relation_table relation_table;
    std::vector<Zor_action*> is_attrib_of;
    Zor_basket_rec* user_rec = nullptr;  // owned
    Zor_par* property_list = nullptr;    // owned
};

// Raised whenever an object forgets its value kind (see
// Zor_object::forget_value_kind) and when an object goes away: what was
// found of one object's value kind holds while the serial is unchanged.
extern uint64_t dbm_value_kind_serial;

class Zor_object {
public:
    Zor_object(Zor_basket_rec* basket, zor_node_rec* class_node, Zor_action* creator,
               uint32_t unique_nr, Zor_id* id, zor_node_rec* node);
    Zor_object(const Zor_object&) = delete;
    Zor_object& operator=(const Zor_object&) = delete;
    virtual ~Zor_object();

    // Virtual operations in slot order; module classes fill them.
    virtual Zor_value* GET_OBJVAL(zor_node_rec* objval_node);
    virtual void STATE_CHANGE(int signal);
    virtual void CHECK_PROPERTY(zor_node_rec* node, Zor_object* content, const Dbm_reason* reason,
                                zor_boolean& ok);
    virtual void CHECK_PROPERTY(zor_node_rec* node, Zor_value* content, const Dbm_reason* reason,
                                zor_boolean& ok);
    virtual void CHECK_PROPERTY(zor_node_rec* node, zor_node_rec* field, const Dbm_reason* reason,
                                zor_boolean& ok);
    virtual void SET_PROPERTY(zor_node_rec* node, Zor_object* content);
    virtual void SET_PROPERTY(zor_node_rec* node, Zor_value* content);
    virtual void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field);
    virtual zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content);
    virtual zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content);
    virtual zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field);
    virtual zor_boolean IS_PROPERTY_SET(zor_node_rec* node);
    virtual zor_boolean handle_node_event(zor_node_rec* node, void* data);
    // Whether the object holds the objects its properties refer to and
    // answers for each (GET_PROPERTY): a list of its properties read from a
    // file is then only a copy and goes once read (see
    // drop_held_property_list). An object that relies on its list for a
    // reference keeps the default.
    virtual zor_boolean holds_property_objects() const { return false; }

    // ---- accessors ------------------------------------------------------
    zor_node_rec* get_main_type() const { return dbm_node_of_slot(uint16_t(creator_word_ >> type_shift)); }
    void set_main_type(zor_node_rec* node)
    {
        // The type names the properties whose references an evaluation
        // walks to first (records/dbm_inputs_first.cpp).
        if (node != get_main_type()) {
            note_display_change();
            dbm_note_graph_change(this);
        }
        put_main_type(node);
        forget_value_kind();
    }
    Zor_action* get_is_created_by() const { return reinterpret_cast<Zor_action*>(creator_word_ & creator_address); }
    const std::vector<Zor_object_par*>& get_is_manip_by() const
    {
        const Zor_object_links* l = links_record();
        return l != nullptr ? l->manipulators : no_manipulators;
    }
    zor_boolean is_manipulated() const
    {
        const Zor_object_links* l = links_record();
        return l != nullptr && !l->manipulators.empty();
    }
    std::span<Zor_object_par* const> get_used_by_list() const { return used_by_.span(); }
    Zor_basket_rec* get_basket() const { return basket_; }
    bool shares_basket_with(const Zor_object* other) const { return basket_.same_basket(other->basket_); }
    // The slot that names the object's basket (0: none; dbm/dbm_basket_slots.h).
    uint32_t basket_slot() const { return basket_.slot(); }
    Zor_basket_rec* get_model() const;
    Zor_id* get_id() const { return id_; }
    uint32_t get_unique_nr() const { return unique_nr_; }
    Zor_action* get_next_pending() const { return reinterpret_cast<Zor_action*>(pending_word_ & pending_address); }
    void set_next_pending(Zor_action* action)
    {
        pending_word_ = (pending_word_ & ~pending_address) | (reinterpret_cast<uintptr_t>(action) & pending_address);
    }
    Zor_basket_rec* get_user_rec() const
    {
        const Zor_object_links* l = links_record();
        return l != nullptr ? l->user_rec : nullptr;
    }
    // Takes ownership of a user record (models, layers, user-type instances).
    void set_user_rec(Zor_basket_rec* record);
    // Whether the rarely present links have been made (see Zor_object_links).
    bool has_links() const { return links_record() != nullptr; }
    // The graphic-state word (frame/g_strategy.h). A write that changes it
    // counts as a change of what the viewports show (see
    // note_display_change); the quiet form is for a viewport's own mark that
    // it did not draw the object this time, which changes no picture.
    uint32_t graphic_state() const { return graphic_state_; }
    void set_graphic_state(uint32_t state)
    {
        if (state == graphic_state_)
            return;
        const uint32_t before = graphic_state_;
        graphic_state_ = state;
        note_graphic_state_change(before);
    }
    void set_graphic_state_quietly(uint32_t state) { graphic_state_ = state; }
    // Bumps the change counter of the object's model and, for a model or a
    // layer, of the model it holds: the viewports' caches of what they show
    // are built again after it.
    void note_display_change();
    // The same for a write of the graphic-state word alone (see
    // Zor_basket_rec::note_graphic_state_change).
    void note_graphic_state_change(uint32_t before);
    // What the script layer found the object's value to be (its own opaque
    // record), kept until something may change the value or its kind: a new
    // main type, an evaluation, an update of an object value. A class that
    // replaces its value record or retypes it outside those forgets it.
    // The record must live as long as the program (dbm/dbm_kind_slots.h).
    const void* value_kind() const { return dbm_kind_of_slot(uint16_t(pending_word_ >> kind_shift)); }
    void keep_value_kind(const void* kind)
    {
        pending_word_ = (pending_word_ & pending_address) | (uintptr_t(dbm_kind_slot(kind)) << kind_shift);
    }
    // Each forgetting raises dbm_value_kind_serial, so that a record of the
    // script layer kept for one object outside it goes stale with it.
    void forget_value_kind()
    {
        pending_word_ &= pending_address;
        ++dbm_value_kind_serial;
    }

    // The object's name, none without flag_name.
    const char* get_name() const;
    // Names (or unnames, with none or "") the object, keeping its model's
    // name cache current; with `signal` sends the name-change signals.
    void set_name(const char* name, zor_boolean signal = true);

    // ---- flags ------------------------------------------------------------
    zor_boolean get_flag(uint32_t mask) const { return (flags_ & mask) == mask; }
    void set_flag(uint32_t mask, zor_boolean on)
    {
        const uint32_t changed = flags_ ^ (on ? flags_ | mask : flags_ & ~mask);
        flags_ ^= changed;
        if ((changed & display_flags) != 0) {
            note_display_change();
            dbm_deleted_flips += (changed & flag_deleted) != 0 ? 1 : 0;
        }
        if ((changed & (flag_no_uneval | flag_user_type)) != 0)
            dbm_note_graph_change(this);
        if ((changed & (flag_evaluated | flag_first_eval)) != 0)
            ++dbm_object_eval_flips;
    }
    uint32_t flags() const { return flags_; }
    // Asks for the words an input's test reads (pending action, flags,
    // basket): an object need not start a cache line, and they may lie past
    // the one it starts in.
    void ask_for_state() const
    {
        __builtin_prefetch(&pending_word_);
        __builtin_prefetch(&basket_);
    }
    zor_boolean deleted_on() const { return get_flag(flag_deleted); }
    zor_boolean valid_on() const { return get_flag(flag_valid); }
    zor_boolean evaluated_on() const { return get_flag(flag_evaluated); }
    zor_boolean not_evaluated() const { return !evaluated_on(); }
    zor_boolean first_eval_on() const { return get_flag(flag_first_eval); }
    zor_boolean first_draw_on() const { return get_flag(flag_first_draw); }
    zor_boolean inherited_on() const { return get_flag(flag_inherited); }
    zor_boolean write_value_on() const { return get_flag(flag_write_value); }
    zor_boolean programmed_on() const { return get_flag(flag_programmed); }
    zor_boolean is_without_creator() const { return get_is_created_by() == nullptr; }
    zor_boolean is_result() const;
    zor_boolean is_effect() const;
    zor_boolean is_layer() const;
    zor_boolean is_external_layer() const;
    zor_boolean in_locked_layer() const;
    zor_boolean in_nested_model() const;
    zor_boolean is_programmed_number() const;
    zor_boolean is_programmed_instance() const;
    // An object of the type itself, the common case of every reference a
    // file names, is answered without climbing the base classes.
    zor_boolean is_of_type(const zor_node_rec* type) const
    {
        return (type != nullptr && get_main_type() == type) || is_of_base_type(type);
    }
    // True when this object is `other` or depends on it.
    zor_boolean is_in_family_of(Zor_object* other);

    // Deletion marks (undoable), with their signals.
    void set_deleted();
    void set_undeleted();

    // ---- markers ------------------------------------------------------------
    void set_marker(int marker);
    void clear_marker(int marker) { marker_ &= ~(1u << marker); }
    // Only for dbm_marker_restore: the element is in the marker's list already.
    void mark_again(int marker) { marker_ |= 1u << marker; }
    zor_boolean has_marker(int marker) const { return marker >= 0 && (marker_ >> marker) & 1u; }

    // ---- evaluation (o_object_eval.cpp) -----------------------------------
    zor_boolean eval_until(Zor_action* until, zor_boolean* locked, Zor_object* stop);
    zor_boolean eval() { return eval_until(nullptr, nullptr, nullptr); }
    void close(zor_boolean notify, zor_boolean valid);
    // Invalidates the object (with its family); without family a local
    // invalidation.
    void uneval(zor_boolean with_family);
    void uneval_family() { uneval(true); }
    // The object alone, as the first step of a family invalidation.
    void uneval_alone();
    // The object and its family, with a marker the caller holds: elements
    // already carrying it are not entered again, so several invalidations
    // under one marker walk each element once.
    void uneval_family_with_marker(int marker);
    // Evaluates and tells whether the object is evaluated, valid and its
    // creator not under evaluation.
    zor_boolean is_evaluated_stable();
    // Inline: every evaluation of every object ends here.
    void set_evaluated()
    {
        set_next_pending(nullptr);
        set_flag(flag_evaluated, true);
        set_flag(flag_local_unevaluated, false);
    }
    void set_evaluated_in_basket();
    // The end of an evaluation of the object alone, after its creator's:
    // valid as the creator left it, evaluated (set_evaluated), no longer
    // under evaluation; set_flag's steps for the three at once, with the
    // display notes held in the models (Zor_basket_rec::hold_display_note).
    // With Unevaluated, for an object whose evaluated flag is clear, so that
    // the note is due and the flip counted, its basket's note model
    // (Zor_basket_rec::display_note_model) found by the caller and passed as
    // `note_model`. Defined in dbm/dbm_step_run.h, whose runs end
    // each object with it.
    template <bool Unevaluated = false>
    inline void finish_evaluation(zor_boolean valid, Zor_basket_rec* note_model = nullptr);
    void reset_pending_action();
    // The same for an object with a creator, without its display note and
    // the flip's count: answers whether the note is due and a flip made,
    // which the caller makes and counts (a marking of many objects of one
    // basket, in which nothing looks at either, makes one note and adds the
    // flips once, after its run). The caller knows the creator: its word is
    // not read.
    bool reset_to_creator_uncounted(Zor_action* creator)
    {
        set_next_pending(creator);
        if ((flags_ & flag_evaluated) == 0)
            return false;
        // set_flag's other steps: the flag is no graph flag.
        flags_ &= ~flag_evaluated;
        return true;
    }
    // Whether an action's address fits the next pending action's word as
    // it is (user addresses do): set_next_pending then cuts nothing of it.
    static bool fits_pending_word(const Zor_action* action)
    {
        return (reinterpret_cast<uintptr_t>(action) & ~pending_address) == 0;
    }
    zor_boolean is_at_first_pending_action() const;
    // The next pending action becomes the one after `action` (or the object
    // is evaluated to the end).
    void advance_past(Zor_action* action);
    // Traversal callback: finds or creates the counterpart of `source` in a
    // target basket (context: Dbm_prepare_context).
    static void prepare_in_basket(Zor_object* source, void* context);

    // ---- properties (o_object_props.cpp) ----------------------------------
    // The head of the property list (see build_par_sequence); the list is
    // the object's, setting a new head does not free the old one.
    Zor_par* get_master_action() const
    {
        if ((links_or_list_ & list_tag) != 0)
            return reinterpret_cast<Zor_par*>(links_or_list_ & ~list_tag);
        const Zor_object_links* l = links_record();
        return l != nullptr ? l->property_list : nullptr;
    }
    void set_master_action(Zor_par* first)
    {
        if (Zor_object_links* l = links_record())
            l->property_list = first;
        else
            links_or_list_ = first != nullptr ? reinterpret_cast<uintptr_t>(first) | list_tag : 0;
    }
    // The property list: parameters of the object's properties. An object
    // keeps one only while a caller has built it (a dialog, a program) or
    // where it holds what the object does not (compounds, alternatives,
    // object references, properties the object does not answer for);
    // otherwise it is made for the moment from the object (see
    // traverse_par_sequence) and given back.
    void build_par_sequence(zor_node_rec* node, zor_boolean with_values);
    void free_par_sequence();
    // Frees the list when it is only a copy of what the object holds:
    // single values and enumerations of the framework's parameter class
    // that the object answers for, or, for an object that holds its
    // property objects, single values, enumerations and references of any
    // parameter class (a reference the same object as the list's); true
    // when the object has no list now.
    zor_boolean drop_held_property_list();
    // Whether the object answers for every property of the list as the list
    // holds it (the test drop_held_property_list makes before it drops).
    zor_boolean answers_for_property_list(Zor_par* first);
    // Whether the type's properties are all such values and enumerations
    // (an object of a user type holds its own in its record's list).
    zor_boolean holds_plain_properties() const;
    // Fills a list of such properties, made as build_par_sequence makes it,
    // from the object as build_par_sequence does without values; false when
    // the object did not answer for one of them.
    zor_boolean fill_plain_property_list(Zor_par* first);
    void traverse_par_sequence(dbm_par_visit_fn function, void* data, zor_node_rec* node = nullptr);
    void copy_props(Zor_object* other);
    void copy_property_list(Zor_par* source_first, Zor_par** root);
    // Sets an object property and moves the relation.
    void set_object_property(Zor_object* content, zor_node_rec* property_node);
    // Enters the property parameters as relations of the objects they refer
    // to (at the object's close).
    void enter_property_relations();
    void remove_property_relations();
    Zor_value* access_objval(zor_node_rec* objval_node, Zor_key& key);
    void update_objval(zor_node_rec* objval_node, Zor_key& key, int flags);
    // A value that answers the request "use_first_exec" is copied with the
    // flag 1 when `first_exec` is given and set.
    void copy_objvals(Zor_object* source, const zor_boolean* first_exec = nullptr);

    // ---- relations and attributes (o_object_relations.cpp) -----------------
    const std::vector<Zor_object*>& get_relations() const;
    void add_relation(Zor_object* dependent, zor_boolean check_duplicates);
    zor_boolean remove_relation_entry(Zor_object* dependent);
    // The objects whose properties refer to this one (an empty table when
    // there are none); entries change through relation_table_store,
    // relation_table_store_once and relation_table_remove only.
    const Zor_relation_table& relation_table() const;
    void relation_table_store(Zor_object* related, zor_node_rec* property_node);
    // Stores the pair unless the table holds it already (one search).
    void relation_table_store_once(Zor_object* related, zor_node_rec* property_node);
    bool relation_table_remove(Zor_object* related, zor_node_rec* property_node);
    void traverse_relations(dbm_object_visit_fn function, void* data);
    void traverse_relation_table(dbm_object_visit_fn function, void* data);
    const std::vector<Zor_action*>& get_is_attrib_of() const;
    void add_is_attrib_of(Zor_action* action);

    void set_user_attrib(const char* name, Zor_object* referenced, zor_boolean& refused,
                         const char* text, int16_t type, zor_boolean uneval,
                         zor_boolean check_family);
    zor_boolean delete_user_attrib(const char* name, zor_boolean uneval = false);
    void remove_user_attribs(zor_boolean uneval = false);
    const char* get_user_attrib(const char* name) const;
    Zor_object* find_user_attrib_by_name(const char* name) const;
    void traverse_user_attribs(void (*function)(const Dbm_attrib_entry& entry, void* data),
                               void* data) const;
    Zor_attribute_manager* attribute_manager() const;
    zor_boolean set_son_attrib(Zor_object* father, zor_boolean create);
    void set_tooltip(const char* text);
    // A new copy of the tooltip the caller frees, or none.
    char* get_tooltip(zor_boolean with_default) const;
    char* get_tooltip_text(zor_boolean describe) const { return get_tooltip(describe); }

    // ---- identity, baskets ----------------------------------------------------
    void set_basket(Zor_basket_rec* basket);
    zor_boolean change_id(int16_t semantic_nr, uint16_t count, Zor_object* const* objects);
    void set_unique_number(uint32_t unique_nr);
    // Takes the object out of its basket's tables; false (reported) when it
    // has no basket.
    zor_boolean remove_from_basket();
    // Tells the creator, which finds its effects by id.
    void set_id(Zor_id* id);
    void set_is_created_by(Zor_action* action)
    {
        dbm_note_graph_change(this, get_is_created_by());
        put_creator(action);
        dbm_note_graph_change(action);
    }
    void clear_is_created_by()
    {
        dbm_note_graph_change(this, get_is_created_by());
        put_creator(nullptr);
    }
    // Unlinks an effect from its creator's effects and removes its id; the
    // object is entered into its basket's tables again.
    void detach_effect(zor_boolean release_id);
    Zor_object* find_instance_master() const;
    // Copies the object (and, with family, what it depends on) into another
    // model under the same unique numbers; the copy, or none.
    Zor_object* copy_to_model(Zor_basket_rec* model, zor_boolean with_family);
    Zor_object* copy_into_basket(Zor_basket_rec* model, zor_boolean with_family)
    {
        return copy_to_model(model, with_family);
    }
    // A user object whose type is a user-defined object type.
    zor_boolean is_udot_instance() const;
    // On a layer whose contents are to come from an external model file.
    void resolve_external_layer();

    // ---- redefinition, deletion (o_object_redefine.cpp) ------------------------
    zor_boolean redefine(Zor_object* other, int free_mode);
    zor_boolean redefine_effect(Zor_object* other);
    zor_boolean redefine_absolute(Zor_object* other, int free_mode);
    void make_effect_absolute();
    // The dialog manager's names of the two effect operations.
    void make_free() { make_effect_absolute(); }
    zor_boolean check_redefine(Zor_object* other) { return redefine_effect(other); }

    // ---- layers (o_object_layers.cpp; copy_user_attribs: s_other_names.cpp) ---
    // On a model's top object: the layer remembered as the model's active one
    // while it is still an unlocked layer of the model, else the model's own
    // record (a stale layer is forgotten).
    Zor_basket_rec* get_remembered_active_layer();
    Zor_basket_rec* get_layer_to_activate() { return get_remembered_active_layer(); }
    // Moves the object and the objects that must follow it (the result of
    // the action that made each, and that action's inputs in its own basket)
    // into another basket of the model. With a group the family is left in it for
    // the caller to refresh; without one the moved layers and their parents
    // are refreshed here. False when a member comes from a user-defined
    // object type (nothing moves) or no basket is given.
    zor_boolean move_to_layer(Zor_basket_rec* target, zor_boolean journal, Zor_group_rec* group);
    // Takes the object and its family out of the evaluation, as before a
    // manipulation: the manipulating actions met on the way keep their state
    // and their victims are not walked. The marker is the caller's (a fresh
    // one for dbm_invalid_marker).
    void special_uneval_family_no_manip(int marker);
    // Copies every user attribute of the source to the target; a referenced
    // object of another model than `model` is replaced by its counterpart in
    // `model` when it has one there.
    static void copy_user_attribs(Zor_object* source, Zor_object* target, Zor_basket_rec* model);
    // An external layer becomes part of its model: for one without file the
    // basic module's layer action runs first, a writable one saves its file;
    // then it is no longer external, is read only and changed, and has
    // neither file name nor location entry. Any other object is left alone.
    void make_layer_internal();

    // ---- family traversal (s_traverse.cpp) ------------------------------------
    void traverse_family(zor_boolean recursive, zor_boolean skip_users, zor_boolean hidden,
                         dbm_object_visit_fn function, void* data);
    void traverse_family_with_marker(zor_boolean recursive, zor_boolean skip_users,
                                     zor_boolean hidden, dbm_object_visit_fn function, int marker,
                                     void* data);
    void traverse_ancestors(dbm_object_visit_fn function, zor_boolean recursive,
                            zor_boolean skip_manipulators, void* data);
    zor_boolean has_live_family();

    // ---- journal (s_journal_objects.cpp) -------------------------------------
    void protocol_reference();
    void protocol_create();
    void protocol_redefine(Zor_object* other);
    void protocol_redefine_effect(Zor_object* other);
    void protocol_delete();
    void protocol_undo_delete();
    void protocol_set_attrib_expr(const char* name, Zor_object* referenced, const char* expression);
    void protocol_delete_attrib(const char* name);
    void protocol_move_to_layer(Zor_object* layer);

    // Objects are sized records of the object system's pools; the size of
    // the dynamic type comes back through the virtual destructor.
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

private:
    // The flags whose change can change a picture: deletion, validity, the
    // end or loss of an evaluation (a value computed anew), hidden effects
    // and temporary objects.
    static constexpr uint32_t display_flags =
        flag_deleted | flag_valid | flag_evaluated | flag_hidden_effect | flag_temporary;

    zor_boolean is_of_base_type(const zor_node_rec* type) const;

    friend class Zor_basket_rec;
    template <class> friend struct Dbm_entry_order;
    template <class> friend class Dbm_number_index;
    friend class Zor_object_par;
    friend class Zor_action;
    friend struct Dbm_table_access;
    friend void dbm_free_object(Zor_object*, int);

    // What an object without side record answers as its manipulators.
    static const std::vector<Zor_object_par*> no_manipulators;

    // The next pending action, the flags and the basket are what a marking
    // of many objects reads and writes of each (see
    // dbm_uneval_kept_objects): one 16-byte group first, which an 8-aligned
    // record holds in one cache line at seven of its eight places in a
    // line, where the three words spread over 32 bytes took two lines for
    // three of them. An action's result is made right after the action,
    // whose flags the marking clears too and which come last in its record:
    // the two then often share a line as well.
    //
    // The next pending action's address in the low 48 bits and the slot of
    // the value kind (dbm/dbm_kind_slots.h) in the top 16. Not the id's
    // word: the id is a heap record that this word alone refers to, and a
    // leak check would no longer find it; the action is a pooled record.
    static constexpr int kind_shift = 48;
    static constexpr uintptr_t pending_address = (uintptr_t(1) << kind_shift) - 1;
    uintptr_t pending_word_ = 0;
    uint32_t flags_ = flag_first_eval | flag_first_draw;
    // Beside the flags, where an address would take a word of its own.
    Dbm_basket_ref basket_;
    // The creator's address in the low 48 bits (user addresses leave the
    // rest free) and the main type's node slot (dbm/dbm_node_slots.h) in
    // the top 16: one word where the type's address took one of its own.
    static constexpr int type_shift = 48;
    static constexpr uintptr_t creator_address = (uintptr_t(1) << type_shift) - 1;
    uintptr_t creator_word_;
    void put_creator(Zor_action* action)
    {
        creator_word_ = (creator_word_ & ~creator_address) | (reinterpret_cast<uintptr_t>(action) & creator_address);
    }
    void put_main_type(zor_node_rec* node)
    {
        creator_word_ = (creator_word_ & creator_address) | (uintptr_t(dbm_node_slot(node)) << type_shift);
    }
    // The side record; made on first use through links(), which moves a
    // property list held alone into it.
    Zor_object_links& links();
    const Zor_object_links* links_record() const
    {
        return (links_or_list_ & list_tag) != 0 ? nullptr : reinterpret_cast<Zor_object_links*>(links_or_list_);
    }
    Zor_object_links* links_record()
    {
        return (links_or_list_ & list_tag) != 0 ? nullptr : reinterpret_cast<Zor_object_links*>(links_or_list_);
    }

    Zor_id* id_ = nullptr;
    void put_id(Zor_id* id) { id_ = id; }
    uint32_t unique_nr_;
    uint32_t marker_ = 0;
    uint32_t graphic_state_ = 0;
    // Where the object stands in its basket's array of the order of entry
    // (no_order_place while it is in no basket's order).
    static constexpr uint32_t no_order_place = UINT32_MAX;
    uint32_t order_place_ = no_order_place;
    Zor_small_list<Zor_object_par, Zor_user_place> used_by_;
    // One word for what few objects have: none (0), the side record (owned),
    // or, for an object with a property list and no side record, the list's
    // head marked with list_tag. Most objects of a large model have neither;
    // of the rest most have only a list (a line's property list). Both
    // records are at least 8-aligned, so the low bit is free.
    static constexpr uintptr_t list_tag = 1;
    uintptr_t links_or_list_ = 0;
};

// Frees an object ("dbm_free_object : properties are still allocated, memory
// will be lost" when its property list is still there); free mode 1 also
// frees the manipulating actions.
void dbm_free_object(Zor_object* object, int free_mode);
// A new object with defaults; the temporary form is left out of the journal.
Zor_object* dbm_create_object(Zor_basket_rec* basket, zor_node_rec* node);
Zor_object* dbm_create_temporary_object(Zor_basket_rec* basket, zor_node_rec* node);
// The object with that number or id in the basket, else a new one made by
// the node's factory.
Zor_object* dbm_prepare_object(Zor_basket_rec* basket, zor_node_rec* node, uint32_t unique_nr,
                               Zor_id* id, zor_boolean retype, zor_boolean temporary);
const char* dbm_object_name(const Zor_object* object);
zor_boolean dbm_object_depends_on(Zor_object* candidate, Zor_object* object);
zor_boolean dbm_object_in_locked_layer(const Zor_object* object);
void dbm_free_object_actions(Zor_object* object, zor_boolean also_manipulators);


// Down-casts of model objects to the classes of the modules.
//
// Every execution of an action asks for the class of each of its inputs and
// of its result (a point, a line, a length), and a dynamic_cast searches the
// class hierarchy each time, comparing type names on the way. The answer
// depends on the object's dynamic type alone, so each cast target keeps the
// answers for the last few dynamic types it met:
//
//  - an entry is the address of one dynamic type's type_info with the answer
//    in its low bit (a type_info is at least 8-aligned): 1 when an object of
//    exactly that type is a T, 0 when it is not;
//  - the address of a type's type_info does not change while the program
//    runs, so an entry never goes stale; a type that is not in the entries
//    is cast by dynamic_cast and its answer replaces the oldest entry;
//  - an object of a type that passed is converted by static_cast, which for
//    a class derived without virtual inheritance from Zor_object is the
//    conversion dynamic_cast makes. A class that static_cast cannot reach is
//    always cast by dynamic_cast.
//
// The entries are single words read and written without order, so a cast on
// another thread (a save's writer) sees either the old or the new answer of
// a type, both right.

// The object's dynamic type, as the casts key it. Not written inside the
// template: GCC 12 takes typeid of such a non-dependent operand there as of
// its static type.
inline uintptr_t zor_dynamic_type_key(const Zor_object& object)
{
    return reinterpret_cast<uintptr_t>(&typeid(object));
}

// The entries of one cast target.
template <class T>
struct Zor_cast_memo {
    static constexpr unsigned entries = 4;
    static inline constinit std::atomic<uintptr_t> memo[entries]{};
    static inline constinit std::atomic<unsigned> oldest{0};
};

// A type not in the entries: cast by dynamic_cast, its answer kept. Out of
// line, so that the look-up of the entries stays small enough to be inlined
// where an execution casts its inputs.
template <class T>
[[gnu::noinline]] T* zor_cast_new_type(Zor_object* object, uintptr_t type)
{
    T* cast = dynamic_cast<T*>(object);
    using Memo = Zor_cast_memo<T>;
    const unsigned at = Memo::oldest.fetch_add(1, std::memory_order_relaxed) % Memo::entries;
    Memo::memo[at].store(type | (cast != nullptr ? 1 : 0), std::memory_order_relaxed);
    return cast;
}

template <class T>
[[gnu::always_inline]] inline T* zor_cast(Zor_object* object)
{
    if constexpr (!requires { static_cast<T*>(object); }) {
        return dynamic_cast<T*>(object);
    } else {
        if (object == nullptr)
            return nullptr;
        const uintptr_t type = zor_dynamic_type_key(*object);
        for (const std::atomic<uintptr_t>& entry : Zor_cast_memo<T>::memo) {
            const uintptr_t e = entry.load(std::memory_order_relaxed);
            if ((e & ~uintptr_t{1}) == type)
                return (e & 1) != 0 ? static_cast<T*>(object) : nullptr;
        }
        return zor_cast_new_type<T>(object, type);
    }
}

template <class T>
const T* zor_cast(const Zor_object* object)
{
    return zor_cast<T>(const_cast<Zor_object*>(object));
}

// Checked down-cast for module code: none unless the object is of the type.
template <class T>
T* zor_object_cast(Zor_object* object, const zor_node_rec* type)
{
    if (object == nullptr || !object->is_of_type(type))
        return nullptr;
    return zor_cast<T>(object);
}
