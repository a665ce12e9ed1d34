#pragma once

// Values, keys of value updates, events and the data-less bases of the
// generated objval, enumeration and visualisation-method classes.
//
// A value is owned by whoever made it (`dbm_new_value` hands it to the
// caller); parameters and objects own the values they hold. The operations of
// `Zor_value` are the slots every module's value classes fill; the defaults
// report the missing method.

#include "dbm/dbm_defs.h"

#include <cstddef>

class Kex_symbol_rec;
class Zor_fil_model_input_class;
class Zor_fil_model_output_class;

// A callback over object or action references held inside a value. It gets
// the place of the reference so that relinking can bend it.
using dbm_object_ref_fn = void (*)(Zor_object** reference, void* data);
using dbm_action_ref_fn = void (*)(Zor_action** reference, void* data);

class Zor_value {
public:
    Zor_value() = default;
    Zor_value(const Zor_value&) = delete;
    virtual ~Zor_value();

    // Virtual operations in slot order.
    virtual void COPY(const Zor_value* source, int flag);
    virtual zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason);
    virtual void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason);
    virtual zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input);
    virtual zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output);
    virtual void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok);
    virtual void FORM(void* form);
    virtual zor_boolean READ_WW(const void* press, const void* release);
    virtual void FIND_OBJECT(dbm_object_ref_fn function, void* data);
    virtual void FIND_ACTION(dbm_action_ref_fn function, void* data);
    virtual zor_boolean handle_node_event(zor_node_rec* node, void* data);
    virtual zor_node_rec* get_node() const;
    virtual bool operator==(const Zor_value& other) const;

    // The value as a script literal at the journal line's position, through
    // WRITE_TO_SYMBOL with the journal-writing switch set.
    static void protocol_value(Zor_value* value);

    // Values made with new are sized records of the object system's pools
    // (parameters and objects hold a great many small ones).
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    // Calls the function for each object the value refers to (resets the
    // traversal stop request first).
    void traverse_objects(dbm_object_visit_fn function, void* data);

    // Counts the values made whose class answers the make_consistent event
    // (each such class counts its own in its constructors): a load that
    // made none since it began, into an empty basket, has no value to make
    // consistent and leaves out the walk that would ask every one.
    static inline uint64_t consistency_values_made = 0;

protected:
    // Holds nothing: a record's own copy assignment (member by member, the
    // compiler's) may call it; no value is assigned through this base.
    Zor_value& operator=(const Zor_value&) = default;
};

// A new free value of a value node's class, owned by the caller; none (and
// "You're trying to allocate a value of unexisting type!") for a node of
// another kind.
Zor_value* dbm_new_value(zor_node_rec* value_node);
void dbm_delete_value(Zor_value* value);

// Set while a value writes itself as a journal literal.
extern zor_boolean dbm_writing_journal_value;

// A value read from a script's or a dialog's cell, for a parameter, an
// object value or an event: a cell that holds a number that is not finite
// (an infinity or NaN, also inside its lists) is refused with a message
// naming the value (unless `report` is off, for a second try of the same
// cell), before the value's own reading could take it.
zor_boolean dbm_read_value_from_symbol(Zor_value* value, Kex_symbol_rec* cell, const Dbm_reason* reason,
                                       zor_boolean report = true);

// The key of an open update of a value (a value parameter or an object
// value): the old value when the node asks for one, the node and the
// parameter whose value is being changed.
struct Zor_key {
    Zor_value* old_value = nullptr;
    zor_node_rec* node = nullptr;
    Zor_par* par = nullptr;

    Zor_key() = default;
    Zor_key(Zor_value* old, zor_node_rec* n, Zor_par* p) : old_value(old), node(n), par(p) {}
};

// The framework event: its node, the value it carries (owned).
class Zor_event {
public:
    explicit Zor_event(zor_node_rec* node);
    Zor_event(const Zor_event&) = delete;
    Zor_event& operator=(const Zor_event&) = delete;
    virtual ~Zor_event();

    virtual void EXECUTE();

    int32_t number() const;
    zor_node_rec* get_node() const { return node_; }
    Zor_value* get_value() const { return value_; }
    // Takes ownership of the value (the previous one is deleted).
    void set_value(Zor_value* value);
    // Gives the value up without deleting it (a handler that hands its data
    // back to the caller); the event then carries none.
    Zor_value* take_value()
    {
        Zor_value* value = value_;
        value_ = nullptr;
        return value;
    }

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

private:
    zor_node_rec* node_;
    Zor_value* value_ = nullptr;
};

// A new event of an event node ("You're trying to allocate a event of
// unexisting type!" and none for a node of another kind).
Zor_event* dbm_new_event(zor_node_rec* event_node);

// Bases of generated classes that have one instance per node. The defaults
// of their operations report the missing method.
class Zor_objval {
public:
    virtual ~Zor_objval();
    // A change of the object value's record: the signal, the record as it
    // was before the change (or none) and the object.
    virtual void STATE_CHANGE(int signal, Zor_value* old_value, Zor_object* object);
};
class Zor_enum {
public:
    virtual ~Zor_enum();
};
class Zor_enum_field {
public:
    virtual ~Zor_enum_field();
    virtual Zor_value* CONVERT(Zor_value* value);
};

class Zor_viewport_window;
struct zor_pick_coord;

// How the objects of a type appear in a viewport. The drawing data is the
// context cell of the graphical strategy's callers, passed on unchanged.
// Distances are in world units; 1e308 stands for "not there".
class Zor_vis_method {
public:
    virtual ~Zor_vis_method();
    virtual void DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,
                             Zor_viewport_window* viewport, void** data);
    virtual void HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport,
                                  void** data);
    virtual double DISTANCE(Zor_object* object, const zor_pick_coord& at, double best, void** data);
    virtual zor_boolean IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,
                                        const zor_pick_coord& second, void** data);
    // The types with att_object_pick_complex pick themselves: the objects
    // found go into the result group (within the content of `user` when
    // given).
    virtual void PICK_COMPLEX(const zor_pick_coord& at, Zor_group_rec* result, Zor_object* user, void** data);
    virtual void PICK_COMPLEX_IN_RECTANGLE(const zor_pick_coord& first, const zor_pick_coord& second,
                                           Zor_group_rec* result, Zor_object* user, void** data);
    virtual zor_boolean STORE_INDIRECT(Zor_object* object, Zor_viewport_window* viewport, void** data);
    virtual zor_boolean REMOVE_INDIRECT(Zor_object* object, Zor_viewport_window* viewport, void** data);
    virtual zor_boolean MODIFY_INDIRECT(Zor_object* object, Zor_viewport_window* viewport, void** data);
};

// Bases of the module classes of menus, action groups and popups, which have
// no instances: the schema nodes themselves are the menus.
class Zor_menu {
public:
    virtual ~Zor_menu();
};
class Zor_actiongroup {
public:
    virtual ~Zor_actiongroup();
};
class Zor_popup_menu {
public:
    virtual ~Zor_popup_menu();
};
class Zor_popup_element {
public:
    virtual ~Zor_popup_element();
};
