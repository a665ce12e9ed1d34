#include "d2con_display/s_display_list.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_annotation_pass.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_layer_contents.h"
#include "d2con_display/s_object_boxes.h"
#include "d2con_display/s_shown_place.h"
#include "d2con_core/s_clip_manager.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_drawable_state.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_vp_options_rec.h"
#include "d2con_values/s_hooks.h"
#include "d23bs_values/v_styletype_rec.h"

#include "basic_core/s_display.h"
#include "grs_screen/grs_screen.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

void* no_reason()
{
    return const_cast<Dbm_reason*>(&dbm_no_reason);
}

// Where the capture stood before an object, to take back what it kept
// when the object turns out to draw more than solid lines.
struct Capture_mark {
    std::size_t runs = 0, segments = 0, points = 0, arcs = 0, figures = 0, figure_points = 0;
    std::size_t kept() const { return segments + points + arcs + figures; }
};

Capture_mark mark_of(const std::vector<grs_line_run>& runs)
{
    if (runs.empty())
        return {};
    const grs_line_run& r = runs.back();
    return {runs.size(), r.segments.size(), r.points.size(), r.arcs.size(), r.figures.size(), r.figure_points.size()};
}

void take_back(std::vector<grs_line_run>& runs, const Capture_mark& m)
{
    runs.resize(m.runs);
    if (!runs.empty()) {
        runs.back().segments.resize(m.segments);
        runs.back().points.resize(m.points);
        runs.back().arcs.resize(m.arcs);
        runs.back().figures.resize(m.figures);
        runs.back().figure_points.resize(m.figure_points);
    }
}

std::size_t kept_in(const grs_line_run& run)
{
    return run.segments.size() + run.points.size() + run.arcs.size() + run.figures.size();
}

// How many segments, points, arcs and figures the runs gained since the
// mark.
std::size_t kept_since(const std::vector<grs_line_run>& runs, const Capture_mark& m)
{
    std::size_t n = 0;
    if (m.runs > 0 && m.runs <= runs.size())
        n += kept_in(runs[m.runs - 1]) - m.kept();
    for (std::size_t r = m.runs; r < runs.size(); ++r)
        n += kept_in(runs[r]);
    return n;
}

std::vector<Zor_object*> drawable_objects(Zor_basket_rec* basket, D2con_d2_viewport* vp)
{
    std::vector<Zor_object*> objects;
    for (Zor_basket_rec* content : d2con_shown_contents(basket, vp))
        for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (d2con_drawable_in(o, vp))
                objects.push_back(o);
    return objects;
}

// A line's level is read from its record, which lies apart from the
// object: asked for once the object's own words have arrived.
void prefetch_level_record(const Zor_object* o)
{
    if (o->get_main_type() == &n_d2con_line)
        __builtin_prefetch(static_cast<const D2con_line*>(o)->record());
}

// Calls `take` for each object of the basket's shown contents that has a
// place in the viewport's order, in model order.
template <class Take>
void for_each_candidate(Zor_basket_rec* basket, D2con_d2_viewport* vp, D2con_type_methods* methods, Take take)
{
    methods->clear();
    D2con_by_type<bool> drawn;
    // The layers the view hides give no candidates.
    // The objects lie apart in memory, cold on a first drawing: the next
    // ones are asked for while this one is read, far enough ahead that the
    // memory has many requests under way at once (32 objects ahead left it
    // waiting a sixth longer than 96 to 192).
    constexpr std::size_t ahead = 128;
    for (Zor_basket_rec* content : d2con_shown_contents(basket, vp)) {
        const std::span<Zor_object* const> objects = content->objects_in_order();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (i + ahead < objects.size()) {
                const char* next = reinterpret_cast<const char*>(objects[i + ahead]);
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
                __builtin_prefetch(next + 128);
            }
            if (i + ahead / 2 < objects.size())
                prefetch_level_record(objects[i + ahead / 2]);
            Zor_object* o = objects[i];
            const zor_node_rec* type = o->get_main_type();
            if (drawn.get(type, [&] { return d2con_type_method(type, vp, methods) != nullptr; }) &&
                d2con_order_candidate(o, vp))
                take(o);
        }
    }
}

std::vector<Zor_object*> candidate_objects(Zor_basket_rec* basket, D2con_d2_viewport* vp, D2con_type_methods* methods)
{
    std::vector<Zor_object*> objects;
    for_each_candidate(basket, vp, methods, [&](Zor_object* o) { objects.push_back(o); });
    return objects;
}

// The base order of the candidates, each object read once as it is found,
// and whether any of them is highlighted.
std::vector<D2con_draw_item> candidate_order(Zor_basket_rec* basket, D2con_d2_viewport* vp,
                                             D2con_type_methods* methods, bool descending, bool* any_marked)
{
    D2con_order_builder builder(descending);
    builder.reserve(basket->object_count());
    bool marked = false;
    for_each_candidate(basket, vp, methods, [&](Zor_object* o) {
        marked = marked || gra_is_marked(o->graphic_state());
        builder.add(o);
    });
    *any_marked = marked;
    return builder.take();
}

// What a line's pen is chosen by (besides the viewport's settings): its
// priority and the thickness and kind of its style and second style.
struct Line_pen {
    int priority = -1;
    double thickness = 0, second_thickness = 0;
    int32_t kind = 0, second_kind = 0;
    bool second = false;
    bool operator==(const Line_pen&) const = default;
};

Line_pen pen_of(const D2con_line_rec& line)
{
    Line_pen pen;
    pen.priority = line.constr_type == line_rec::not_limited ? 1 : 0;
    if (const D23bs_styletype_rec* style = line.get_style()) {
        pen.thickness = style->get_thickness();
        pen.kind = style->get_style_kind();
        if (const D23bs_styletype_rec* second = style->get_second_style()) {
            pen.second = true;
            pen.second_thickness = second->get_thickness();
            pen.second_kind = second->get_style_kind();
        }
    }
    return pen;
}

// An object whose drawing outside the window surely draws nothing and
// takes its visible mark off, as a drawing of a line or point of the
// module's own types does: such an object, left unasked, is marked so here.
// One in a hidden world and any other object is asked; so is a highlighted
// one (the kept order's marked places).
bool leaves_itself_out(Zor_object* o)
{
    const zor_node_rec* type = o->get_main_type();
    return (type == &n_d2con_line || type == &n_d2con_point) && !d2con_world_hidden(o);
}

// What the list notes of an object whose visible mark its drawing took
// off: whether the object was present in the viewport then. One taken out
// of the viewport since (as a view hiding it does) is not given the mark
// back, whether or not the write was seen.
uint8_t clip_note(uint32_t state, const Zor_viewport_window* vp)
{
    return gra_is_present(state, vp) ? 2 : 1;
}

}  // namespace

// An object of a type without a method draws nothing and has no place in
// an order.
Zor_vis_method* d2con_type_method(const zor_node_rec* type, D2con_d2_viewport* vp, D2con_type_methods* methods)
{
    auto found = std::find_if(methods->begin(), methods->end(), [&](const auto& m) { return m.first == type; });
    if (found != methods->end())
        return found->second;
    Zor_vis_method* method = basic_vis_method(type, basic_display().viewport_number(vp));
    methods->push_back({type, method});
    return method;
}

bool d2con_same_methods(const D2con_type_methods& methods, D2con_d2_viewport* vp)
{
    const int nr = basic_display().viewport_number(vp);
    return std::all_of(methods.begin(), methods.end(),
                       [&](const auto& m) { return basic_vis_method(m.first, nr) == m.second; });
}

D2con_display_list::D2con_display_list() = default;
D2con_display_list::~D2con_display_list() = default;

std::size_t D2con_display_list::run_count() const
{
    return runs_.size();
}

std::size_t D2con_display_list::kept_circle_count() const
{
    std::size_t n = 0;
    for (const grs_line_run& run : runs_)
        n += run.arcs.size();
    return n;
}

std::size_t D2con_display_list::live_count() const
{
    return static_cast<std::size_t>(std::count_if(steps_.begin(), steps_.end(), [](const Step& s) { return s.run < 0; }));
}

void D2con_display_list::forget()
{
    valid_ = false;
    order_valid_ = false;
    order_index_valid_ = false;
    order_index_.clear();
    place_index_valid_ = false;
    place_index_.clear();
    marked_.clear();
    left_out_.clear();
    clipped_.clear();
    plain_.clear();
    order_methods_.clear();
    runs_.clear();
    steps_.clear();
    order_.clear();
}

std::vector<D2con_draw_item> D2con_display_list::drawing_order(D2con_d2_viewport* vp, Zor_basket_rec* basket)
{
    const bool descending = (vp->output().flags & d2con_out_descending) != 0;
    // The list being built holds on to the order it reads.
    if (drawing_) {
        last_order_kept_ = false;
        D2con_type_methods methods;
        return d2con_drawing_order(candidate_objects(basket, vp, &methods), descending);
    }
    bool kept = false;
    std::vector<D2con_draw_item> items = order(vp, basket, &kept);
    last_order_kept_ = kept;
    for (uint32_t place : marked_)
        items[place].highlighted = true;
    if (!descending)
        std::stable_partition(items.begin(), items.end(), [](const D2con_draw_item& i) { return !i.highlighted; });
    return items;
}

D2con_display_list::Lent_order::Lent_order(D2con_display_list& list, D2con_d2_viewport* vp, Zor_basket_rec* basket)
    : list_(list), was_drawing_(list.drawing_)
{
    if (list.drawing_) {
        own_ = list.drawing_order(vp, basket);
        items_ = own_;
        return;
    }
    bool kept = false;
    const std::vector<D2con_draw_item>& items = list.order(vp, basket, &kept);
    list.last_order_kept_ = kept;
    list.drawing_ = true;
    const bool descending = (vp->output().flags & d2con_out_descending) != 0;
    if (list.marked_.empty() || descending) {
        items_ = items;
        return;
    }
    // The unmarked places in order, then the marked ones (ascending places).
    own_.reserve(items.size());
    std::size_t next = 0;
    for (uint32_t place : list.marked_) {
        own_.insert(own_.end(), items.begin() + static_cast<std::ptrdiff_t>(next),
                    items.begin() + static_cast<std::ptrdiff_t>(place));
        next = place + std::size_t{1};
    }
    own_.insert(own_.end(), items.begin() + static_cast<std::ptrdiff_t>(next), items.end());
    for (uint32_t place : list.marked_)
        own_.push_back(items[place]);
    items_ = own_;
}

D2con_display_list::Lent_order::~Lent_order()
{
    list_.drawing_ = was_drawing_;
}

std::vector<D2con_draw_item> D2con_display_list::marked_base_order(D2con_d2_viewport* vp, Zor_basket_rec* basket,
                                                                   const D2con_index_box* box)
{
    const bool descending = (vp->output().flags & d2con_out_descending) != 0;
    // The list being built holds on to the order it reads.
    if (drawing_) {
        D2con_type_methods methods;
        std::vector<D2con_draw_item> items =
            d2con_base_drawing_order(candidate_objects(basket, vp, &methods), descending);
        for (D2con_draw_item& item : items)
            item.highlighted = gra_is_marked(item.object->graphic_state());
        return items;
    }
    bool kept = false;
    const std::vector<D2con_draw_item>& items = order(vp, basket, &kept);
    last_order_kept_ = kept;
    std::vector<D2con_draw_item> marked;
    auto take = [&](uint32_t place) {
        marked.push_back({items[place].object, std::binary_search(marked_.begin(), marked_.end(), place)});
    };
    if (box == nullptr) {
        marked.reserve(items.size());
        for (uint32_t place = 0; place < items.size(); ++place)
            take(place);
        return marked;
    }
    index_places(vp, basket);
    for (uint32_t place : place_index_.within(*box))
        take(place);
    return marked;
}

bool D2con_display_list::order_states_kept(D2con_d2_viewport* vp, Zor_basket_rec* basket) const
{
    // An object shown, hidden or taken out of the viewport since changes
    // the order as much as a change of the model does.
    std::span<const Zor_graphic_state_change> writes;
    uint32_t unlisted = 0;
    if (!basket->graphic_state_changes_since(order_changes_, &writes, &unlisted) ||
        (unlisted & d2con_order_state_bits(vp)) != 0)
        return false;
    return std::none_of(writes.begin(), writes.end(), [vp](const Zor_graphic_state_change& w) {
        return d2con_order_state(w.before, vp) != d2con_order_state(w.after, vp);
    });
}

bool D2con_display_list::order_for_erase(D2con_d2_viewport* vp, Zor_basket_rec* basket)
{
    if (drawing_)
        return false;
    const bool descending = (vp->output().flags & d2con_out_descending) != 0;
    const bool holds = order_valid_ && order_basket_ == basket && order_descending_ == descending &&
                       order_batch_ == fut_batch && d2con_same_methods(order_methods_, vp) &&
                       (order_changes_ == basket->display_changes() || order_states_kept(vp, basket));
    if (holds)
        return true;
    // Made anew once between draws: objects deleted one after another
    // change the model each time.
    if (erase_order_made_)
        return false;
    erase_order_made_ = true;
    return true;
}

D2con_display_list::Key D2con_display_list::key_of(D2con_d2_viewport* vp, Zor_basket_rec* basket) const
{
    Key k;
    k.basket = basket;
    k.changes = basket->display_changes();
    std::memcpy(k.view.data(), vp->get_transform().m, sizeof k.view);
    k.width = vp->get_view_width();
    k.height = vp->get_view_height();
    k.flags = vp->output().flags;
    if (const D2con_vp_options_rec* options = d2con_viewport_options(vp)) {
        k.options = options;
        k.hiddenline = options->hiddenline;
        k.drawthick = options->drawthick;
    }
    k.batch = fut_batch;
    k.overshoot = d2con_hook_midline_overshoot();
    k.pens = vp->pen_generation();
    k.window = vp->get_x_window();
    return k;
}

void D2con_display_list::find_marked()
{
    marked_.clear();
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (gra_is_marked(order_[i].object->graphic_state()))
            marked_.push_back(static_cast<uint32_t>(i));
}

bool D2con_display_list::follow_state_changes(D2con_d2_viewport* vp, Zor_basket_rec* basket)
{
    std::span<const Zor_graphic_state_change> writes;
    uint32_t unlisted = 0;
    if (!basket->graphic_state_changes_since(order_changes_, &writes, &unlisted))
        return false;
    // Writes the model had no room to list: what they changed is known by
    // its bits only. Bits the order depends on make it anew; highlights are
    // found again below.
    if ((unlisted & d2con_order_state_bits(vp)) != 0 || (unlisted != 0 && !use_unlisted_))
        return false;
    // An object given its visible mark again may show: what the last walk
    // left out is walked again.
    uint32_t visible = 0;
    gra_set_visible(&visible, vp);
    if ((unlisted & visible) != 0 ||
        std::any_of(writes.begin(), writes.end(), [&](const Zor_graphic_state_change& w) {
            return (w.after & ~w.before & visible) != 0;
        }))
        std::fill(left_out_.begin(), left_out_.end(), uint8_t{0});
    // Whoever else writes the object's visible or present mark decides
    // whether it shows here: the list forgets its note of the object.
    uint32_t placed = visible;
    gra_set_present(&placed, vp);
    std::vector<Zor_object*> hidden;
    bool hidden_many = (unlisted & placed) != 0;
    for (const Zor_graphic_state_change& w : writes)
        if (((w.before ^ w.after) & placed) != 0) {
            if (hidden.size() < 64)
                hidden.push_back(w.object);
            else
                hidden_many = true;
        }
    if (hidden_many)
        std::fill(clipped_.begin(), clipped_.end(), uint8_t{0});
    else if (!hidden.empty() && clipped_.size() == order_.size())
        for (std::size_t i = 0; i < order_.size(); ++i)
            if (clipped_[i] != 0 && std::find(hidden.begin(), hidden.end(), order_[i].object) != hidden.end())
                clipped_[i] = 0;
    // Marks found among the writes with no place in the order yet: beyond
    // a few, one pass over the order finds them all.
    constexpr std::size_t few = 64;
    std::vector<Zor_object*> newly_marked;
    bool walk = gra_is_marked(unlisted);
    for (const Zor_graphic_state_change& w : writes) {
        // Shown or taken out of the viewport: the order changes.
        if (d2con_order_state(w.before, vp) != d2con_order_state(w.after, vp))
            return false;
        if (gra_is_marked(w.before) == gra_is_marked(w.after) || walk)
            continue;
        if (!gra_is_marked(w.after)) {
            std::erase_if(marked_, [&](uint32_t place) { return order_[place].object == w.object; });
            std::erase(newly_marked, w.object);
        } else if (newly_marked.size() < few) {
            newly_marked.push_back(w.object);
        } else {
            walk = true;
        }
    }
    if (walk) {
        find_marked();
        return true;
    }
    for (Zor_object* o : newly_marked) {
        if (std::any_of(marked_.begin(), marked_.end(), [&](uint32_t place) { return order_[place].object == o; }))
            continue;
        const auto found = std::find_if(order_.begin(), order_.end(), [&](const D2con_draw_item& i) { return i.object == o; });
        // A candidate of the order is in it; should it not be, the order is
        // made anew.
        if (found == order_.end())
            return false;
        marked_.insert(std::upper_bound(marked_.begin(), marked_.end(), static_cast<uint32_t>(found - order_.begin())),
                       static_cast<uint32_t>(found - order_.begin()));
    }
    return true;
}

const std::vector<D2con_draw_item>& D2con_display_list::order(D2con_d2_viewport* vp, Zor_basket_rec* basket,
                                                               bool* kept)
{
    const bool descending = (vp->output().flags & d2con_out_descending) != 0;
    const uint64_t changes = basket->display_changes();
    *kept = order_valid_ && order_basket_ == basket && order_descending_ == descending && order_batch_ == fut_batch &&
            d2con_same_methods(order_methods_, vp) && (order_changes_ == changes || follow_state_changes(vp, basket));
    if (*kept) {
        order_changes_ = changes;
        return order_;
    }
    const bool same_setting = order_valid_ && order_basket_ == basket && order_descending_ == descending &&
                              order_batch_ == fut_batch && d2con_same_methods(order_methods_, vp);
    bool any_marked = false;
    std::vector<D2con_draw_item> made = candidate_order(basket, vp, &order_methods_, descending, &any_marked);
    ++orders_made_;
    // More writes of graphic-state words than the model lists leave the
    // values as they were: the same objects in the same order keep the
    // index of their boxes and their plain marks.
    const bool same_objects = same_setting && basket->only_graphic_states_changed_since(order_changes_) &&
                              std::equal(made.begin(), made.end(), order_.begin(), order_.end(),
                                         [](const D2con_draw_item& a, const D2con_draw_item& b) {
                                             return a.object == b.object;
                                         });
    // What windows before left out keeps its knowledge in the new order.
    std::vector<uint8_t> clipped(made.size(), 0);
    if (clipped_.size() == order_.size() &&
        std::any_of(clipped_.begin(), clipped_.end(), [](uint8_t c) { return c != 0; })) {
        if (same_objects) {
            clipped = clipped_;
        } else {
            std::unordered_map<const Zor_object*, uint8_t> left;
            for (std::size_t i = 0; i < order_.size(); ++i)
                if (clipped_[i] != 0)
                    left.emplace(order_[i].object, clipped_[i]);
            for (std::size_t i = 0; i < made.size(); ++i)
                if (const auto found = left.find(made[i].object); found != left.end())
                    clipped[i] = found->second;
        }
    }
    clipped_ = std::move(clipped);
    order_ = std::move(made);
    left_out_.assign(order_.size(), 0);
    if (!same_objects) {
        plain_.assign(order_.size(), 0);
        order_index_valid_ = false;
        place_index_valid_ = false;
    }
    // Without a highlighted candidate (and no change while ordering) no pass
    // over the order looks for them.
    if (any_marked || basket->display_changes() != changes)
        find_marked();
    else
        marked_.clear();
    // Ordering evaluates the objects' levels: an evaluation on the way
    // leaves the order unkept.
    order_valid_ = basket->display_changes() == changes;
    order_basket_ = basket;
    order_changes_ = changes;
    order_descending_ = descending;
    order_batch_ = fut_batch;
    return order_;
}

void D2con_display_list::index_order()
{
    if (order_index_valid_)
        return;
    std::vector<D2con_index_box> boxes(order_.size());
    std::vector<bool> known(order_.size(), false);
    for (std::size_t i = 0; i < order_.size(); ++i)
        known[i] = leaves_itself_out(order_[i].object) && d2con_view_box(order_[i].object, &boxes[i]);
    order_index_.build(boxes, known);
    order_index_valid_ = true;
}

void D2con_display_list::index_places(D2con_d2_viewport* vp, Zor_basket_rec* basket)
{
    Key key = key_of(vp, basket);
    key.changes = 0;
    if (place_index_valid_ && key == place_key_)
        return;
    std::vector<D2con_index_box> boxes(order_.size());
    std::vector<bool> known(order_.size(), false);
    for (std::size_t i = 0; i < order_.size(); ++i)
        known[i] = d2con_shown_place(order_[i].object, vp, &boxes[i]) == D2con_place::boxed;
    place_index_.build(boxes, known);
    place_key_ = key;
    place_index_valid_ = true;
}

bool D2con_display_list::in_window(D2con_d2_viewport* vp, std::vector<uint32_t>* places)
{
    const double w = vp->get_view_width(), h = vp->get_view_height();
    if (!use_index_ || vp->all_visible() || !(w > 0 && h > 0) || !basic_display().drawing_on())
        return false;
    // The window's corners in view coordinates, with a margin of a tenth
    // and some pixels: an object asked needlessly still leaves itself out.
    D2con_index_box window{};
    bool first = true;
    for (const auto& [sx, sy] : {std::pair{-0.1 * w - 16, -0.1 * h - 16}, std::pair{1.1 * w + 16, -0.1 * h - 16},
                                 std::pair{-0.1 * w - 16, 1.1 * h + 16}, std::pair{1.1 * w + 16, 1.1 * h + 16}}) {
        double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
        vp->viewport_to_world(sx, sy, &x, &y, &z, &dx, &dy, &dz);
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        if (first)
            window = {x, y, x, y};
        window = {std::min(window.lo_x, x), std::min(window.lo_y, y), std::max(window.hi_x, x),
                  std::max(window.hi_y, y)};
        first = false;
    }
    index_order();
    D2con_index_box extent;
    // A window over the whole model asks every object anyway.
    if (order_index_.extent(&extent) && window.lo_x <= extent.lo_x && window.lo_y <= extent.lo_y &&
        window.hi_x >= extent.hi_x && window.hi_y >= extent.hi_y)
        return false;
    window_ = window;
    *places = order_index_.within(window);
    // The highlighted objects are asked wherever they are.
    std::vector<uint32_t> with_marked;
    with_marked.reserve(places->size() + marked_.size());
    std::set_union(places->begin(), places->end(), marked_.begin(), marked_.end(), std::back_inserter(with_marked));
    places->swap(with_marked);
    return true;
}

void D2con_display_list::check_plain(const Key& key)
{
    Key seen = plain_key_, now = key;
    seen.changes = now.changes = 0;
    seen.view = now.view = {};
    seen.width = now.width = seen.height = now.height = 0;
    if (!(seen == now))
        std::fill(plain_.begin(), plain_.end(), uint8_t{0});
    plain_key_ = key;
}

void D2con_display_list::leave_out_unasked(D2con_d2_viewport* vp, const std::vector<D2con_draw_item>& items,
                                           const std::vector<uint32_t>& places)
{
    // What the drawing would have done to the objects not asked; points
    // are left out of plots and full drawings before that. The objects a
    // walk before left without their visible mark, none given it again
    // since, are passed over without reading them; of the others the state
    // word is read first, and what does not show here (by
    // d2con_drawable_in) is passed over at once.
    const bool points_left_out = (vp->output().flags & (d2con_out_plot | d2con_out_full_drawing)) != 0;
    uint32_t visible = 0;
    gra_set_visible(&visible, vp);
    const uint32_t shown = fut_batch ? visible : visible | d2con_order_state_bits(vp);
    if (left_out_.size() != items.size())
        left_out_.assign(items.size(), 0);
    if (clipped_.size() != items.size())
        clipped_.assign(items.size(), 0);
    auto leave_out = [&](std::size_t k) {
        if (left_out_[k] != 0 && use_left_out_)
            return;
        Zor_object* o = items[k].object;
        const uint32_t state = o->graphic_state();
        if ((state & shown) == shown && (o->flags() & (flag_temporary | flag_deleted)) == 0 &&
            !(points_left_out && o->get_main_type() == &n_d2con_point)) {
            vp->mark_not_drawn(o);
            if ((o->graphic_state() & visible) == 0)
                clipped_[k] = clip_note(state, vp);
        }
        left_out_[k] = (o->graphic_state() & visible) == 0 ? 1 : 0;
    };
    std::size_t from = 0;
    for (const uint32_t place : places) {
        for (std::size_t k = from; k < place; ++k)
            leave_out(k);
        left_out_[place] = 0;
        from = static_cast<std::size_t>(place) + 1;
    }
    for (std::size_t k = from; k < items.size(); ++k)
        leave_out(k);
}

void D2con_display_list::give_back_clipped(D2con_d2_viewport* vp, const std::vector<D2con_draw_item>& items,
                                           const std::vector<uint32_t>* places, std::size_t count)
{
    if (clipped_.size() != items.size()) {
        clipped_.assign(items.size(), 0);
        return;
    }
    uint32_t visible = 0;
    gra_set_visible(&visible, vp);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t place = places != nullptr ? (*places)[k] : k;
        if (clipped_[place] == 0)
            continue;
        const uint8_t note = clipped_[place];
        clipped_[place] = 0;
        Zor_object* o = items[place].object;
        if (clip_note(o->graphic_state(), vp) != note)
            continue;
        o->set_graphic_state_quietly(o->graphic_state() | visible);
    }
}

bool D2con_display_list::left_out_by_window(Zor_object* o) const
{
    if (!window_out_ || !leaves_itself_out(o) || (window_out_points_kept_ && o->get_main_type() == &n_d2con_point))
        return false;
    // The same question the index of the order's boxes answered.
    D2con_index_box b;
    if (!d2con_view_box(o, &b) || !(std::isfinite(b.lo_x) && std::isfinite(b.lo_y) && std::isfinite(b.hi_x) &&
                                    std::isfinite(b.hi_y) && b.lo_x <= b.hi_x && b.lo_y <= b.hi_y))
        return false;
    const D2con_index_box& w = window_out_box_;
    return !(b.lo_x <= w.hi_x && w.lo_x <= b.hi_x && b.lo_y <= w.hi_y && w.lo_y <= b.hi_y);
}

// One build of the list: the order and its window, the objects asked, and
// each object drawn and captured into runs or kept as a step of its own.
class D2con_display_list::Build_pass {
public:
    Build_pass(D2con_display_list& list, D2con_d2_viewport* vp, Zor_basket_rec* basket, const Key& key)
        : list_(list), vp_(vp), basket_(basket), key_(key)
    {
    }
    Build_pass(const Build_pass&) = delete;
    Build_pass& operator=(const Build_pass&) = delete;

    bool run()
    {
        begin();
        choose_window();
        collect_asked();
        prepare_plain();
        gra_set_visible(&visible_, vp_);
        D2con_annotation_pass annotations(vp_, asked_);
        for (std::size_t i = 0; i < asked_.size(); ++i) {
            annotations.before(i);
            if (d2con_draw_stop_requested()) {
                if (capturing_)
                    driver_->capture_lines(nullptr);
                list_.runs_.clear();
                list_.steps_.clear();
                return false;
            }
            draw_item(asked_[i], asked_places_[i]);
        }
        finish();
        return true;
    }

private:
    void begin()
    {
        list_.valid_ = false;
        list_.runs_.clear();
        list_.steps_.clear();
        // The order stays as it is while the objects draw: a redraw from inside
        // one of them goes the direct way (see draw).
        items_ = &list_.order(vp_, basket_, &kept_order_);
        list_.last_ = kept_order_ ? Last::built_with_kept_order : Last::built;
        driver_ = vp_->screen_driver();
        display_ = vp_->get_x_display();
        capturing_ = driver_ != nullptr && display_ != nullptr && driver_->is_recording() == 0;
        if (capturing_)
            driver_->capture_lines(&list_.runs_);
        reason_ = no_reason();
    }

    // An order made just now cost a walk of every object already: drawing
    // them all then costs less than making the index of their boxes.
    void choose_window()
    {
        const std::vector<D2con_draw_item>& items = *items_;
        some_ = kept_order_ && list_.in_window(vp_, &places_);
        count_ = some_ ? places_.size() : items.size();
        // What the window leaves out keeps its mark: the window answers for it
        // until the next list (left_out_by_window).
        list_.window_out_ = some_ && list_.use_window_marks_;
        list_.window_out_box_ = list_.window_;
        list_.window_out_points_kept_ = (vp_->output().flags & (d2con_out_plot | d2con_out_full_drawing)) != 0;
        if (some_ && !list_.window_out_)
            list_.leave_out_unasked(vp_, items, places_);
        else
            std::fill(list_.left_out_.begin(), list_.left_out_.end(), uint8_t{0});
        list_.give_back_clipped(vp_, items, some_ ? &places_ : nullptr, count_);
    }

    // The order's objects that are drawn now, with their marks and places:
    // ascending, the highlighted ones come last.
    void collect_asked()
    {
        const std::vector<D2con_draw_item>& items = *items_;
        const bool descending = (vp_->output().flags & d2con_out_descending) != 0;
        std::vector<D2con_draw_item> marked;
        std::vector<uint32_t> marked_places;
        asked_.reserve(count_);
        asked_places_.reserve(count_);
        for (std::size_t k = 0; k < count_; ++k) {
            const uint32_t place = static_cast<uint32_t>(some_ ? places_[k] : k);
            Zor_object* o = items[place].object;
            if (!d2con_drawable_state_in(o, vp_))
                continue;
            const bool highlighted = gra_is_marked(o->graphic_state());
            const bool last = highlighted && !descending;
            (last ? marked : asked_).push_back({o, highlighted});
            (last ? marked_places : asked_places_).push_back(place);
        }
        asked_.insert(asked_.end(), marked.begin(), marked.end());
        asked_places_.insert(asked_places_.end(), marked_places.begin(), marked_places.end());
    }

    void prepare_plain()
    {
        list_.asked_ = asked_.size();
        list_.direct_ = 0;
        list_.check_plain(key_);
        if (list_.plain_.size() != items_->size())
            list_.plain_.assign(items_->size(), 0);
        // Only a list of part of the model draws lines from their records: a
        // list of the whole model asks every line and sees which are plain.
        direct_ = list_.use_direct_ && capturing_ && some_ &&
                  (vp_->output().flags & (d2con_out_full_drawing | d2con_out_plot)) == 0;
        overshoot_ = d2con_hook_midline_overshoot();
    }

    // A step for each run the object added to; the last run before it goes
    // on only when nothing came between, so it has its step.
    void note_steps(const Capture_mark& before)
    {
        std::vector<grs_line_run>& runs = list_.runs_;
        std::vector<Step>& steps = list_.steps_;
        const bool went_on = before.runs > 0 && kept_in(runs[before.runs - 1]) > before.kept();
        for (std::size_t r = went_on ? before.runs - 1 : before.runs; r < runs.size(); ++r)
            if (steps.empty() || steps.back().run != static_cast<int32_t>(r))
                steps.push_back({static_cast<int32_t>(r), {}});
    }

    // An object whose drawing left it out of the window: the next window
    // that holds it gives it its mark back.
    void note_left_out(uint32_t place, uint32_t before)
    {
        if ((before & visible_) != 0 && ((*items_)[place].object->graphic_state() & visible_) == 0)
            list_.clipped_[place] = clip_note(before, vp_);
    }

    void draw_item(const D2con_draw_item& item, uint32_t place)
    {
        const uint32_t state_before = item.object->graphic_state();
        if (!capturing_) {
            basic_draw_direct(item.object, item.highlighted, false, vp_, &reason_);
            note_left_out(place, state_before);
            return;
        }
        if (direct_ && !item.highlighted && list_.plain_[place] != 0 && drew_plain_line(item, place, state_before))
            return;
        draw_captured(item, place, state_before);
    }

    // What the line's drawing does, without the questions it asks first
    // (their answers cannot change while the order is kept): true when that
    // answered for the line.
    bool drew_plain_line(const D2con_draw_item& item, uint32_t place, uint32_t state_before)
    {
        const D2con_line_rec& line = *static_cast<D2con_line*>(item.object)->record();
        Point start, end;
        if (!d2con_line_display_segment(line, vp_, overshoot_, &start, &end) ||
            (!vp_->all_visible() && !vp_->box_inside_world(start.x, start.y, end.x, end.y))) {
            vp_->mark_not_drawn(item.object);
            note_left_out(place, state_before);
            return true;
        }
        if (pen_ready_ && pen_of(line) == pen_) {
            const Capture_mark before = mark_of(list_.runs_);
            driver_->line(&start, &end);
            ++list_.direct_;
            note_steps(before);
            return true;
        }
        return false;
    }

    // The object asked to draw itself: what it drew into the runs, or the
    // object kept as a step of its own.
    void draw_captured(const D2con_draw_item& item, uint32_t place, uint32_t state_before)
    {
        // The lines before go out first, so that every request sent while
        // the object draws is its own.
        driver_->send_pending_lines();
        const Capture_mark before = mark_of(list_.runs_);
        // Xlib appends a drawing request to the one before it when both
        // draw the same kind on the same drawable with the same GC: without
        // a request between, an object that drew straight to X after one
        // that did would look as if it drew nothing and be left out of the
        // replay.
        XNoOp(display_);
        const unsigned long request = NextRequest(display_);
        driver_->reset_capture_complete();
        const grs_line_state pen_before = driver_->line_state();
        basic_draw_direct(item.object, item.highlighted, false, vp_, &reason_);
        note_left_out(place, state_before);
        // The pen the object leaves set is kept as a run when it is not the
        // last run's (a text restores the pen it stroked with), so that what
        // is drawn after it in a replay finds the GC as it did now.
        if (!(driver_->line_state() == pen_before) || list_.runs_.size() > before.runs ||
            kept_since(list_.runs_, before) > 0)
            driver_->keep_line_state();
        // Recorded (deferred) figures reach X later: such an object is
        // drawn again each time too. The only requests sent while it drew
        // are the driver's own for what the runs hold: its lines and the
        // pens they were drawn with.
        const bool only_lines = NextRequest(display_) - request == driver_->captured_request_count() &&
                                driver_->capture_complete() && driver_->is_recording() == 0;
        pen_ready_ = false;
        if (only_lines) {
            const std::size_t kept = kept_since(list_.runs_, before);
            if (kept == 0) {
                // Drew nothing, perhaps changed the pen.
                if (list_.runs_.size() > before.runs)
                    note_steps(before);
                return;
            }
            // A line that drew one solid segment and nothing else leaves
            // its pen in the driver.
            if (kept == 1 && !item.highlighted && item.object->get_main_type() == &n_d2con_line) {
                const D2con_line_rec& line = *static_cast<D2con_line*>(item.object)->record();
                list_.plain_[place] = 1;
                pen_ = pen_of(line);
                pen_ready_ = true;
            }
            note_steps(before);
            return;
        }
        take_back(list_.runs_, before);
        driver_->break_capture();
        list_.steps_.push_back({-1, item});
    }

    void finish()
    {
        if (capturing_)
            driver_->capture_lines(nullptr);
        // A change while drawing (an object evaluated on the way) leaves a
        // list that may show part of the model as it was.
        list_.valid_ = capturing_ && list_.key_of(vp_, basket_) == key_;
        list_.key_ = key_;
        list_.marks_ = vp_->not_drawn_marks();
    }

    D2con_display_list& list_;
    D2con_d2_viewport* const vp_;
    Zor_basket_rec* const basket_;
    const Key& key_;
    bool kept_order_ = false;
    const std::vector<D2con_draw_item>* items_ = nullptr;
    grs_screen_rec* driver_ = nullptr;
    Display* display_ = nullptr;
    bool capturing_ = false;
    void* reason_ = nullptr;
    std::vector<uint32_t> places_;
    bool some_ = false;
    std::size_t count_ = 0;
    std::vector<D2con_draw_item> asked_;
    std::vector<uint32_t> asked_places_;
    bool direct_ = false;
    double overshoot_ = 0;
    // The pen of the line whose drawing the driver holds it from.
    Line_pen pen_;
    bool pen_ready_ = false;
    uint32_t visible_ = 0;
};

bool D2con_display_list::build(D2con_d2_viewport* vp, Zor_basket_rec* basket, const Key& key)
{
    return Build_pass(*this, vp, basket, key).run();
}

bool D2con_display_list::replay(D2con_d2_viewport* vp)
{
    last_ = Last::replayed;
    grs_screen_rec* driver = vp->screen_driver();
    void* reason = no_reason();
    for (const Step& step : steps_) {
        if (d2con_draw_stop_requested())
            return false;
        if (step.run < 0) {
            basic_draw_direct(step.item.object, step.item.highlighted, false, vp, &reason);
            continue;
        }
        const grs_line_run& run = runs_[static_cast<std::size_t>(step.run)];
        driver->set_drawable(vp->get_x_display(), reinterpret_cast<void*>(static_cast<uintptr_t>(run.state.drawable)),
                             run.state.gc, 1.0);
        driver->draw_run(run);
    }
    return true;
}

bool D2con_display_list::draw(D2con_d2_viewport* vp, Zor_basket_rec* basket)
{
    erase_order_made_ = false;
    // A redraw of the viewport from inside one of its objects' drawing
    // draws directly and leaves the list being built alone; so does a plot,
    // whose driver keeps no runs, and a redraw during a clip run, where
    // every object's drawing is cut (and a model clip collects the pieces).
    if (drawing_ || vp->plotting() || globals_d2con_get_clip_manager().is_active()) {
        void* reason = no_reason();
        const bool descending = (vp->output().flags & d2con_out_descending) != 0;
        const std::vector<D2con_draw_item> order = d2con_drawing_order(drawable_objects(basket, vp), descending);
        D2con_annotation_pass annotations(vp, order);
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (d2con_draw_stop_requested())
                return false;
            annotations.before(i);
            basic_draw_direct(order[i].object, order[i].highlighted, false, vp, &reason);
        }
        return true;
    }
    struct Drawing {
        bool& on;
        explicit Drawing(bool& flag) : on(flag) { on = true; }
        ~Drawing() { on = false; }
    } drawing(drawing_);
    const Key key = key_of(vp, basket);
    if (valid_ && key == key_ && marks_ == vp->not_drawn_marks() && vp->screen_driver() != nullptr) {
        const bool done = replay(vp);
        // An object drawn again that left itself out, or a change made
        // while drawing, ends the list's time.
        if (!done || marks_ != vp->not_drawn_marks() || !(key_of(vp, basket) == key_))
            valid_ = false;
        return done;
    }
    return build(vp, basket, key);
}
