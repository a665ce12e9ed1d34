#pragma once

// What the construction actions of the module share: the result's record
// taken with a key and closed when EXECUTE ends (without a journal line),
// the point parameters, the drawable check of the repair mode and the
// messages of the module.

#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_application.h"

#include "dbm/dbm_lean_slot.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par_records.h"
#include "runtime/fut.h"

#include <tuple>

// A parameter node of the module named with its generated class (the class
// D2con_<name> of the node n_d2con_<name>), for the reads in one pass that
// then need not ask the parameter for its node: the name is written once,
// so a node cannot be paired with another node's class.
#define D2CON_PAR(name) (Zor_typed_node<D2con_##name>{&n_d2con_##name})

// The result's record of an action while EXECUTE runs, opened and closed
// as an access and an update that is no edit do it (no journal line, no
// key between them), the result cast by the module's own class first.
template <class Object>
class D2con_result {
public:
    using record_type = typename Object::record_type;

    explicit D2con_result(Zor_action* action) : D2con_result(d2con_object_cast<Object>(action->select_result())) {}
    // The result already cast (none: no record).
    explicit D2con_result(Object* object) : object_(object)
    {
        if (object_ != nullptr)
            record_ = object_->open_unrecorded();
    }
    // A result known to be there.
    explicit D2con_result(Object& object) : object_(&object), record_(object.open_unrecorded()) {}
    ~D2con_result()
    {
        if (object_ != nullptr)
            object_->close_unrecorded();
    }
    D2con_result(const D2con_result&) = delete;
    D2con_result& operator=(const D2con_result&) = delete;

    record_type* get() const { return record_; }
    record_type* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }

private:
    Object* object_;
    record_type* record_ = nullptr;
};

// An execution by its common road (see dbm_lean_road) where `common` and
// the action has not failed and the repair mode is off: its Reads, those
// its replayed lean step's slot kept while they hold (`offered`, taken at
// the EXECUTE's start) or those `Reads::read(action)` finds, written by
// `Reads::write(ok)`, which answers whether the road was taken; by
// LookedUp(action, ok) otherwise.
template <class Reads, void (*LookedUp)(Zor_action*, zor_boolean&)>
struct D2con_road {
    // The slot's road out of line: three words in registers, called last.
    [[gnu::noinline]] static void read_slot(Zor_action* action, zor_boolean& ok, Dbm_lean_slot& slot)
    {
        dbm_lean_road_read<Reads>(
            slot, [action](Reads& r) __attribute__((always_inline)) { return r.read(action); },
            [&ok](const Reads& r) __attribute__((always_inline)) { return r.write(ok); },
            [action, &ok]() __attribute__((always_inline)) { LookedUp(action, ok); });
    }
    [[gnu::always_inline]] static void execute(Zor_action* action, zor_boolean& ok, Dbm_lean_taken offered,
                                               bool common)
    {
        if (!common || !ok || fut_repair_model)
            return LookedUp(action, ok);
        dbm_lean_road<Reads>(
            offered, [action](Reads& r) __attribute__((always_inline)) { return r.read(action); },
            [&ok](const Reads& r) __attribute__((always_inline)) { return r.write(ok); },
            [action, &ok]() __attribute__((always_inline)) { LookedUp(action, ok); },
            [action, &ok](Dbm_lean_slot& slot) __attribute__((always_inline)) { read_slot(action, ok, slot); });
    }
};

// The action's result when it is of exactly the class with a record (the
// common road writes it in place); none otherwise.
template <class Object>
[[gnu::always_inline]] inline Object* d2con_exact_result(Zor_action* action)
{
    Object* result = zor_exact<Object>(action->select_result());
    return result != nullptr && result->record() != nullptr ? result : nullptr;
}

// The record of a drawable's world: a world object's own record read
// directly, any other object's through its value.
inline const world_2d_rec* d2con_world_of(Zor_object* world)
{
    if (D2con_world* w = d2con_object_cast<D2con_world>(world); w != nullptr && w->record() != nullptr)
        return w->record();
    return d2con_world_record_of(world);
}

// A parameter of the wrong object type: message 40, and the action fails.
void d2con_report_wrong_type(zor_boolean& ok);
// The drawable check of the repair mode on each record given (none counts
// as refused); ok stays false once false.
void d2con_check_drawables(zor_boolean& ok, std::initializer_list<std::pair<g2d_drawable*, Zor_object*>> inputs);
void d2con_report(int number, const char* text, zor_boolean& ok);

// The record of an object parameter's object of the class, checked as a
// drawable in the repair mode; none, and the action failed, for another
// kind of object. After a failure the object is not looked at: an input
// read before a message need not be there after it.
template <class Object>
[[gnu::always_inline]] inline const typename Object::record_type* d2con_checked_record(Zor_object* object,
                                                                                      zor_boolean& ok)
{
    if (!ok)
        return nullptr;
    typename Object::record_type* record = zor_par_record_of<Object>(object);
    if (ok && record == nullptr)
        d2con_report_wrong_type(ok);
    if (fut_repair_model)
        d2con_check_drawables(ok, {{record, object}});
    return ok ? record : nullptr;
}
// The same for the object parameter of a node.
template <class Object>
[[gnu::always_inline]] inline const typename Object::record_type* d2con_drawable_par(Zor_action* action,
                                                                                    zor_node_rec* node,
                                                                                    zor_boolean& ok)
{
    return d2con_checked_record<Object>(action->select_obj_par(node), ok);
}
// The point of a parameter node, checked as a drawable in the repair mode;
// none, and the action failed, for another kind of object. Inline, as the
// rest: every execution asks for its inputs.
inline const D2con_point_rec* d2con_point_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    return d2con_drawable_par<D2con_point>(action, node, ok);
}
// The same for a line parameter.
inline const D2con_line_rec* d2con_line_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    return d2con_drawable_par<D2con_line>(action, node, ok);
}
// The same for an ellipse parameter.
inline const D2con_ellips_rec* d2con_ellips_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    return d2con_drawable_par<D2con_ellips>(action, node, ok);
}
// The same for a vector and a world parameter.
inline const D2con_copy_rec* d2con_vector_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    return d2con_drawable_par<D2con_vector>(action, node, ok);
}
inline const D2con_world_rec* d2con_world_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    return d2con_drawable_par<D2con_world>(action, node, ok);
}
// The action's result point at `at`, in the world of `world_of`. Inline:
// the call cost about what the write does.
inline void d2con_place_point(Zor_action* action, const g2d_drawable& world_of, const GDGVector& at)
{
    D2con_result<D2con_point> result{action};
    if (!result)
        return;
    result->copy_world(world_of);
    result->set_point(at);
}
// A world's view scale: below 0.00001 (a negative one too) message 28 and
// the action fails. Answers ok.
bool d2con_scale_allowed(double scale, zor_boolean& ok);
// The selector traversal of two booleans: the four combinations from the
// current one, silently, and the current one again afterwards.
void d2con_traverse_doubleboolean(Zor_value* value, void (*function)(Zor_value*, void*), void* data);

// The callback with a boolean selector's current value, then with the
// opposite one; the value as it was afterwards, and nothing reported on
// the way.
void d2con_traverse_both_values(Zor_value* value, void (*function)(Zor_value*, void*), void* data);
