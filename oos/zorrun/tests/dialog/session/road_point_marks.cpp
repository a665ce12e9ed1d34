/*
 * Draws a geometry point as a cross in a 2D viewport and answers picks on it. Registration makes
 * the point type drawable and gives it a method node that carries the one static marks object and
 * names the viewport type it serves. Drawing, distance and rectangle tests all take the point's
 * place from on_viewport, so what is picked agrees with what is drawn.
 */
#include "road_point_marks.h"

#include "geo_schema.h"
#include "schema_builder.h"

#include "basic_core/s_display.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes_print.h"
#include "runtime/zor_pick_coord.h"

#include <X11/Intrinsic.h>

#include <algorithm>
#include <cmath>

namespace {

// The point's place in the viewport's drawing area.
bool on_viewport(Zor_object* object, const Zor_viewport_window* viewport, double* vx, double* vy)
{
    // On false, vx and vy keep their old values, so callers must not use them.
    const Geo_point* point = geo_point(object);
    if (point == nullptr || viewport == nullptr)
        return false;
    // A shown solution's position is its evaluation's.
    object->eval();
    viewport->world_to_viewport(point->pos.x, point->pos.y, 0, vx, vy);
    return true;
}

class Point_marks : public Zor_vis_method {
public:
    void DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase, Zor_viewport_window* viewport,
                     void**) override
    {
        double vx = 0, vy = 0;
        if (!on_viewport(object, viewport, &vx, &vy))
            return;
        // Printed before the widget is checked, so the line does not depend on the cross being
        // drawn; an erase prints nothing. The point cannot be null here, since on_viewport
        // answered true.
        if (highlight && !erase) {
            const Geo_point* point = geo_point(object);
            mes_printf("highlight %g %g\n", point->pos.x, point->pos.y);
            mes_flush();
        }
        Widget area = viewport->get_drawing_widget();
        if (area == nullptr || !XtIsRealized(area) || viewport->get_gc() == nullptr)
            return;
        if (highlight)
            basic_display().select_highlight_colour(viewport, erase);
        // Rounded to whole pixels: vx = 10.6 gives x = 11 and a horizontal arm from 8 to 14.
        const int x = static_cast<int>(std::lround(vx)), y = static_cast<int>(std::lround(vy));
        Display* display = XtDisplay(area);
        XDrawLine(display, XtWindow(area), viewport->get_gc(), x - 3, y, x + 3, y);
        XDrawLine(display, XtWindow(area), viewport->get_gc(), x, y - 3, x, y + 3);
    }
    void HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport, void** data) override
    {
        // An erase also passes highlight as true, so that the colour is chosen for it too.
        DRAW_DIRECT(object, true, erase, viewport, data);
    }
    double DISTANCE(Zor_object* object, const zor_pick_coord& at, double, void**) override
    {
        auto* viewport = static_cast<Zor_viewport_window*>(at.pick_vpc.viewport);
        double vx = 0, vy = 0;
        // 1e308 stands for "not hit", being larger than a real distance.
        if (!on_viewport(object, viewport, &vx, &vy))
            return 1e308;
        const double d = std::hypot(vx - at.pick_vpc.x, vy - at.pick_vpc.y);
        // The limit is in pixels, the answer in world units. Offsets of 3 and 2 give about 3.6, a
        // hit; 3 and 3 give about 4.2, a miss.
        return d <= 4 ? viewport->viewport_to_world_length_x(d) : 1e308;
    }
    zor_boolean IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first, const zor_pick_coord& second,
                                void**) override
    {
        double vx = 0, vy = 0;
        if (!on_viewport(object, static_cast<Zor_viewport_window*>(first.pick_vpc.viewport), &vx, &vy))
            return false;
        // The corners may come in either order and the edges count as inside: x from 50 to 20
        // takes 20 to 50.
        return vx >= std::min(first.pick_vpc.x, second.pick_vpc.x) && vx <= std::max(first.pick_vpc.x, second.pick_vpc.x) &&
               vy >= std::min(first.pick_vpc.y, second.pick_vpc.y) && vy <= std::max(first.pick_vpc.y, second.pick_vpc.y);
    }
};

// The method node holds this object's address, so it has to live as long as the schema uses it.
Point_marks marks;
Schema_builder builder;

} // namespace

void road_point_marks_register()
{
    zor_node_rec* point = geo().o_point;
    dbm_node_set_attribute(point, att_object_drawable, true);
    zor_node_rec* method =
        builder.append(point, 3, builder.make(geo().geo, "point_cross", appl_visualisation_methods_of_object,
                                              att_vis_method_direct, nullptr,
                                              builder.spec<Zor_vis_method_node_spec>(static_cast<Zor_vis_method*>(&marks))));
    // Hangs on the method node, not on the point, and so ties the cross to this viewport type.
    builder.append(method, 1, builder.make(geo().geo, nullptr, appl_ref_viewporttypes_of_vis_method, 0,
                                           &n_basic_x_2d_viewport));
}
