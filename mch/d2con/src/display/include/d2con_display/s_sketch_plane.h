#pragma once

// Which worlds a viewport shows, and the origin points a sketch measures
// from when no point of the model is at hand: the origin of the first
// world a viewport shows (with the 3D link, the plane a 3D viewport
// sketches in), and the origin of the viewport's own world.

#include "runtime/zor_interfaces.h"

class Zor_object;
class Zor_viewport_window;

// What a 3D module answers for a world in one of its viewports. No such
// module is delivered, so nothing installs it: a 3D viewport shows no
// world.
class D2con_3d_view_interface {
public:
    static constexpr const char* interface_name = "d2con 3d view";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~D2con_3d_view_interface() = default;
    virtual bool world_shown(Zor_object* /*world*/, Zor_viewport_window* /*viewport*/) { return false; }
};
// Null puts the base back; answers the one installed before.
D2con_3d_view_interface* d2con_install_3d_view(D2con_3d_view_interface* view, const char* owner);

// True while the 3D link is off. With it on: in a 2D viewport unless the
// object's world hides it; in any other viewport the 3D module's answer
// for the object's world (a world object answers for itself).
bool d2con_world_shown_in_viewport(Zor_object* object, Zor_viewport_window* viewport);

// With the 3D link on, the origin point of the first world of the active
// model that the viewport shows, made when the world has none, evaluated;
// none without the link or when the viewport shows no world.
Zor_object* sketch_plane_origin_point(Zor_viewport_window* viewport);

// The origin point of the viewport's world (its own world, else the first
// world it shows, else the model's first world), made when missing,
// evaluated; none when the model has no world.
Zor_object* d2con_viewport_origin_point(Zor_viewport_window* viewport);
