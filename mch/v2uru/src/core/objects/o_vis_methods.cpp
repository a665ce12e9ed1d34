// The display methods of symbols and texts: each hands its call to the
// display side with the kind it shows (see v2uru_core/s_drawing.h).

#include "v2uru_core/o_symbol.h"
#include "v2uru_core/o_text.h"
#include "v2uru_core/s_drawing.h"

#include "dbm/zor_object.h"
#include "v2uru_core/v2uru_classes_vis.h"

// Passes the display work for symbols and texts on to one V2uru_drawing_interface, which is kept
// in a shared slot. A macro generates the same six methods for three classes from a kind, an
// object filter and a flag. Methods that receive an object ask the filter first and do nothing, or
// answer with a miss, when it refuses. The two pick methods have no single object to test, so they
// hand the flag over and leave the selection to the interface. Display calls reach an
// implementation only after v2uru_install_drawing has put it into the slot.
V2uru_drawing_interface& v2uru_drawing()
{
    return zor_interface_slot<V2uru_drawing_interface>().get();
}

// The slot is found by the interface type alone, so the implementation given here is the one
// v2uru_drawing() looks up. The slot's own answer is handed back to the caller.
V2uru_drawing_interface* v2uru_install_drawing(V2uru_drawing_interface* drawing, const char* owner)
{
    return zor_interface_slot<V2uru_drawing_interface>().install(drawing, owner);
}

// False has two meanings: the object is a symbol of another kind, or it is no symbol at all. Null
// belongs to the second case, since dynamic_cast of null gives null.
bool v2uru_symbol_is_name(const Zor_object* object)
{
    const auto* s = dynamic_cast<const V2uru_symbol*>(object);
    return s != nullptr && s->record()->kind == symbol_rec::kind_name;
}

namespace {
// A symbol the method "no_symbol_name" shows: evaluated and stable, and of
// another kind than name.
bool shown_without_names(Zor_object* object)
{
    // The null test must stay first because the next call goes through the pointer. An unevaluated
    // symbol is refused before its kind is looked at.
    return object != nullptr && object->is_evaluated_stable() && !v2uru_symbol_is_name(object);
}
}  // namespace

// A refused object gets the distance 1e300, so it loses against any realistic best distance, and
// it is never inside a rectangle. Both pick methods end in the same pick() call: a null second
// corner means a pick at one point, the address of a corner means a rectangle. The filter and
// without_names express the same choice for different calls, so they have to agree.
#define V2URU_VIS_METHOD(Class, kind, filter, without_names)                                                      \
    void Class::DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,                         \
                            Zor_viewport_window* viewport, void** data)                                           \
    {                                                                                                             \
        if (filter(object))                                                                                       \
            v2uru_drawing().draw(kind, object, highlight, erase, viewport, data);                                 \
    }                                                                                                             \
    void Class::HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport,            \
                                 void** data)                                                                     \
    {                                                                                                             \
        if (filter(object))                                                                                       \
            v2uru_drawing().highlight(kind, object, erase, viewport, data);                                       \
    }                                                                                                             \
    double Class::DISTANCE(Zor_object* object, const zor_pick_coord& at, double best, void** data)                \
    {                                                                                                             \
        return filter(object) ? v2uru_drawing().distance(kind, object, at, best, data) : 1e300;                   \
    }                                                                                                             \
    zor_boolean Class::IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,                           \
                                       const zor_pick_coord& second, void** data)                                 \
    {                                                                                                             \
        return filter(object) && v2uru_drawing().in_rectangle(kind, object, first, second, data);                 \
    }                                                                                                             \
    void Class::PICK_COMPLEX(const zor_pick_coord& at, Zor_group_rec* result, Zor_object* user, void** data)      \
    {                                                                                                             \
        v2uru_drawing().pick(kind, without_names, at, nullptr, result, user, data);                               \
    }                                                                                                             \
    void Class::PICK_COMPLEX_IN_RECTANGLE(const zor_pick_coord& first, const zor_pick_coord& second,              \
                                          Zor_group_rec* result, Zor_object* user, void** data)                   \
    {                                                                                                             \
        v2uru_drawing().pick(kind, without_names, first, &second, result, user, data);                            \
    }

namespace {
// Asks for nothing but an object, so name symbols and unevaluated objects pass too. What to do
// with those is left to the drawing interface.
bool any_object(Zor_object* object)
{
    return object != nullptr;
}
}  // namespace

// Only the second class pairs a restricting filter with true, so that picking leaves out the names
// that drawing leaves out. The lines need no semicolon, as each expansion ends with a function
// body.
V2URU_VIS_METHOD(V2uru_symbol_normal, V2uru_drawing_kind::symbol, any_object, false)
V2URU_VIS_METHOD(V2uru_symbol_no_symbol_name, V2uru_drawing_kind::symbol, shown_without_names, true)
V2URU_VIS_METHOD(V2uru_text_normal, V2uru_drawing_kind::text, any_object, false)
