#include "basic_core/s_display.h"

#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "pcl/pcl_hooks.h"
#include "runtime/zor_interfaces.h"

namespace {
constexpr int viewport_count = 10;
bool valid(int viewport)
{
    return viewport >= 0 && viewport < viewport_count;
}
uint32_t bit(int shift, int viewport)
{
    return 1u << (shift + viewport);
}
constexpr int present_shift = 2;
constexpr int visible_shift = 12;
constexpr int direct_shift = 22;
constexpr uint32_t shown_bit = 1u << 0;
constexpr uint32_t marked_bit = 1u << 1;
}  // namespace

Basic_display_interface& basic_display()
{
    return zor_interface_slot<Basic_display_interface>().get();
}

Basic_display_interface* basic_install_display(Basic_display_interface* display, const char* owner)
{
    return zor_interface_slot<Basic_display_interface>().install(display, owner);
}

zor_boolean basic_serves_viewport_type(const zor_node_rec* vptype)
{
    return vptype != nullptr &&
           (vptype->number == n_basic_x_2d_viewport.number || vptype->number == n_basic_x_3d_viewport.number);
}

zor_node_rec* basic_vis_method_node(const zor_node_rec* type, int viewport)
{
    const Zor_object_node_spec* spec = dbm_object_spec(type);
    return spec != nullptr && valid(viewport) ? static_cast<zor_node_rec*>(spec->vis_methods[viewport]) : nullptr;
}

Zor_vis_method* basic_vis_method(const zor_node_rec* type, int viewport)
{
    zor_node_rec* node = basic_vis_method_node(type, viewport);
    return node != nullptr && node->typ == appl_visualisation_methods_of_object
               ? static_cast<Zor_vis_method*>(dbm_node_instance(node))
               : nullptr;
}

Zor_viewport_window* basic_pick_viewport(const zor_pick_coord& at)
{
    return static_cast<Zor_viewport_window*>(at.pick_vpc.viewport);
}

void basic_draw_direct(Zor_object* object, zor_boolean highlight, zor_boolean erase, Zor_viewport_window* viewport,
                       void** data)
{
    if (object == nullptr || !basic_display().drawing_on())
        return;
    if (Zor_vis_method* method = basic_vis_method(object->get_main_type(), basic_display().viewport_number(viewport)))
        method->DRAW_DIRECT(object, highlight, erase, viewport, data);
}

void basic_highlight_direct(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport, void** data)
{
    if (object == nullptr || !basic_display().drawing_on())
        return;
    Zor_vis_method* method = basic_vis_method(object->get_main_type(), basic_display().viewport_number(viewport));
    if (method == nullptr)
        return;
    if (basic_display().monochrome(viewport))
        method->HIGHLIGHT_DIRECT(object, erase, viewport, data);
    else
        method->DRAW_DIRECT(object, true, erase, viewport, data);
}

double basic_distance(Zor_object* object, const zor_pick_coord& at, double best, void** data)
{
    Zor_vis_method* method =
        object != nullptr
            ? basic_vis_method(object->get_main_type(), basic_display().viewport_number(basic_pick_viewport(at)))
            : nullptr;
    return method != nullptr ? method->DISTANCE(object, at, best, data) : 1e308;
}

zor_boolean basic_is_in_rectangle(Zor_object* object, const zor_pick_coord& first, const zor_pick_coord& second,
                                  void** data)
{
    Zor_vis_method* method =
        object != nullptr
            ? basic_vis_method(object->get_main_type(), basic_display().viewport_number(basic_pick_viewport(first)))
            : nullptr;
    return method != nullptr && method->IS_IN_RECTANGLE(object, first, second, data);
}

zor_boolean basic_is_present(Zor_object* object, int viewport)
{
    return valid(viewport) && (object->graphic_state() & bit(present_shift, viewport)) != 0;
}

zor_boolean basic_is_visible(Zor_object* object, int viewport)
{
    return valid(viewport) && (object->graphic_state() & bit(visible_shift, viewport)) != 0;
}

zor_boolean basic_is_shown(Zor_object* object)
{
    return (object->graphic_state() & shown_bit) != 0;
}

zor_boolean basic_is_marked(Zor_object* object)
{
    return (object->graphic_state() & marked_bit) != 0;
}

void basic_set_present(Zor_object* object, int viewport, zor_boolean on)
{
    if (!valid(viewport))
        return;
    const uint32_t state = object->graphic_state();
    object->set_graphic_state(on ? state | bit(present_shift, viewport) : state & ~bit(present_shift, viewport));
}

void basic_set_visible(Zor_object* object, int viewport, zor_boolean on)
{
    if (!valid(viewport))
        return;
    const uint32_t state = object->graphic_state();
    object->set_graphic_state(on ? state | bit(visible_shift, viewport) : state & ~bit(visible_shift, viewport));
}

void basic_set_direct(Zor_object* object, int viewport)
{
    if (valid(viewport))
        object->set_graphic_state(object->graphic_state() | bit(direct_shift, viewport));
}

void basic_set_shown_not_marked(Zor_object* object)
{
    object->set_graphic_state((object->graphic_state() | shown_bit) & ~marked_bit);
}

zor_boolean basic_type_visible(const zor_node_rec* type, int viewport)
{
    const Zor_object_node_spec* spec = dbm_object_spec(type);
    return spec != nullptr && valid(viewport) && (spec->viewport_bits & (1u << viewport)) != 0;
}

zor_boolean basic_type_direct(const zor_node_rec* type, int viewport)
{
    const Zor_object_node_spec* spec = dbm_object_spec(type);
    return spec != nullptr && valid(viewport) && (spec->viewport_bits & (1u << (10 + viewport))) != 0;
}

void basic_set_visible_from_type(Zor_object* object, int viewport)
{
    if (basic_type_visible(object->get_main_type(), viewport))
        basic_set_visible(object, viewport, true);
}
