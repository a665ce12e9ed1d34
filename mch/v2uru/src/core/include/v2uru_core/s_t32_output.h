#pragma once

// The writer of T32 files (v2uru_t32/t32.h): a selection of 2D construction
// objects in the frame of one world. The command "output_t32" runs it.
//
// The file holds a head, a view and then, in two passes over the
// selection (groups searched through), first the bodies: every area of a
// plane and every part of a contour as an outer or inner contour record
// (alternating with the nesting), followed by its elements chained end to
// end; then the construction elements: every line, circle, ellipse and
// spline as an outer contour of its own followed by its edge and segment,
// every point as a construction line and its segment. Everything is in the
// current format "0.42", number4 0 on every element.
//
// The file takes the target's place only when it was written whole; when
// it cannot be opened or finished the writer says so and its result is
// false.

#include "v2uru_t32/t32_file.h"

#include "d2con_values/s_world_2d_rec.h"

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <array>
#include <span>
#include <string>

class Basic_filename;
class D2con_cir_rec;
class D2con_ellips_rec;
class D2con_line_rec;
class D2con_point_rec;
class D2con_spline_rec;
class Zor_group_rec;
class Zor_object;
struct contourelement_rec;
struct contourpart_rec;
struct planepart_rec;
struct zor_node_list_rec;

// What the writer needs of the viewports. The batch default has no
// viewport window: the area is the unit square and the midline overshoot
// is the one of each element's own model.
class V2uru_t32_view_interface {
public:
    static constexpr const char* interface_name = "v2uru t32 view";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~V2uru_t32_view_interface() = default;
    // The visible area of the current viewport window (left, bottom, right,
    // top) in the world's internal coordinates; false without one.
    virtual bool visible_area(const world_2d_rec& /*world*/, std::array<double, 4>* /*area*/) { return false; }
    // The view shown in the current viewport window; none without one.
    virtual Zor_object* current_view() { return nullptr; }
};
V2uru_t32_view_interface& v2uru_t32_view();
// Null puts the default back; answers the one installed before.
V2uru_t32_view_interface* v2uru_install_t32_view(V2uru_t32_view_interface* view, const char* owner);

class V2uru_t32_output : public T32_File {
public:
    V2uru_t32_output();
    ~V2uru_t32_output();

    // Writes the file of the selection in the world's frame; `result` true
    // when the file reached its place whole.
    static void write_file(Zor_object* world, const Zor_group_rec* elements, const Basic_filename* file_name,
                           zor_boolean& result);

    void open(const char* path) { open_write(path); }
    // False when the file was open and could not be finished.
    bool finish();
    // False for an object that is no world with a record.
    bool set_world(Zor_object* world);
    void write_head();
    void write_view();
    // The two passes' callbacks, for each object visited.
    void output_body(Zor_object* object);
    void output_construction(Zor_object* object);

    // The object's id, "{%8.8x,%8.8x,%8.8x,%4.4x}".
    static std::string format_id(const Zor_object* object);
    // "Name: "..."   " for a named object, else empty.
    static std::string name_text(const Zor_object* object);
    // A point of an element's world in the file's frame.
    GDGVector to_output_xy(Zor_object* world, double x, double y) const;
    double length_to_output(Zor_object* world, double length) const;
    double angle_to_output(double angle) const { return angle - output_world_rec_.a; }
    // The two end points of an unbounded line inside the clipping square.
    std::array<GDGVector, 2> clip_endless_line(const GDGLine& line) const;
    const std::array<double, 4>& area() const { return area_; }

    static zor_node_list_rec* construction_types();
    static zor_node_list_rec* body_types();

private:
    void output_plane(Zor_object* plane, const std::string& id, const std::string& name);
    void output_plane_areas(const planepart_rec* first, const std::string& id, const std::string& name, bool outer);
    void output_contour_parts(Zor_object* contour, const std::string& id, const std::string& name);
    void output_contour(bool outer, const std::string& first_part, const std::string& name);
    void output_elements_of(const contourelement_rec* first);
    void output_point(Zor_object* object, const D2con_point_rec& point, const std::string& id);
    void output_line(Zor_object* object, const D2con_line_rec& line, const std::string& id);
    void output_circle(const D2con_cir_rec& circle, const std::string& id);
    void output_ellipse(const D2con_ellips_rec& ellipse, const std::string& id);
    void output_spline(const D2con_spline_rec& spline, const std::string& id);
    void output_segment(GDGVector start, GDGVector end);
    void connect_points(GDGVector* start, GDGVector* end);
    // The members of a group of the types, layers entered after they were
    // visited; nothing once the file's status turned false.
    void walk(const Zor_group_rec& group, zor_node_list_rec* types, bool bodies);

    Zor_object* output_world_ = nullptr;
    world_2d_rec output_world_rec_;
    std::array<double, 4> area_{0.0, 0.0, 1.0, 1.0};
    GDGLine border_top_;
    GDGLine border_bottom_;
    GDGLine border_left_;
    GDGLine border_right_;
    int contour_count_ = 0;
    int part_count_ = 0;
    bool in_contour_ = false;
    bool forward_ = true;
    bool first_in_contour_ = true;
    GDGVector previous_start_;
    GDGVector previous_end_;
};
