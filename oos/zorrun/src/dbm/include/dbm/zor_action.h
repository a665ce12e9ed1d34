#pragma once

// Model actions: one construction step, an instance of an action node with
// one parameter per parameter node, an optional result object and a list of
// further products (effects, newest first).
//
// An action is open from construction until its first successful close
// (flag_first_exec); closing enters it into its basket. Afterwards it is
// executed again only when something invalidates it (flag_evaluated
// cleared); Zor_action::eval then runs it once. flag_under_evaluation is set
// for the duration of one evaluation and is the guard against cycles.

#include "dbm/dbm_action_links_slots.h"
#include "dbm/dbm_basket_slots.h"
#include "dbm/dbm_node_slots.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

class Dbm_effect_index;

// What few actions have: effects, the index that the first look-up among
// many of them makes, the count that says when their ids were last checked,
// and an id (programmed and effect actions). Made on the first need and
// kept until the action goes, so that the many plain actions of a large
// model keep four empty bytes for all of it (a slot, see
// dbm/dbm_action_links_slots.h).
struct Zor_action_links {
    Zor_action_links();
    ~Zor_action_links();
    std::vector<Zor_object*> effects;  // newest first
    std::unique_ptr<Dbm_effect_index> index;
    Zor_id* id = nullptr;  // not owned: dbm_free_action frees it
    // The count of id entries into the baskets' tables when the effects'
    // ids were last found without a twin (0: not yet); past 2^32 - 1
    // entries the check is always made again.
    uint32_t effect_ids_checked = 0;
};

class Zor_action {
public:
    Zor_action(Zor_basket_rec* basket, zor_node_rec* class_node, uint32_t unique_nr, Zor_id* id,
               zor_boolean create_result, zor_node_rec* node);
    Zor_action(const Zor_action&) = delete;
    Zor_action& operator=(const Zor_action&) = delete;
    virtual ~Zor_action();

    // Virtual operations in slot order; EXECUTE clears `ok` on failure.
    virtual void EXECUTE(zor_boolean& ok);
    virtual zor_boolean SUPPRESS_PROP(zor_node_rec* property_node, Zor_object* object);
    virtual void FILL_SUPPRESSED_PROPS_FOR_RESULT();
    virtual void CREATE_RELATION();
    virtual void REMOVE_RELATION();
    virtual void EVALUATE(zor_boolean& ok);
    virtual void UNEVALUATE();
    virtual void PRE_ACTION(const Dbm_reason* reason);
    virtual void POST_ACTION(const Dbm_reason* reason);
    virtual zor_boolean handle_node_event(zor_node_rec* node, void* data);
    virtual void protocol_create();
    virtual void protocol_edit(Zor_object* object);

    // ---- accessors -----------------------------------------------------------
    zor_node_rec* get_node() const { return dbm_node_of_slot(uint16_t(result_word_ >> node_shift)); }
    Zor_par* get_pars() const { return pars_; }
    // A new first parameter is a new chain: what was found along the old
    // one no longer holds. The same first parameter set again (a list
    // synced after its edits) changes nothing: each of its links moved the
    // graph as it changed.
    void set_pars(Zor_par* first)
    {
        if (first == pars_)
            return;
        pars_ = first;
        dbm_note_graph_change(this);
    }
    Zor_object* select_result() const { return reinterpret_cast<Zor_object*>(result_word_ & result_address); }
    void set_result(Zor_object* result)
    {
        dbm_note_graph_change(this, select_result());
        put_result(result);
        dbm_note_graph_change(result);
    }
    // Newest first; most actions have none, and keep no list for them.
    const std::vector<Zor_object*>& get_effects() const
    {
        const Zor_action_links* l = links_record();
        return l != nullptr ? l->effects : no_effects;
    }
    zor_boolean has_effects() const
    {
        const Zor_action_links* l = links_record();
        return l != nullptr && !l->effects.empty();
    }
    void add_effect(Zor_object* effect);
    zor_boolean remove_effect(Zor_object* effect);
    // The newest effect of an equal id that is not in its basket's id table;
    // by an index once the action has many effects.
    Zor_object* find_unentered_effect(const Zor_id& key);
    // One effect's id was replaced or changed in place.
    void effect_id_changed(Zor_object* effect);
    // Whether the effects' ids were found without a twin in the basket
    // since the last id entered a table; marked after such a check.
    bool effect_ids_checked() const;
    void mark_effect_ids_checked(uint64_t entries)
    {
        if (Zor_action_links* l = links_record())
            l->effect_ids_checked = static_cast<uint32_t>(entries);
    }
    Zor_basket_rec* get_basket() const { return basket_; }
    Zor_basket_rec* get_model() const;
    Zor_id* get_id() const
    {
        const Zor_action_links* l = links_record();
        return l != nullptr ? l->id : nullptr;
    }
    void set_id(Zor_id* id)
    {
        if (id != nullptr || links_slot_ != 0)
            links().id = id;
    }
    uint32_t get_unique_nr() const { return unique_nr_; }

    zor_boolean get_flag(uint32_t mask) const { return (flags_ & mask) == mask; }
    // Asks for the flags' line ahead of a store to them: they come last in
    // the record, which often starts in the line before.
    void ask_for_flags() const { __builtin_prefetch(&flags_, 1); }
    void set_flag(uint32_t mask, zor_boolean on)
    {
        const uint32_t before = flags_;
        flags_ = on ? flags_ | mask : flags_ & ~mask;
        // A family walk meets an open action as an error: its close is a
        // change of what a walk would do.
        if (((before ^ flags_) & (flag_first_exec | flag_in_basket)) != 0)
            dbm_note_graph_change(this);
        if (((before ^ flags_) & flag_evaluated) != 0)
            ++dbm_action_eval_flips;
    }
    uint32_t flags() const { return flags_; }
    // The end of a successful execution of an action whose evaluated flag
    // is clear: no longer under evaluation, then evaluated and valid, as
    // set_flag writes them in turn (neither a graph flag), in one write; the
    // flip counted.
    void end_unevaluated_execution()
    {
        flags_ = (flags_ & ~flag_under_evaluation) | flag_evaluated | flag_valid;
        ++dbm_action_eval_flips;
    }
    // Clears the evaluated flag, written only when it was set, and answers
    // whether it was: the flip is the caller's to count (a marking of many
    // objects counts its flips once). The flag is no graph flag.
    bool clear_evaluated_uncounted()
    {
        if ((flags_ & flag_evaluated) == 0)
            return false;
        flags_ &= ~flag_evaluated;
        return true;
    }
    zor_boolean first_exec_on() const { return get_flag(flag_first_exec); }
    zor_boolean valid_on() const { return get_flag(flag_valid); }
    zor_boolean evaluated_on() const { return get_flag(flag_evaluated); }
    zor_boolean inherited_on() const { return get_flag(flag_inherited); }
    zor_boolean is_programmed_number() const;
    zor_boolean is_manipulator() const { return dbm_node_has_attribute(get_node(), att_action_manipulator); }

    void set_marker(int marker);
    void clear_marker(int marker) { marker_ &= ~(1u << marker); }
    // Only for dbm_marker_restore: the element is in the marker's list already.
    void mark_again(int marker) { marker_ |= 1u << marker; }
    zor_boolean has_marker(int marker) const { return marker >= 0 && (marker_ >> marker) & 1u; }

    // ---- parameters ---------------------------------------------------------------
    void build_par_list();
    // Calls the function for every parameter, into sequences (and stars when
    // `into_stars`); stoppable.
    void traverse_pars(dbm_par_visit_fn function, void* data, zor_boolean into_sequences = true,
                       zor_boolean into_stars = false);
    void traverse_effects(dbm_object_visit_fn function, zor_boolean include_hidden, void* data);
    void traverse_victims(void (*function)(Zor_action*, Zor_object*, void*), void* data);
    // Every execution asks for each of its inputs by node. A parameter node
    // is a member of one list of the schema, so the parameter of a node of
    // the action's own list is the one of the top chain that stands at the
    // node's place (the chain is built in node order, and a replaced or
    // resolved parameter takes the place of the one it replaces): a search
    // would find no earlier match inside a compound. The place is learnt by
    // the search and kept in the node; a parameter found there answers only
    // when it is of the node, so a chain of another shape (an action of
    // another node using the same parameter node, a parameter not yet
    // resolved) is searched as before.
    Zor_par* find_par(const zor_node_rec* par_node) const
    {
        if (par_node != nullptr && par_node->par_place != zor_no_par_place) {
            Zor_par* p = pars_;
            for (unsigned place = par_node->par_place; p != nullptr && place != 0; --place)
                p = p->get_next();
            if (p != nullptr && p->get_node() == par_node)
                return p;
        }
        return search_par(par_node);
    }
    Zor_value* access_value_par(zor_node_rec* par_node, Zor_key& key, zor_boolean& found);
    void update_value_par(Zor_key& key);
    Zor_value* select_value_par(zor_node_rec* par_node, zor_boolean& found) const;
    zor_node_rec* select_enum_par(zor_node_rec* par_node) const;
    Zor_object* select_obj_par(zor_node_rec* par_node) const
    {
        Zor_par* par = find_par(par_node);
        return par != nullptr ? par->get_object() : nullptr;
    }
    // Copies the value into the parameter of the node; the caller keeps it.
    zor_boolean store_value_par(const Zor_value* value, zor_node_rec* par_node);
    zor_boolean store_object_par(Zor_object* object, zor_node_rec* par_node);
    zor_boolean store_enum_par(zor_node_rec* field, zor_node_rec* par_node);

    // ---- evaluation (a_action_eval.cpp) ----------------------------------------------
    zor_boolean eval(zor_boolean* locked, zor_boolean eval_inputs);
    zor_boolean close(zor_boolean force_append, zor_boolean eval_inputs);
    void uneval(zor_boolean with_family);
    // Marks the products of a manipulation stale: the victims' relations,
    // children and manipulators.
    void enter_manipulation();
    // Registers the parameters with their objects at the first close.
    void finish_pars();
    void release_pars();
    void print_flags() const;

    // ---- family traversal (s_traverse.cpp) ------------------------------------------
    void traverse_family(zor_boolean recursive, zor_boolean skip_users, zor_boolean victims,
                         zor_boolean skip_products, zor_boolean hidden, dbm_object_visit_fn function,
                         void* data);
    void traverse_family_with_marker(zor_boolean recursive, zor_boolean skip_users,
                                     zor_boolean victims, zor_boolean skip_products,
                                     zor_boolean hidden, dbm_object_visit_fn function, int marker,
                                     void* data);

    // ---- baskets ----------------------------------------------------------------------
    void append_to_basket(Zor_basket_rec* basket);
    void remove_from_basket();
    void set_basket(Zor_basket_rec* basket) { basket_ = basket; }
    void set_unique_number(uint32_t unique_nr);
    Zor_action* find_instance_master() const;

    // ---- effects (a_action_effects.cpp) ----------------------------------------------
    Zor_object* find_effect(zor_boolean clear_hidden, int16_t semantic_nr, int count, ...);
    Zor_object* find_effect_extended(zor_boolean clear_hidden, int16_t semantic_nr, int count, ...);
    Zor_object* find_or_create_effect(Zor_basket_rec* basket, zor_node_rec* object_node,
                                      int16_t semantic_nr, int count, ...);
    Zor_object* find_or_create_result(zor_node_rec* object_node, int16_t semantic_nr, int count, ...);
    Zor_object* create_effect(Zor_basket_rec* basket, zor_node_rec* object_node,
                              int16_t semantic_nr, int count, Zor_object* const* objects);
    // Array forms of the variable-argument look-ups.
    Zor_object* find_effect_v(zor_boolean clear_hidden, int16_t semantic_nr, int count,
                              Zor_object* const* objects);
    Zor_object* find_effect_extended_v(zor_boolean clear_hidden, int16_t semantic_nr, int count,
                                       Zor_object* const* objects);
    Zor_object* find_or_create_result_v(zor_node_rec* object_node, int16_t semantic_nr, int count,
                                        Zor_object* const* objects);

    // ---- journal (s_journal_actions.cpp) -----------------------------------------------
    void protocol_reference();
    void protocol_remove_action();
    void protocol_remove_manipulator();
    // The action's journal variable as text, only while the journal is on.
    const char* protocol_name();

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

private:
    friend struct Dbm_table_access;
    friend class Zor_basket_rec;
    template <class> friend struct Dbm_entry_order;
    template <class> friend class Dbm_number_index;
    friend void dbm_free_action(Zor_action*, zor_boolean, zor_boolean);

    // The parameter of a node by a search of the tree (see find_par).
    Zor_par* search_par(const zor_node_rec* par_node) const;
    void protocol_create_statement();
    void protocol_edit_statement(Zor_object* object);
    zor_boolean eval_inputs(zor_boolean& locked);

    // What an action without effects answers.
    static const std::vector<Zor_object*> no_effects;

    // The side record, made on the first need; slot 0 of the table holds
    // none, so an action without one reads it without a test.
    Zor_action_links* links_record() const { return dbm_action_links_table[links_slot_]; }
    Zor_action_links& links()
    {
        if (links_slot_ == 0)
            links_slot_ = dbm_enter_action_links(new Zor_action_links);
        return *links_record();
    }
    // Frees the side record (the action goes).
    void drop_links();

    Zor_par* pars_ = nullptr;
    // The result's address in the low 48 bits (user addresses leave the rest
    // free) and the node's slot (dbm/dbm_node_slots.h) in the top 16.
    static constexpr int node_shift = 48;
    static constexpr uintptr_t result_address = (uintptr_t(1) << node_shift) - 1;
    uintptr_t result_word_ = 0;
    void put_result(Zor_object* result)
    {
        result_word_ = (result_word_ & ~result_address) | (reinterpret_cast<uintptr_t>(result) & result_address);
    }
    void put_node(zor_node_rec* node)
    {
        result_word_ = (result_word_ & result_address) | (uintptr_t(dbm_node_slot(node)) << node_shift);
    }
    uint32_t unique_nr_;
    uint32_t marker_ = 0;
    // Where the action stands in its basket's array of the order of entry
    // (no_order_place while it is in no basket's order).
    static constexpr uint32_t no_order_place = UINT32_MAX;
    uint32_t order_place_ = no_order_place;
    // The basket and the side record by their slots (dbm/dbm_basket_slots.h,
    // dbm/dbm_action_links_slots.h): together one word, where their
    // addresses took two.
    Dbm_basket_ref basket_ = nullptr;
    uint32_t links_slot_ = 0;
    // Last: an action's result is made right after it, and a marking that
    // clears the action's evaluated flag writes the result's first words
    // too (see Zor_object's pending action): at the record's end the flags
    // share the result's line more often.
    uint32_t flags_ = flag_first_exec;
};

// The action with that number or id in the basket, else a new one made by
// the node's factory.
Zor_action* dbm_prepare_action(Zor_basket_rec* basket, zor_node_rec* node, uint32_t unique_nr,
                               zor_boolean create_result, Zor_id* id, zor_boolean temporary);
// While one stands, the next action of the node that is made comes
// without parameters: a model reader makes each one as it reads its record
// instead of a list of defaults read over. An action found, not made, keeps
// its own; the reader gives the one made its list before it leaves.
class Dbm_action_pars_by_reader {
public:
    explicit Dbm_action_pars_by_reader(const zor_node_rec* node);
    ~Dbm_action_pars_by_reader();
    Dbm_action_pars_by_reader(const Dbm_action_pars_by_reader&) = delete;
    Dbm_action_pars_by_reader& operator=(const Dbm_action_pars_by_reader&) = delete;
    // Whether an action was made without them.
    bool taken() const { return taken_; }

private:
    friend class Zor_action;
    const zor_node_rec* node_;
    bool taken_ = false;
    Dbm_action_pars_by_reader* outer_;
};
Zor_action* dbm_create_temporary_action(Zor_basket_rec* basket, zor_node_rec* node);
Zor_action* dbm_create_pseudo_interactive_action(Zor_basket_rec* basket, zor_node_rec* node);
// Frees an action: detaches its effects that carry ids (freeing them on
// request), detaches its result (freeing it on request), frees its
// parameters and the action.
void dbm_free_action(Zor_action* action, zor_boolean free_result, zor_boolean free_effects);
// For an action node's spec (quiet_class): the class T when it answers no
// node event, the handle_node_event it finds being Zor_action's own; none
// when T or a class between overrides it. The test sees the name, not the
// final overrider: an action class must not bring Zor_action's own back
// with a using-declaration over a base's override (it would be taken as
// quiet and miss its events).
template <class T>
const std::type_info* dbm_quiet_action_class()
{
    using Base_handler = zor_boolean (Zor_action::*)(zor_node_rec*, void*);
    if constexpr (std::is_same_v<decltype(&T::handle_node_event), Base_handler>)
        return &typeid(T);
    else
        return nullptr;
}
// False (and the conflicting object) when the object may not become a
// parameter of the action because the action's products are among its
// ancestors.
zor_boolean dbm_par_allowed_for_action(Zor_action* action, Zor_object* object,
                                       Zor_object** conflict);
Zor_id* dbm_make_effect_id(Zor_action* owner, int16_t semantic_nr, int count,
                           Zor_object* const* objects);
Zor_action* dbm_new_action(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node,
                           int16_t semantic_nr, int count, Zor_object* const* objects);
Zor_object* dbm_new_programmed_object(Zor_action* owner, Zor_basket_rec* basket,
                                      zor_node_rec* node, int16_t semantic_nr, int count,
                                      Zor_object* const* objects);
// The object of a node that the action identifies by the number (and the
// objects), made the first time; a node that is no object node is reported
// ("Cannot allocate an object with this descriptor!") and gives none.
Zor_object* dbm_new_object(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node,
                           int16_t semantic_nr, int count, Zor_object* const* objects);
// The parameter of a node found by visiting the action's parameters (inside
// sequences and stars too); none when absent.
Zor_par* dbm_find_par_by_visit(Zor_action* action, const zor_node_rec* node);
// The effect, programmed object or programmed action with that id (the
// caller keeps the id; a new element gets a copy), made when absent. An id
// that leads to an effect of another creator is the severe error "There is a
// horrible mixup of id-s of effects." and none.
Zor_object* dbm_prepare_effect(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node,
                               Zor_id* id);
Zor_object* dbm_prepare_programmed_object(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node,
                                          Zor_id* id);
Zor_action* dbm_prepare_programmed_action(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node,
                                          Zor_id* id);
// The effect action under an id: an action of `node` whose result is the
// owner's effect with that id (made of the node's result type when absent),
// hung on the effect as its pending action, or the one already hanging
// there. Without owner the effect must exist ("Unable to find effect of drop
// action"); a node without result is "Effect action without result not yet
// implemented !". The caller fills and may evaluate it; the owner's next
// successful evaluation closes and frees it.
Zor_action* dbm_find_effect_action(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node, Zor_id* id);

// Pending actions hung on objects (one an object): the effect actions above
// and the actions of the drop and draft machinery.
Zor_action* dbm_pending_action_of(const Zor_object* object);
// False (severe error) when another action hangs on the object already.
zor_boolean dbm_hang_pending_action(Zor_object* object, Zor_action* action);
// Closes the object's pending action with the journal switched off, takes it
// off the object, detaches its result and frees it.
void dbm_close_pending_action(Zor_object* object);
// Frees the object's pending action without closing it (the object goes or
// leaves its creator).
void dbm_drop_pending_action(Zor_object* object);
// Takes an action that hangs on its result off it and detaches the result
// (before the action itself is freed).
void dbm_unhang_pending_action(Zor_action* action);

// The action whose evaluation is running (saved and restored around nested
// evaluations).
Zor_action* dbm_current_action();
// True while the action is under its first close.
zor_boolean dbm_action_under_first_close(const Zor_action* action);
