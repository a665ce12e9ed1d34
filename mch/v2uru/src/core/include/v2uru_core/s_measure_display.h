#pragma once

// What the dimension's display methods need of a viewport. The methods
// (visibility, the zero_none rule, pick distance, rectangle test) live
// here; the display side installs the viewport half: an annotation output
// of a 2D viewport, the marks of objects not drawn, the window point of a
// world point. The batch base has no viewport: nothing is drawn and
// nothing is picked.

#include "runtime/zor_interfaces.h"

#include "v2uru_core/s_avoid_mult_plotting.h"

#include "gdglib/gdg_vector.h"
#include "grs/grs.h"

#include <memory>

class V2uru_measure_rec;
class V2uru_output;
class Zor_group_rec;
class Zor_object;
class Zor_viewport_window;
struct zor_pick_coord;

class V2uru_measure_display {
public:
    static constexpr const char* interface_name = "v2uru measure display";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~V2uru_measure_display() = default;

    // The output of a 2D viewport for drawing that object (its pen chosen
    // by highlight and erase); none for any other window.
    virtual std::unique_ptr<V2uru_output> output_of(Zor_viewport_window*, Zor_object*, bool /*highlight*/,
                                                    bool /*erase*/, void** /*data*/)
    {
        return nullptr;
    }
    // The object is marked as not drawn in the window.
    virtual void not_drawn(Zor_viewport_window*, Zor_object*) {}
    // The object's drawing is done (a new object goes out now).
    virtual void drawn(Zor_viewport_window*, Zor_object*) {}
    // The dimensions of the viewport's model (or of the container) near
    // the pick or inside the rectangle (second not none) go into the group.
    virtual void pick(const zor_pick_coord& /*first*/, const zor_pick_coord* /*second*/, Zor_group_rec* /*result*/,
                      Zor_object* /*container*/)
    {
    }
};

V2uru_measure_display& v2uru_measure_display();
V2uru_measure_display* v2uru_install_measure_display(V2uru_measure_display* display, const char* owner);

// Whether a dimension shows: evaluated and stable, its drawable part
// checked, its world not hidden (unless `highlighting`).
bool v2uru_measure_shown(Zor_object* object, const V2uru_measure_rec& record, bool highlighting);
// The zero_none rule: the value as its text shows it (rounded to the
// control's digits) is not zero.
bool v2uru_measure_value_shows(const V2uru_measure_rec& record);
// The pick distance in view units of a view point (1e300: not pickable).
double v2uru_measure_pick_distance(Zor_object* object, const V2uru_measure_rec& record, double vx, double vy);
