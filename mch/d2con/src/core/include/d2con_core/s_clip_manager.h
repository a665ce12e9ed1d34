#pragma once

// The state of a clip run: the masks, the pieces set aside, the flags that
// the display code consults. What lies inside a mask's outer contour and
// outside its holes is hidden; the rest stays visible.

#include "d2con_core/s_clip_mask_index.h"
#include "d2con_core/s_clip_areas.h"
#include "d2con_core/s_clip_list.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class D2con_cir_rec;
class D2con_ellips_rec;
class D2con_line_rec;
class D2con_plane_rec;
class D2con_spline_rec;
class D2con_world_rec;
class Zor_action;
class world_2d_rec;
class Zor_basket_rec;
class Zor_object;
struct GDGArc;
struct GDGElliptic;
struct GDGLine;

class clip_manager_D2con {
public:
    clip_manager_D2con() = default;
    clip_manager_D2con(const clip_manager_D2con&) = delete;
    clip_manager_D2con& operator=(const clip_manager_D2con&) = delete;
    ~clip_manager_D2con()
    {
        clear_lists();
        release_marker();
    }

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    Zor_action* get_action() const { return action; }
    void set_action(Zor_action* a) { action = a; }
    Zor_basket_rec* get_basket() const { return basket; }
    void set_basket(Zor_basket_rec* b) { basket = b; }
    Zor_object* get_z_value() const { return z_value; }
    void set_z_value(Zor_object* z) { z_value = z; }
    Zor_object* get_world() const { return world; }
    void set_world(Zor_object* w) { world = w; }
    void set_identity_transformation(Zor_object* t) { identity_transformation = t; }
    D2con_world_rec* get_source_world() const { return source_world; }
    bool get_source_world_set() const { return source_world_set != 0; }
    void set_source_world(D2con_world_rec* w)
    {
        source_world = w;
        source_world_set = 1;
    }
    // Forgets the source world.
    void reset()
    {
        source_world = nullptr;
        source_world_set = 0;
    }
    curve_part_rec* get_window_area() const { return window_area; }
    bool get_annotations_enabled() const { return annotations_enabled != 0; }
    void set_annotations_enabled() { annotations_enabled = 1; }
    void clear_annotations_enabled() { annotations_enabled = 0; }
    bool get_use_substitute_style() const { return use_substitute_style != 0; }
    void set_use_substitute_style(bool on) { use_substitute_style = on ? 1 : 0; }
    void set_radius_in_screen_units() { radius_in_screen_units = 1; }
    void clear_radius_in_screen_units() { radius_in_screen_units = 0; }
    // The run's database marker: objects that carry it were clipped already.
    void alloc_marker();
    void release_marker();

    bool is_active() const { return active != 0; }
    void set_active() { active = 1; }
    void clear_active() { active = 0; }
    bool get_mode() const { return is_model_clip != 0; }
    void set_mode(bool model_clip) { is_model_clip = model_clip ? 1 : 0; }
    // A model clip under way (active and in model-clip mode).
    bool in_model_clip() const { return active != 0 && is_model_clip != 0; }

    void add_temp_object(Zor_object* object) { temp_object_list.append(object, ISZor_object); }
    void add_hidden(void* payload, int32_t type) { hidden_list.append(payload, type); }
    // Every element's payload and type (and is_output) behind area_list
    // (open_area_list); the given list keeps its elements.
    void add_areas(clip_list& list) { add_to(area_list, list); }
    void add_open_areas(clip_list& list) { add_to(open_area_list, list); }
    void copy_results(clip_list& list);
    // Elements only, the payloads stay; then the window area.
    void clear_lists();
    // Elements and payloads.
    void discard_lists();

    // The area cut at every mask of area_list: the surviving areas, re-nested,
    // end up behind `output` (type 5). The area itself is consumed.
    void clip_area(curve_rec* area, clip_list& output);
    // The curve cut at every mask: its visible pieces behind `output`, the
    // hidden ones in hidden_list. The curve is taken over (library pools).
    void clip_line(GDGLine* line, clip_list& output) { clip_curve(line, ISGDGLine, output); }
    void clip_arc(GDGArc* arc, clip_list& output) { clip_curve(arc, ISGDGArc, output); }
    void clip_ellipse(GDGElliptic* ellipse, clip_list& output) { clip_curve(ellipse, ISGDGElliptic, output); }

    // The contour (its inner contours first, with `cut` inverted), then its siblings.
    void clip_against_area(curve_part_rec* contour, int cut, clip_list& output, clip_list& input);
    void clip_list_against_contour(curve_part_rec* contour, int cut, clip_list& output, clip_list& input);

    // Masks (pure masks, is_output 0). The window mask hides everything
    // outside the window rectangle p1 .. p2; it also becomes window_area.
    void add_window_area(const GDGVector& p1, const GDGVector& p2);
    void add_circle_area(const GDGVector& centre, double radius);
    // The quadrilateral q1 -> q2 -> q4 -> q3 -> q1; no mask when an edge
    // collapses to a point.
    void add_quad_area(const GDGVector& q1, const GDGVector& q2, const GDGVector& q3, const GDGVector& q4);

    // Into the manager's world (the conversions of a record's geometry from
    // its own world). Lengths scale with the views of both worlds.
    GDGVector to_target_point(const world_2d_rec& source, const GDGVector& point) const;
    double to_target_length(const world_2d_rec& source, double length) const;
    void convert_line(Zor_object* source_world, GDGLine& line) const;
    // Endless lines reach 300000 beyond their points, midlines the overshoot.
    void convert_line_rec(const D2con_line_rec& record, GDGLine& line) const;
    void convert_arc(const D2con_cir_rec& record, GDGArc& arc) const;
    void convert_elliptic(const D2con_ellips_rec& record, GDGElliptic& ellipse) const;
    // A plane's curve from its world into the manager's, when the two differ
    // in scale or in either one's reference points.
    void transform_plane_curve(Zor_object* source_world, GDGCurve& curve) const;
    // The hatch distance from the plane's own world into the manager's.
    void convert_plane(D2con_plane_rec& plane) const;

    // New value records of the visible pieces behind `output` (types 6, 7,
    // 8 and 10); with `copy` also in result_list, which then owns them (the
    // caller clears its list instead of discarding it).
    void clip_line_rec(const D2con_line_rec& record, clip_list& output, bool copy);
    void clip_spline_rec(const D2con_spline_rec& record, clip_list& output, bool copy);
    void clip_cir_rec(const D2con_cir_rec& record, clip_list& output, bool copy);
    void clip_ellips_rec(const D2con_ellips_rec& record, clip_list& output, bool copy);
    // The plane's visible pieces as plane records; they mask what is drawn
    // later when the plane's fill hides what lies below it.
    void clip_plane(const D2con_plane_rec& plane, clip_list& output);

    Zor_action* action = nullptr;
    Zor_basket_rec* basket = nullptr;
    Zor_object* z_value = nullptr;
    Zor_object* world = nullptr;
    D2con_world_rec* source_world = nullptr;
    Zor_object* identity_transformation = nullptr;
    int8_t is_model_clip = 0;
    int8_t active = 0;
    int8_t annotations_enabled = 1;
    int8_t source_world_set = 0;
    int8_t use_substitute_style = 0;
    int8_t radius_in_screen_units = 1;
    curve_part_rec* window_area = nullptr;

    clip_list result_list;
    clip_list hidden_list;
    clip_list area_list;
    clip_list open_area_list;
    clip_list spare_list;
    clip_list temp_object_list;
    int32_t marker = -1;

private:
    // Where the masks of area_list lie; reset with the lists.
    d2con_clip_mask_index mask_index_;
    std::vector<uint32_t> candidates_;

    static void add_to(clip_list& target, clip_list& list);
    // A pure mask of one closed contour, made counterclockwise.
    void add_mask_contour(GDGCurve& contour);
    void clip_curve(void* curve, int32_t type, clip_list& output);
    // The new records behind `output` (and result_list with `copy`).
    void hand_over(clip_list& made, clip_list& output, bool copy);
    template <class Record, class Geometry>
    void clip_conic_rec(const Record& record, clip_list& output, bool copy);
    template <class Record>
    void clip_centre_cross(const Record& record, clip_list& output);
};

// The one manager of the program.
clip_manager_D2con& globals_d2con_get_clip_manager();
// The world record of a world object; a plain world (no offset, scale 1)
// without one.
const world_2d_rec& d2con_clip_world_of(Zor_object* world);

// The cuts of one list of areas (type 5) or curves (types 1 to 3) at one
// mask contour: `cut` 1 removes what lies inside it, 0 keeps only that.
void clip_plane_plane(clip_manager_D2con& manager, curve_part_rec* contour, int cut, clip_list& output,
                      clip_list& input, GDGCurveArray& holes);
// The box of a line, arc or elliptic arc (types 1 to 3); false for another type.
bool d2con_clip_curve_box(void* curve, int32_t type, boxing_rec* box);
void d2con_clip_lines(clip_manager_D2con& manager, curve_part_rec* contour, int cut, clip_list& output,
                      clip_list& input);
void d2con_clip_arcs(clip_manager_D2con& manager, curve_part_rec* contour, int cut, clip_list& output,
                     clip_list& input);
void d2con_clip_ellipses(clip_manager_D2con& manager, curve_part_rec* contour, int cut, clip_list& output,
                         clip_list& input);
