#include "d2con_display/s_order.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_grid.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_menus.h"
#include "d23bs_core/o_length.h"

#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dialog/dia_show.h"
#include "frame/g_strategy.h"
#include "grs_screen/grs_screen.h"
#include "runtime/fut.h"
#include "runtime/zor_stop.h"

#include <algorithm>
#include <list>
#include <map>

namespace {

bool level_kind(const Zor_object* o)
{
    for (const zor_node_rec* t : {&n_d2con_line, &n_d2con_circle, &n_d2con_ellips, &n_d2con_contour, &n_d2con_plane,
                                  &n_d2con_spline, &n_d2con_graphinst, &n_d2con_bitmap})
        if (o->is_of_type(t))
            return true;
    return false;
}

bool coordinate_kind(const Zor_object* o)
{
    return o->is_of_type(&n_d2con_world) || o->is_of_type(&n_d2con_variable);
}

// The kinds depend on the object's main type alone; a model holds few
// types, so each is classified once per ordering instead of climbing the
// base classes for every object.
class Type_kinds {
public:
    struct Kinds {
        bool level, coordinate;
    };
    Kinds of(const Zor_object* o)
    {
        const zor_node_rec* type = o->get_main_type();
        if (type == last_type_ && last_ != nullptr)
            return *last_;
        auto found = std::find_if(known_.begin(), known_.end(), [&](const auto& k) { return k.first == type; });
        if (found == known_.end())
            found = known_.insert(known_.end(), {type, {level_kind(o), coordinate_kind(o)}});
        last_type_ = type;
        last_ = &found->second;
        return found->second;
    }

private:
    std::list<std::pair<const zor_node_rec*, Kinds>> known_;  // stable addresses for last_
    const zor_node_rec* last_type_ = nullptr;
    const Kinds* last_ = nullptr;
};

// The length object that gives the object's level, none without one.
Zor_object* level_of(Zor_object* o)
{
    Zor_object* z = nullptr;
    if (!o->handle_node_event(&n_d2con_d2, &z) || zor_cast<D23bs_length>(z) == nullptr || !z->eval())
        return nullptr;
    return z;
}

bool is_area(Zor_object* o)
{
    return o->handle_node_event(&n_d2con_plane, nullptr) != 0;
}

double height_of(Zor_object* z)
{
    return static_cast<D23bs_length*>(z)->record()->get_value();  // a length, see level_of
}

}  // namespace

bool d2con_draw_stop_requested()
{
    return zor_stop().requested(frame_draw_stop_reason);
}

bool d2con_drawable_state_in(Zor_object* o, Zor_viewport_window* vp)
{
    if (o->get_flag(flag_temporary) || o->deleted_on())
        return false;
    const uint32_t state = o->graphic_state();
    if (fut_batch)
        return gra_is_visible(state, vp);
    return gra_is_present(state, vp) && gra_is_visible(state, vp) && gra_is_shown(state);
}

bool d2con_drawable_in(Zor_object* o, Zor_viewport_window* vp)
{
    return d2con_drawable_state_in(o, vp) && d2con_visible_in(o, vp);
}

bool d2con_visible_in(Zor_object* o, Zor_viewport_window* vp)
{
    if (!gra_is_visible(o->graphic_state(), vp))
        return false;
    const D2con_d2_viewport* d2 = d2con_as_d2_viewport(vp);
    const D2con_display_list* list = d2 != nullptr ? d2->made_display_list() : nullptr;
    return list == nullptr || !list->left_out_by_window(o);
}

bool d2con_order_candidate(Zor_object* o, Zor_viewport_window* vp)
{
    if (o->get_flag(flag_temporary) || o->deleted_on())
        return false;
    return d2con_order_state(o->graphic_state(), vp);
}

bool d2con_order_state(uint32_t state, Zor_viewport_window* vp)
{
    return fut_batch || (gra_is_present(state, vp) && gra_is_shown(state));
}

uint32_t d2con_order_state_bits(Zor_viewport_window* vp)
{
    if (fut_batch)
        return 0;
    uint32_t bits = c_drawn;
    gra_set_present(&bits, vp);
    return bits;
}

std::vector<D2con_draw_item> d2con_drawing_order(const std::vector<Zor_object*>& objects, bool descending)
{
    std::vector<D2con_draw_item> order = d2con_base_drawing_order(objects, descending);
    for (D2con_draw_item& item : order)
        item.highlighted = gra_is_marked(item.object->graphic_state());
    if (!descending)
        std::stable_partition(order.begin(), order.end(), [](const D2con_draw_item& i) { return !i.highlighted; });
    return order;
}

std::vector<D2con_draw_item> d2con_base_drawing_order(const std::vector<Zor_object*>& objects, bool descending)
{
    // One level per height; on a level the length objects found later come
    // first, each with its areas before its other elements.
    struct Level {
        std::vector<Zor_object*> lengths;  // in the order they were found
        std::map<Zor_object*, std::vector<Zor_object*>> areas, others;
    };
    std::map<double, Level> levels;
    std::vector<Zor_object*> coordinates, rest, without_level;
    Type_kinds kinds;
    for (Zor_object* o : objects) {
        const Type_kinds::Kinds k = kinds.of(o);
        Zor_object* z = k.level ? level_of(o) : nullptr;
        if (z == nullptr) {
            without_level.push_back(o);
            (k.coordinate ? coordinates : rest).push_back(o);
            continue;
        }
        Level& level = levels[height_of(z)];
        if (std::find(level.lengths.begin(), level.lengths.end(), z) == level.lengths.end())
            level.lengths.push_back(z);
        (is_area(o) ? level.areas : level.others)[z].push_back(o);
    }
    std::vector<D2con_draw_item> order;
    order.reserve(objects.size());
    auto put = [&](Zor_object* o) { order.push_back({o, false}); };
    auto put_level = [&](Level& level, bool areas_first) {
        for (auto z = level.lengths.rbegin(); z != level.lengths.rend(); ++z) {
            for (Zor_object* o : areas_first ? level.areas[*z] : level.others[*z])
                put(o);
            for (Zor_object* o : areas_first ? level.others[*z] : level.areas[*z])
                put(o);
        }
    };
    if (!descending) {
        for (auto& [height, level] : levels)
            put_level(level, true);
        for (Zor_object* o : without_level)
            put(o);
        return order;
    }
    for (Zor_object* o : coordinates)
        put(o);
    for (Zor_object* o : rest)
        put(o);
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        put_level(level->second, false);
    return order;
}

void d2con_redraw_viewports(Zor_viewport_window** viewports, int count)
{
    std::vector<Zor_viewport_window*> drawn;
    for (int i = 0; i < count; ++i) {
        D2con_d2_viewport* vp = d2con_as_d2_viewport(viewports[i]);
        if (vp == nullptr || !vp->is_init_graphic_ok() || !(fut_batch || vp->is_viewable()) ||
            std::find(drawn.begin(), drawn.end(), vp) != drawn.end())
            continue;
        Zor_object* user = vp->get_user();
        Zor_basket_rec* basket = user != nullptr ? user->get_user_rec() : nullptr;
        if (basket == nullptr) {
            drawn.push_back(vp);
            continue;
        }
        if (!vp->display_list().draw(vp, basket))
            return;
        if (grs_rec* driver = vp->output().driver)
            driver->flush_lines();
        dia_refresh_show_par(vp, false, &dbm_no_reason);
        d2con_draw_grid(vp, false);
        vp->Zor_viewport_window::draw_contents(0);
        d2con_viewport_redrawn(vp);
        drawn.push_back(vp);
    }
}
