#pragma once

// What the display methods of the module's symbols and texts need of the
// viewports. The methods live here as classes of their schema nodes; their
// work is done by the display side, which installs its implementation of
// this interface. The batch default has no viewport: nothing is drawn, no
// symbol or text is near a pick (1e300) and none lies inside a rectangle.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class Zor_group_rec;
class Zor_object;
class Zor_viewport_window;
struct zor_pick_coord;

// The display methods the display side serves: a symbol's "normal"
// (every kind) and a text's "normal". The method "no_symbol_name" of
// symbols asks for "normal" for every kind but name.
enum class V2uru_drawing_kind { symbol, text };

class V2uru_drawing_interface {
public:
    static constexpr const char* interface_name = "v2uru drawing";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~V2uru_drawing_interface() = default;

    virtual void draw(V2uru_drawing_kind, Zor_object*, zor_boolean /*highlight*/, zor_boolean /*erase*/,
                      Zor_viewport_window*, void** /*data*/)
    {
    }
    virtual void highlight(V2uru_drawing_kind, Zor_object*, zor_boolean /*erase*/, Zor_viewport_window*,
                           void** /*data*/)
    {
    }
    virtual double distance(V2uru_drawing_kind, Zor_object*, const zor_pick_coord&, double /*best*/, void**)
    {
        return 1e300;
    }
    virtual zor_boolean in_rectangle(V2uru_drawing_kind, Zor_object*, const zor_pick_coord&, const zor_pick_coord&,
                                     void**)
    {
        return false;
    }
    // The objects of the kind near the position (second null) or inside the
    // rectangle go into the result group; with `without_names` symbols of
    // kind name are left out.
    virtual void pick(V2uru_drawing_kind, bool /*without_names*/, const zor_pick_coord& /*first*/,
                      const zor_pick_coord* /*second*/, Zor_group_rec* /*result*/, Zor_object* /*container*/,
                      void** /*data*/)
    {
    }
};

V2uru_drawing_interface& v2uru_drawing();
// Installs the display side (null puts the batch default back); answers the
// one installed before.
V2uru_drawing_interface* v2uru_install_drawing(V2uru_drawing_interface* drawing, const char* owner);

// Whether the symbol object is of kind name (the method "no_symbol_name"
// shows no such symbol).
bool v2uru_symbol_is_name(const Zor_object* object);
