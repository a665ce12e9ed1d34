#pragma once

// Baskets: the containers of a model's, a layer's or a user-defined object
// instance's objects and actions.
//
// A basket finds its elements by unique number through an index of their
// places in its order of entry (dbm_number_index.h), and by id record through
// two chained hash tables (objects, actions) whose links live in the id
// records. The id tables begin with one inline bucket and grow as they fill. Elements also keep
// the order in which they were entered, which traversals follow.
//
// A model basket (the user record of a model object) additionally holds the
// model's name cache and attribute manager; layers inside a model use their
// model's. The root basket holds the model objects.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_number_index.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Zor_name_manage_cache;
class Zor_attribute_manager;
struct zor_node_list_rec;

// One write of an object's graphic-state word, stamped with the display
// count it gave its model.
struct Zor_graphic_state_change {
    uint64_t stamp = 0;
    Zor_object* object = nullptr;
    uint32_t before = 0, after = 0;
};

// A basket's order of entry of its objects or of its actions: an array of
// the elements, oldest first, each element knowing its place. An element
// that leaves from inside leaves a hole, which walks pass over; the array
// is closed up when holes outnumber the elements, and when it is asked for
// as a whole. The last place is never a hole, nor the place at `head`.
//
// The array grows by realloc: a large one is a mapping of its own that
// grows in place, and the pages it has room for but does not use yet take
// no memory, so a basket filled by a file of unknown size keeps only what
// it uses.
//
// The order also finds its elements by number (`numbers`), through their
// places.
template <class T>
struct Dbm_entry_order {
    T** slots = nullptr;
    uint32_t size = 0;
    uint32_t capacity = 0;
    uint32_t head = 0;   // the first element's place
    uint32_t holes = 0;  // places left empty
    // The elements by number; made again when the order closes up.
    Dbm_number_index<T> numbers{*this};

    Dbm_entry_order() = default;
    Dbm_entry_order(const Dbm_entry_order&) = delete;
    Dbm_entry_order& operator=(const Dbm_entry_order&) = delete;
    ~Dbm_entry_order();

    T* first() const { return head < size ? slots[head] : nullptr; }
    T* last() const { return size == 0 ? nullptr : slots[size - 1]; }
    bool empty() const { return size == 0; }
    // The element after `element`; none after the last and for an element
    // that is not in this order.
    T* next(const T* element) const;
    void append(T* element);
    // False when the element is not in this order.
    bool remove(T* element);
    // Room for that many more elements.
    void reserve(uint32_t more);
    // The elements without holes.
    std::span<T* const> elements();
    void close_up();

private:
    void reallocate(uint32_t new_capacity);
};

// The objects by number (the order's index) and by id record (a chained
// hash table over the id records, which carry the links).
struct Dbm_object_table {
    Dbm_number_index<Zor_object>& numbers;
    Zor_object** id_buckets = &inline_id;
    Zor_object* inline_id = nullptr;
    uint32_t id_size = 1;
    uint32_t count = 0;
    uint32_t id_count = 0;
    explicit Dbm_object_table(Dbm_entry_order<Zor_object>& order) : numbers(order.numbers) {}
    Dbm_object_table(const Dbm_object_table&) = delete;
    Dbm_object_table& operator=(const Dbm_object_table&) = delete;
    ~Dbm_object_table();

    void insert(Zor_object* object);
    void insert_by_number(Zor_object* object);
    void insert_by_id(Zor_object* object);
    zor_boolean remove(Zor_object* object);
    Zor_object* find(uint32_t unique_nr) const;
    Zor_object* find(const Zor_id* id) const;
    // Grows the halves to at least these sizes (never shrinks).
    void resize(uint32_t number_size, uint32_t id_size);

    // Counts the changes that may alter what find(number) of any table
    // answers for a number it found before: a removal, an object entered
    // under a number already there (the newer one is found first), a
    // table destroyed. A reader that keeps answers checks it first.
    static inline uint64_t answer_changes = 0;
};

struct Dbm_action_table {
    Dbm_number_index<Zor_action>& numbers;
    Zor_action** id_buckets = &inline_id;
    Zor_action* inline_id = nullptr;
    uint32_t id_size = 1;
    uint32_t count = 0;
    uint32_t id_count = 0;
    explicit Dbm_action_table(Dbm_entry_order<Zor_action>& order) : numbers(order.numbers) {}
    Dbm_action_table(const Dbm_action_table&) = delete;
    Dbm_action_table& operator=(const Dbm_action_table&) = delete;
    ~Dbm_action_table();

    void insert(Zor_action* action);
    void insert_by_number(Zor_action* action);
    void insert_by_id(Zor_action* action);
    zor_boolean remove(Zor_action* action);
    Zor_action* find(uint32_t unique_nr) const;
    Zor_action* find(const Zor_id* id) const;
    void resize(uint32_t number_size, uint32_t id_size);
};

// With the debug-check switch on, inserting a duplicate number or id is
// reported (a severe error for actions).
extern zor_boolean dbm_table_debug_check;

// Moved by every change that can change which baskets lie in a model that
// an object of another model holds (dbm_in_owned_nested_model): a basket
// made or freed, a basket's owner or layer flag set, an object moved to
// another basket. While it keeps its value such an answer holds.
extern uint64_t dbm_nesting_serial;
inline void dbm_note_nesting_change()
{
    ++dbm_nesting_serial;
    ++dbm_step_words_serial;
}

// A basket's layer flag (Zor_basket_rec::pick_through): read and set as a
// boolean; its assignment, the only writer, moves dbm_nesting_serial.
class Dbm_layer_flag {
public:
    constexpr Dbm_layer_flag() = default;
    Dbm_layer_flag(const Dbm_layer_flag&) = delete;
    operator zor_boolean() const { return on_; }
    Dbm_layer_flag& operator=(zor_boolean on)
    {
        on_ = on;
        dbm_note_nesting_change();
        return *this;
    }
    Dbm_layer_flag& operator=(const Dbm_layer_flag& other) { return *this = other.on_; }

private:
    zor_boolean on_ = false;
};

class Zor_basket_rec {
public:
    explicit Zor_basket_rec(Zor_object* owner = nullptr);
    Zor_basket_rec(const Zor_basket_rec&) = delete;
    Zor_basket_rec& operator=(const Zor_basket_rec&) = delete;
    // Frees every object and action the basket holds.
    virtual ~Zor_basket_rec();

    // The top basket (the model record) this basket belongs to.
    Zor_basket_rec* get_model();
    // The object that holds the basket; none for the root basket and for
    // baskets not yet given to an object.
    Zor_object* get_owner() const { return owner_; }
    void set_owner(Zor_object* owner)
    {
        owner_ = owner;
        dbm_note_nesting_change();
    }
    uint32_t get_unique_nr() const { return unique_nr_; }
    // The slot by which objects name the basket (dbm/dbm_basket_slots.h).
    uint32_t slot() const { return slot_; }
    zor_boolean is_empty() const { return object_order_.empty() && action_order_.empty(); }

    // Looks in the process-wide table of a load in progress after the
    // basket's own tables (dbm_load_object_table).
    Zor_object* find_object_by_id(uint32_t unique_nr, zor_boolean full_search = false);
    // find_object_by_id(unique_nr, true) for a reader naming the objects
    // mostly in their order of entry: looked for first at `place` of the
    // order; `place` is then one past the answer's place when the answer
    // stands in this basket's order (left as it was otherwise).
    Zor_object* find_object_in_order(uint32_t unique_nr, uint32_t& place);
    Zor_action* find_action_by_id(uint32_t unique_nr);
    Zor_object* find_object_by_id_record(const Zor_id* id, zor_boolean full_search = false);
    Zor_action* find_action_by_id_record(const Zor_id* id);
    // Another object than `except` with an equal id in this basket.
    Zor_object* find_other_object_with_id(const Zor_id* id, const Zor_object* except);
    // For the root basket: the open model of that name.
    Zor_object* find_object_by_name(const char* name);
    Zor_object* find_object_by_name_of_type(const char* name, zor_node_rec* type);
    // The element of this basket that corresponds to one of the source
    // basket: same unique number, else same id, into nested user objects.
    Zor_object* find_counterpart(Zor_basket_rec* source, Zor_object* object);
    Zor_action* find_counterpart_action(Zor_basket_rec* source, Zor_action* action);

    // Calls the function for the objects of the type (all for none, or of the
    // types of the list), skipping deleted objects and hidden effects unless
    // asked; with `into_layers` / `into_user_objects` it visits the baskets of
    // nested layers / other user objects after its own objects; stoppable.
    void traverse_by_type(zor_node_rec* type, zor_node_list_rec* types, zor_boolean into_layers,
                          zor_boolean into_user_objects, zor_boolean include_deleted,
                          zor_boolean include_hidden, dbm_object_visit_fn function, void* data);
    void traverse_by_type(zor_node_rec* type, dbm_object_visit_fn function, void* data);
    void traverse_actions(dbm_action_visit_fn function, void* data, zor_boolean into_layers = false);

    // Table statistics and consistency checks, printed.
    void analyse_table_by_nr();
    void analyse_table_by_id();
    // Makes room in the number tables for as many elements as a file says
    // it holds, so that reading them never rehashes; the id tables grow as
    // ids come (most elements have none).
    void presize(uint32_t objects, uint32_t actions);
    // Makes room in the orders of entry for that many more elements: only
    // for counts a file states, since the room is kept.
    void reserve_order(uint32_t objects, uint32_t actions);
    // Replaces the contents by a copy of the source's made through the model
    // file writer and reader (dbm_copy_basket_by_file); false when the copy
    // could not be made.
    zor_boolean copy_from(Zor_basket_rec* source);

    // Entering and removing elements ("Invalid basket,cannot append!" when
    // there is no basket).
    void append(Zor_object* object);
    void remove(Zor_object* object);
    void append(Zor_action* action);
    void remove(Zor_action* action);
    uint32_t object_count() const { return objects_.count; }
    // How many of the objects entered hold a basket of their own (layers,
    // user-defined object instances): with none, no layer is inside.
    uint32_t nested_basket_count() const { return nested_baskets_; }
    // Those objects in the basket's order of entry, as a walk of the order
    // finds them, without the walk (the drawing order's layers are found
    // so); the view ends with the next change of the basket.
    std::span<Zor_object* const> nested_in_order();
    uint32_t action_count() const { return actions_.count; }
    const Dbm_object_table& object_table() const { return objects_; }
    const Dbm_action_table& action_table() const { return actions_; }
    Zor_object* first_object() const { return object_order_.first(); }
    // The object entered last (none in an empty basket).
    Zor_object* last_object() const { return object_order_.last(); }
    Zor_action* first_action() const { return action_order_.first(); }
    static Zor_object* next_object(const Zor_object* object);
    // The objects in their order of entry as one array, the same as
    // following first_object and next_object: a walk over it does not wait
    // for each object's memory before it knows the next one. Valid until
    // the next append or removal, so a walk that may change the basket
    // copies it first.
    std::span<Zor_object* const> objects_in_order();
    static Zor_action* next_action(const Zor_action* action);

    // How often what the viewports show of the model changed: a 64-bit
    // count the model record holds (layers count in their model's), bumped
    // by every creation, removal, evaluation, value update and graphic-state
    // change of its objects, plus the changes that concern every model (the
    // visibility of object types). A viewport that keeps what it drew builds
    // it again when the count moved.
    uint64_t display_changes();
    void note_display_change();
    // The same note held back in the model: taken (the count moved) by the
    // first reader of the model's counts or lists, and by its next change,
    // so that no reader sees a count from before a change it could have
    // seen. A run of evaluations in one model, in which each object's note
    // would overwrite the one before, then makes one.
    void hold_display_note()
    {
        if (Zor_basket_rec* model = display_note_model())
            model->hold_display_note_in_model();
    }
    // The model whose note hold_display_note holds, none while the basket
    // or the model closes. Its answer changes only with the nesting serial
    // (a basket's owner, its layer flag, an object moved, a basket freed):
    // a run of evaluations in one basket asks it once.
    Zor_basket_rec* display_note_model()
    {
        if (closing_)
            return nullptr;
        Zor_basket_rec* model = pick_through ? get_model() : this;
        return model->closing_ ? nullptr : model;
    }
    // hold_display_note of a basket whose display_note_model is this one.
    void hold_display_note_in_model() { note_held_ = true; }
    // A write of an object's graphic-state word alone: it moves
    // display_changes and is kept in the model's list of such writes, so
    // that what depends on the rest of the model only (a drawing order, an
    // index of boxes) can outlive it.
    void note_graphic_state_change(Zor_object* object, uint32_t before, uint32_t after);
    // The graphic-state writes made after the display count `since`, oldest
    // first; false when anything else changed since then (or more writes
    // came than the model keeps), so that the caller builds anew. The
    // objects named are in the model as long as the answer is true.
    bool graphic_state_changes_since(uint64_t since, std::span<const Zor_graphic_state_change>* changes);
    // The same for a reader that can do with less than each write: the
    // writes the list had no room for are summed up in `unlisted_bits`, the
    // bits of the graphic-state word that any of them changed (0 when every
    // write since `since` is listed; it may also hold bits of writes made
    // before `since`). The writes listed came after the unlisted ones.
    bool graphic_state_changes_since(uint64_t since, std::span<const Zor_graphic_state_change>* changes,
                                     uint32_t* unlisted_bits);
    // Whether nothing but graphic-state words were written after the
    // display count `since`, listed or not (more writes than the list
    // keeps): what depends on the objects' values alone (their boxes) holds.
    bool only_graphic_states_changed_since(uint64_t since);

    // The model record's caches (model baskets only; layers use their model's).
    Zor_name_manage_cache* name_cache();
    Zor_attribute_manager* attribute_manager();
    // Whether an object of the model holds a user attribute (the manager is
    // not made to answer).
    bool holds_user_attributes();

    // Basket flags. First byte: locked, hidden model, object only, extended;
    // second byte: outside references allowed, pick through (a layer),
    // external, read only.
    zor_boolean locked = false;
    zor_boolean hidden_model = false;
    zor_boolean object_only = false;
    zor_boolean extended = false;
    zor_boolean allow_outside_refs = false;
    Dbm_layer_flag pick_through;
    zor_boolean external = false;
    zor_boolean read_only = false;
    zor_boolean changed = false;
    // Model record flags.
    zor_boolean layer_included = false;
    zor_boolean definition_model = false;
    zor_boolean unloaded = false;
    zor_boolean no_evaluation = false;
    zor_boolean load_user_actions = false;
    // Set by the define commands while a model is being made into a user
    // definition: files read into it keep their stored numbers.
    zor_boolean under_definition = false;
    // A layer's members belong to its family (family traversals descend).
    zor_boolean members_in_family = false;
    uint32_t viewport_mask = 0;
    Zor_dynstring file_name;
    // A layer whose contents come from an external model file.
    zor_boolean external_pending = false;
    zor_boolean external_resolved = false;
    zor_boolean modified = false;
    Zor_dynstring pending_file;
    // The model file this basket was last read from or written to kept all
    // values (its objects need no evaluation to be complete).
    zor_boolean saved_evaluated = false;
    // A model record: the layer last made active in it (may be stale; see
    // Zor_object::get_remembered_active_layer).
    Zor_basket_rec* remembered_active_layer = nullptr;

private:
    friend class Zor_object;  // set_user_rec keeps nested_baskets_

    Zor_object* find_own_object(uint32_t unique_nr, zor_boolean full_search);
    // The object of that number in the baskets of this basket's layers.
    Zor_object* find_in_layers(uint32_t unique_nr);
    // Where find_object_by_id looks after the basket's own table: the
    // layers (on a full search), then the table of a load in progress.
    Zor_object* find_beyond_own_table(uint32_t unique_nr, zor_boolean full_search);
    void forget_nested(Zor_object* object);
    // An object of the basket took (holds) or gave up its own basket.
    void note_nested(Zor_object* object, bool holds);

    Zor_object* owner_;
    uint32_t unique_nr_;
    uint32_t slot_;  // see dbm/dbm_basket_slots.h
    // The orders first: the tables find by number through them.
    Dbm_entry_order<Zor_object> object_order_;
    Dbm_entry_order<Zor_action> action_order_;
    Dbm_object_table objects_{object_order_};
    Dbm_action_table actions_{action_order_};
    uint32_t nested_baskets_ = 0;
    // The objects entered that hold a basket of their own, in the order of
    // entry; while nested_kept_, they are exactly those of the order's walk
    // that hold one, in its order. An object entered with its basket goes
    // last, as it does in the order; one given its basket while it is in
    // the basket stands elsewhere in the order: the list is then made again
    // by a walk when next asked.
    std::vector<Zor_object*> nested_;
    bool nested_kept_ = true;
    std::unique_ptr<Zor_name_manage_cache> name_cache_;
    std::unique_ptr<Zor_attribute_manager> attribs_;
    // The counts and the list below are read only after take_held_note():
    // a replay may hold its display note back until the next reader.
    uint64_t display_changes_ = 0;
    // The count of the last change other than a graphic-state write, and
    // the writes since then.
    uint64_t other_changes_ = 0;
    // The count of the last change other than graphic-state writes, those
    // the list had no room for included.
    uint64_t value_changes_ = 0;
    std::vector<Zor_graphic_state_change> state_changes_;
    // The writes that did not fit into the list since the last other
    // change: the stamp of the newest, and the bits they changed.
    uint64_t unlisted_until_ = 0;
    uint32_t unlisted_bits_ = 0;
    bool closing_ = false;  // freeing its elements: nothing is shown of it any more
    bool note_held_ = false;  // a model's display note not yet taken (hold_display_note)
    // The model's note now: the counts moved, the list of writes emptied.
    void note_model_change();
    // A held note made before the model's counts or list are read or changed.
    void take_held_note()
    {
        if (note_held_)
            note_model_change();
    }
};

// A change that concerns what every model shows: every model's
// display_changes moves.
void dbm_note_display_change_everywhere();
// The next stamp of the clock the display changes take their counts from.
uint64_t dbm_next_display_stamp();

zor_boolean dbm_visible_in_viewport(const Zor_basket_rec* basket, int viewport_nr);

// The root basket (it holds the model objects) and the active basket (the
// active layer of the active model, where new elements go when no basket is
// given).
Zor_basket_rec* dbm_global_basket();
// The root basket once dbm_global_basket has made it, else none.
extern Zor_basket_rec* dbm_root_basket_record;
Zor_basket_rec* dbm_get_active_basket();
// Makes a basket active, notifies before and after, returns the previous.
Zor_basket_rec* dbm_set_active_basket(Zor_basket_rec* basket);
zor_boolean dbm_same_top_model(Zor_basket_rec* a, Zor_basket_rec* b);
// Records a layer as its model's remembered active layer (done whenever a
// layer is made the active one through the object system).
void dbm_remember_active_layer(Zor_basket_rec* layer);
Zor_basket_rec* dbm_basket_of_user(const Zor_object* object);
// Whether an object of the basket holds a basket that is not a layer's (a
// user object's or a model's): asked of the live baskets, not of the
// basket's objects.
bool dbm_basket_holds_user_baskets(const Zor_basket_rec* basket);
// Told after an object was entered into a basket (at the end of its order)
// and after one was taken out, in the order added; none by default. Adding
// a listener twice keeps one.
using dbm_object_entry_fn = void (*)(Zor_basket_rec* basket, Zor_object* object, bool entered);
void dbm_add_object_entry_listener(dbm_object_entry_fn listener);
void dbm_remove_object_entry_listener(dbm_object_entry_fn listener);
Zor_object* dbm_get_top_model_object(Zor_basket_rec* basket);
zor_boolean dbm_basket_contains_object(Zor_basket_rec* basket, const Zor_object* object,
                                       zor_boolean nested);
// Whether an object or action of a live basket has the unique number.
zor_boolean dbm_number_held(uint32_t number);
// True when a remembered basket has been freed since.
zor_boolean dbm_reference_is_dangling(const void* basket);
void dbm_analyse_models();
// Frees the root basket with every model (at the end of a run, and between
// tests).
void dbm_reset_global_basket();

