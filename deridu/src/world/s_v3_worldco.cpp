// Visible areas of the worlds and stored views.

#include "v3_world/v3_worldco.h"

#include "v3_base/v3_versions.h"
#include "v3_geo/g2d_errors.h"
#include "v3_world/v3_vector.h"

#include "runtime/mes_print.h"

#include <cmath>

namespace {

// Keeps the visible areas of worlds in step with the screen mapping and stores and selects
// numbered views. Selecting a view copies its origin and zoom into the mapping, resets the clip
// rectangle to the full graphic area, recomputes the worlds of the current model and its
// submodels, and only then redraws. Models, view lists and drawing are reached through a
// registered application object; without one, the functions that need it do nothing or return a
// default. The clip rectangle, the masks and the redraw switch are shared by the whole process.
const V3_source_version version("s_v3_worldco", __DATE__, __TIME__);

Worldco_application* application = nullptr;

// Indexed by view number. The bits do not simply follow the number: view 0 has 0x0080, while views
// 1 to 5 run down from 0x1000 to 0x0100.
constexpr std::uint16_t view_bits[worldco_view_count] = {0x0080, 0x1000, 0x0800, 0x0400, 0x0200, 0x0100};

bool valid_view(int n) { return n >= 0 && n < worldco_view_count; }

}  // namespace

bool worldco_view_list_write(Zor_mif_buffer_class& b, const worldco_view_list& views)
{
    const int start = b.get_used_size();
    b.put_int(views.header);
    for (const g2d_point& p : views.origin) {
        world_put_point(b, p);
    }
    for (double zoom : views.zoom) {
        b.put_double(zoom);
    }
    return b.get_used_size() - start == worldco_view_list_file_bytes;
}

bool worldco_view_list_read(Zor_mif_buffer_class& b, worldco_view_list* out)
{
    // Nothing is consumed and the output stays as it was unless the complete list is there.
    if (b.would_pass_end(worldco_view_list_file_bytes)) {
        return false;
    }
    worldco_view_list views;
    views.header = b.get_int();
    for (g2d_point& p : views.origin) {
        p = world_get_point(b);
    }
    for (double& zoom : views.zoom) {
        zoom = b.get_double();
    }
    *out = views;
    return true;
}

std::uint16_t worldco_view_bit(int n) { return valid_view(n) ? view_bits[n] : 0; }

void worldco_set_application(Worldco_application* a) { application = a; }

worldco_clip_rectangle& worldco_clip()
{
    static worldco_clip_rectangle clip;
    return clip;
}

std::uint16_t& worldco_active_mask()
{
    static std::uint16_t mask = 0;
    return mask;
}

std::uint16_t& worldco_mask_copy()
{
    static std::uint16_t mask = 0;
    return mask;
}

bool& worldco_deferred_redraw()
{
    static bool deferred = false;
    return deferred;
}

void worldco_visible_area(const world_record* state, world_box* area, g2d_point* centre, double* radius)
{
    // The current world stays switched after the return, so a caller that still needs the earlier
    // one must save and restore it. A null state means the base world.
    vector_set_state(state);
    const worldco_clip_rectangle& clip = worldco_clip();
    // Starts as a copy of the caller's box because its words are carried through to the result;
    // only the four coordinates are replaced.
    world_box device = *area;
    device.x1 = vector_screen_to_device_x(clip.x);
    device.x2 = vector_screen_to_device_x(clip.x + clip.width);
    device.y1 = vector_screen_to_device_y(clip.y);
    device.y2 = vector_screen_to_device_y(clip.y + clip.height);
    // The radius set below is half the diagonal. A clip of 200 by 100 pixels at zoom 1 in an
    // unscaled world at the origin gives centre (100, 50) and a radius of about 111.8.
    vector_device_box_to_world(device, area);
    *centre = g2d_make_point((area->x1 + area->x2) / 2, (area->y1 + area->y2) / 2);
    *radius = g2d_distance(*centre, g2d_make_point(area->x1, area->y1));
}

void worldco_update_world(v3_element* element)
{
    if (application == nullptr) {
        return;
    }
    world_record* world = application->world_value(element);
    if (world == nullptr) {
        return;
    }
    // The conversion uses the linked state, not the world itself, and the result is stored in both
    // so that they agree.
    worldco_visible_area(world->state_link, &world->visible_area, &world->visible_centre, &world->visible_radius);
    if (world->state_link != nullptr) {
        world->state_link->visible_area = world->visible_area;
        world->state_link->visible_centre = world->visible_centre;
        world->state_link->visible_radius = world->visible_radius;
    } else {
        mes_printf("world evadata.r == null");
    }
}

void worldco_update_worlds(v3_element* model)
{
    if (application == nullptr) {
        return;
    }
    // The model's own worlds come first, then the function calls itself for each submodel and so
    // walks the whole tree.
    application->for_each_world(model, worldco_update_world);
    application->for_each_submodel(model, worldco_update_worlds);
}

void worldco_update_all_worlds()
{
    if (application != nullptr) {
        worldco_update_worlds(application->current_model());
    }
}

void worldco_reset_visible_areas()
{
    // Takes the size from the graphic area, which must therefore be up to date before this call.
    worldco_clip() = {0, 0, vector_graphic_area().width, vector_graphic_area().height};
    worldco_update_all_worlds();
}

void worldco_store_view(int n, g2d_point p1, g2d_point p2, worldco_view_list* table, std::uint8_t* status)
{
    const double width = std::fabs(p1.x - p2.x);
    // A box without width would divide by zero below. The comparisons are phrased so that NaN
    // corners are turned away too.
    if (!valid_view(n) || !(width > G2D_EPS && std::fabs(p1.y - p2.y) > G2D_EPS)) {
        return;
    }
    // The zoom is checked first: a refused view keeps its origin too.
    const double zoom = vector_graphic_area().width / width;
    if (!(zoom > 0.0 && zoom <= worldco_max_zoom)) {
        g2d_error_message(worldco_view_error, status);
        return;
    }
    // Left edge from the first point and lower edge from the second, which fits corners in the
    // order vector_fit_box returns them.
    table->origin[n] = g2d_make_point(p1.x, p2.y);
    table->zoom[n] = zoom;
}

std::uint16_t worldco_select_view(int n, bool keep_mask, std::uint8_t* status)
{
    // A zero status on entry stops the selection, so an earlier failure leaves the current view in
    // place.
    if (*status == 0 || application == nullptr || !valid_view(n)) {
        return worldco_active_mask();
    }
    const worldco_view_list* views = application->view_list(false);
    if (views == nullptr) {
        g2d_error_message(worldco_view_error, status);
        return worldco_active_mask();
    }
    vector_screen_mapping& mapping = vector_mapping();
    mapping.origin_x = views->origin[n].x;
    mapping.origin_y = views->origin[n].y;
    mapping.zoom = views->zoom[n];
    // Must follow the mapping change, since the visible areas are computed from the mapping.
    worldco_reset_visible_areas();
    worldco_active_mask() = view_bits[n];
    application->clear_display_bits(view_bits[n]);
    if (!keep_mask) {
        worldco_mask_copy() = worldco_active_mask();
    }
    if (!worldco_deferred_redraw()) {
        application->clear_display_bits(view_bits[n]);
        application->redraw();
    }
    // With keep_mask the copy is renewed only after the redraw, so during the redraw it still
    // holds the previous mask; without it, the copy is already new by then.
    if (keep_mask) {
        worldco_mask_copy() = worldco_active_mask();
    }
    return worldco_active_mask();
}

int worldco_fit_view(v3_element* element, std::uint8_t* status)
{
    if (application == nullptr) {
        return 0;
    }
    const int type = application->element_type(element);
    if (type == worldco_view_list_type) {
        *status = G2D_OK;
        application->fit_all();
        return 0;
    }
    if (type != worldco_rectangle_type) {
        // An element of another type is handed back as its type number, while the handled cases
        // return 0.
        return type;
    }
    g2d_point p1;
    g2d_point p2;
    g2d_point q1;
    g2d_point q2;
    if (!application->rectangle_corners(element, &p1, &p2) || !vector_fit_box(p1, p2, &q1, &q2)) {
        return 0;
    }
    worldco_view_list* views = application->view_list(true);
    if (views == nullptr) {
        return 0;
    }
    // View 0 serves as the slot for the fitted rectangle, so its earlier contents are replaced.
    worldco_store_view(0, q1, q2, views, status);
    application->view_list_changed();
    worldco_select_view(0, true, status);
    return 0;
}

void worldco_pointer_position(int* x, int* y)
{
    int px = 0;
    int py = 0;
    if (application != nullptr) {
        application->pointer(&px, &py);
    }
    *x = px;
    *y = vector_graphic_area().height - py;
}
