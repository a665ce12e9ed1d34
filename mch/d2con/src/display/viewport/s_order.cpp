#include "d2con_display/s_order.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_grid.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_menus.h"
#include "d2con_core/o_line.h"
#include "d23bs_core/o_length.h"

#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dialog/dia_show.h"
#include "frame/g_strategy.h"
#include "grs_screen/grs_screen.h"
#include "runtime/fut.h"
#include "runtime/mem.h"
#include "runtime/zor_stop.h"

#include <algorithm>
#include <map>

namespace {

// How far ahead of the objects added the lists' and the order's pages may be
// mapped, and how often that is told: the mapping keeps ahead of the
// filling and maps little that a drawing of few objects leaves unused.
constexpr std::size_t permit_ahead = 65536;
constexpr std::size_t permit_step = 4096;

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

// Lines are most of a drawing: one of the module's own type answers from
// its record what its event answers (its z level, and that it is no area).
bool plain_line(const Zor_object* o) { return o->get_main_type() == &n_d2con_line; }

// The length object that gives the object's level, none without one.
Zor_object* level_of(Zor_object* o)
{
    if (plain_line(o))
        return static_cast<D2con_line*>(o)->record()->z_object;
    Zor_object* z = nullptr;
    if (!o->handle_node_event(&n_d2con_d2, &z) || z == nullptr)
        return nullptr;
    return z;
}

bool is_area(Zor_object* o)
{
    if (plain_line(o))
        return false;
    return o->handle_node_event(&n_d2con_plane, nullptr) != 0;
}

double height_of(Zor_object* z)
{
    return static_cast<D23bs_length*>(z)->record()->get_value();  // a length, see level_for
}

}  // namespace

bool d2con_draw_stop_requested()
{
    return zor_stop().requested(frame_draw_stop_reason);
}

bool d2con_drawn_on_a_level(Zor_object* o)
{
    return o != nullptr && level_kind(o) && level_of(o) != nullptr;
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
    D2con_order_builder builder(descending);
    builder.reserve(objects.size());
    for (Zor_object* o : objects)
        builder.add(o);
    return builder.take();
}

// The kinds depend on the object's main type alone: each is found once a
// type instead of climbing the base classes for every object.
D2con_order_builder::Kinds D2con_order_builder::kinds_of(const Zor_object* o)
{
    return kinds_.get(o->get_main_type(), [o] { return Kinds{level_kind(o), coordinate_kind(o)}; });
}

D2con_order_builder::Level_of_length* D2con_order_builder::level_for(Zor_object* z)
{
    // Most elements of a drawing share their length: the last one answers
    // without its cast, evaluation and search.
    if (z == last_z_)
        return last_level_;
    last_z_ = z;
    last_level_ = nullptr;
    if (zor_cast<D23bs_length>(z) == nullptr || !z->eval())
        return nullptr;
    Level& level = levels_[height_of(z)];
    auto found = std::find_if(level.lengths.begin(), level.lengths.end(),
                              [z](const std::unique_ptr<Level_of_length>& l) { return l->length == z; });
    if (found == level.lengths.end()) {
        const bool first = levels_.size() == 1 && level.lengths.empty();
        level.lengths.push_back(std::make_unique<Level_of_length>());
        level.lengths.back()->in_room = first;
        level.lengths.back()->length = z;
        found = level.lengths.end() - 1;
    }
    last_level_ = found->get();
    return last_level_;
}

void D2con_order_builder::reserve(std::size_t n)
{
    room_ = {std::make_unique_for_overwrite<Zor_object*[]>(n), n, 0, 0};
    order_.reserve(n);
    // The lists and the order of a large model are megabytes of fresh
    // memory, the lists filled while the objects are read, the order once
    // from start to end after it: their pages are mapped on another core
    // meanwhile (the reading waits on each object's memory, the mapping on
    // the kernel's clearing of each page).
    // Only as far as the objects added so far could fill them (and some
    // way beyond), in case few of the objects are drawn.
    constexpr std::size_t aside_from = std::size_t(2) << 20;
    const std::size_t half = n / 2 * sizeof(Zor_object*);
    if (n * (sizeof(D2con_draw_item) + sizeof(Zor_object*)) >= aside_from) {
        pages_ = std::make_unique<mem_map_aside>(std::initializer_list<mem_map_aside::Block>{
            {room_.places.get(), half, false, sizeof(Zor_object*)},
            {room_.places.get() + n / 2, n * sizeof(Zor_object*) - half, true, sizeof(Zor_object*)},
            {order_.data(), n * sizeof(D2con_draw_item), false, sizeof(D2con_draw_item)}});
        pages_->permit(permit_ahead);
    }
}

void D2con_order_builder::add_low(Zor_object* o, std::vector<Zor_object*>& after)
{
    if (room_.low + room_.high < room_.size)
        room_.places[room_.low++] = o;
    else
        after.push_back(o);
}

void D2con_order_builder::add_high(Zor_object* o, std::vector<Zor_object*>& after)
{
    if (room_.low + room_.high < room_.size)
        room_.places[room_.size - ++room_.high] = o;
    else
        after.push_back(o);
}

void D2con_order_builder::add(Zor_object* o)
{
    if (++count_ % permit_step == 0 && pages_)
        pages_->permit(count_ + permit_ahead);
    const Kinds k = kinds_of(o);
    Zor_object* z = k.level ? level_of(o) : nullptr;
    Level_of_length* level = z != nullptr ? level_for(z) : nullptr;
    if (level == nullptr) {
        if (descending_ && k.coordinate)
            coordinates_.push_back(o);
        else
            add_high(o, descending_ ? rest_ : without_level_);
        return;
    }
    if (is_area(o))
        level->areas.push_back(o);
    else if (level->in_room)
        add_low(o, level->others);
    else
        level->others.push_back(o);
}

std::vector<D2con_draw_item> D2con_order_builder::take()
{
    const bool descending = descending_;
    // One level per height; on a level the length objects found later come
    // first, each with its areas before its other elements.
    // An order of a large model is megabytes, written once from start to
    // end: what the mapping aside did not reach yet is mapped here. Room
    // for far more objects than were added is not kept with the order.
    pages_.reset();
    std::vector<D2con_draw_item> order;
    if (order_.capacity() / 2 <= count_)
        order = std::move(order_);
    order.reserve(count_);
    mem_map_pages_now(order.data(), count_ * sizeof(D2con_draw_item));
    auto put = [&](const std::vector<Zor_object*>& objects) {
        for (Zor_object* o : objects)
            order.push_back({o, false});
    };
    auto put_others = [&](const Level_of_length& l) {
        if (l.in_room)
            for (std::size_t i = 0; i < room_.low; ++i)
                order.push_back({room_.places[i], false});
        put(l.others);
    };
    auto put_unlevelled = [&](const std::vector<Zor_object*>& after) {
        for (std::size_t i = 1; i <= room_.high; ++i)
            order.push_back({room_.places[room_.size - i], false});
        put(after);
    };
    auto put_level = [&](const Level& level, bool areas_first) {
        for (auto l = level.lengths.rbegin(); l != level.lengths.rend(); ++l) {
            if (areas_first) {
                put((*l)->areas);
                put_others(**l);
            } else {
                put_others(**l);
                put((*l)->areas);
            }
        }
    };
    if (!descending) {
        for (const auto& [height, level] : levels_)
            put_level(level, true);
        put_unlevelled(without_level_);
    } else {
        put(coordinates_);
        put_unlevelled(rest_);
        for (auto level = levels_.rbegin(); level != levels_.rend(); ++level)
            put_level(level->second, false);
    }
    *this = D2con_order_builder(descending);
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
