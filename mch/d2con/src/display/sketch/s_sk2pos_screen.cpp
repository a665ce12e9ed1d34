// The two-position sketch's temporary result drawn as a highlighted
// element of the model is drawn: its drawing method in the highlight pen
// and its own style. The X drawing erases with the background pen, so what
// the erased result lay over is drawn again, and the exclusive-or figure of
// the cursor is taken off around it and put back.

#include "d2con_display/s_sk2pos_screen.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_layer_contents.h"
#include "d2con_display/s_object_boxes.h"
#include "d2con_display/s_order.h"
#include "d2con_display/s_segment_band.h"
#include "d2con_display/s_sk1pos_draw.h"
#include "d2con_display/s_sk2pos.h"

#include "../graphics/s_show_common.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "grs/grs.h"
#include "lavis_display/s_generic_strat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The pen of the widest line style reaches this far beside its segment.
constexpr double pen_margin = 6.0;
// The pens clip to boxes along the erased segments, each over a piece
// this long: a redrawn element then changes no pixel far from where the
// erase went (a line's end under a point beside it stays under it).
constexpr double clip_step = 4.0;

void view_to_pixel(const void* context, double x, double y, double* px, double* py)
{
    static_cast<const Zor_viewport_window*>(context)->world_to_viewport(x, y, 0.0, px, py);
}

bool same_segments(const std::vector<ske_feedback_segment>& a, const std::vector<ske_feedback_segment>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ske_feedback_segment& s, const ske_feedback_segment& t) {
        return s.x1 == t.x1 && s.y1 == t.y1 && s.x2 == t.x2 && s.y2 == t.y2;
    });
}

void* no_reason()
{
    return const_cast<Dbm_reason*>(&dbm_no_reason);
}

void flush(D2con_d2_viewport* viewport)
{
    if (grs_rec* driver = viewport->output().driver)
        driver->flush_lines();
}

// The viewport's pens draw only inside the window box while it lives:
// what is drawn again there repairs what the erase took, and leaves the
// pixels outside as they were (the ends of a line redrawn, drawn over by a
// point there, stay under it).
class Clipped_pens {
public:
    Clipped_pens(D2con_d2_viewport* viewport, std::vector<XRectangle> boxes) : display_(viewport->get_x_display())
    {
        const GC pens[] = {viewport->get_erase_gc(),      viewport->get_highlight_gc(), viewport->get_priority_gc_1(),
                           viewport->get_priority_gc_2(), viewport->get_priority_gc_3(), viewport->get_normal_gc(),
                           viewport->get_copy_gc()};
        for (GC pen : pens)
            if (pen != nullptr && display_ != nullptr) {
                XSetClipRectangles(display_, pen, 0, 0, boxes.data(), static_cast<int>(boxes.size()), Unsorted);
                pens_.push_back(pen);
            }
    }
    ~Clipped_pens()
    {
        for (GC pen : pens_)
            XSetClipMask(display_, pen, None);
    }
    Clipped_pens(const Clipped_pens&) = delete;
    Clipped_pens& operator=(const Clipped_pens&) = delete;

private:
    Display* display_;
    std::vector<GC> pens_;
};

bool boxes_meet(double lo_x, double lo_y, double hi_x, double hi_y, const Point& lo, const Point& hi)
{
    return std::min(lo.x, hi.x) <= hi_x && std::max(lo.x, hi.x) >= lo_x && std::min(lo.y, hi.y) <= hi_y &&
           std::max(lo.y, hi.y) >= lo_y;
}

struct Band {
    std::vector<D2con_band_segment> segments;
    double reach_x = 0, reach_y = 0;
};

// The window segments in view coordinates and how far the pen reaches
// beside them there. False when the view is turned against the window
// (a window box is then no box in the view): nothing is left out.
bool view_band(D2con_d2_viewport* viewport, const std::vector<ske_feedback_segment>& segments, Band* band)
{
    double z = 0, dx = 0, dy = 0, dz = 0;
    const auto to_view = [&](double px, double py, double* x, double* y) {
        viewport->viewport_to_world(px, py, x, y, &z, &dx, &dy, &dz);
    };
    double ox = 0, oy = 0, ux = 0, uy = 0, vx = 0, vy = 0;
    to_view(0, 0, &ox, &oy);
    to_view(1, 0, &ux, &uy);
    to_view(0, 1, &vx, &vy);
    const double step_x = std::abs(ux - ox), step_y = std::abs(vy - oy);
    const double slant = std::max(std::abs(uy - oy), std::abs(vx - ox));
    if (!(step_x > 0 && step_y > 0) || slant > 1e-9 * std::max(step_x, step_y))
        return false;
    band->reach_x = (pen_margin + clip_step) * step_x;
    band->reach_y = (pen_margin + clip_step) * step_y;
    band->segments.clear();
    for (const ske_feedback_segment& s : segments) {
        D2con_band_segment b;
        to_view(s.x1, s.y1, &b.x1, &b.y1);
        to_view(s.x2, s.y2, &b.x2, &b.y2);
        band->segments.push_back(b);
    }
    return true;
}

XRectangle window_rectangle(double x0, double y0, double x1, double y1)
{
    const auto clamp = [](double v) { return static_cast<int16_t>(std::clamp(v, -30000.0, 30000.0)); };
    return XRectangle{clamp(x0), clamp(y0), static_cast<uint16_t>(std::clamp(x1 - x0 + 1, 0.0, 60000.0)),
                      static_cast<uint16_t>(std::clamp(y1 - y0 + 1, 0.0, 60000.0))};
}

// The window boxes along the segments, each over a piece of clip_step,
// as far as the pen reaches beside them: every pixel the figure drew lies
// in one.
std::vector<XRectangle> band_boxes(const std::vector<ske_feedback_segment>& segments)
{
    std::vector<XRectangle> boxes;
    for (const ske_feedback_segment& s : segments) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)) / clip_step)));
        for (int k = 0; k < pieces; ++k) {
            const double ax = s.x1 + dx * k / pieces, ay = s.y1 + dy * k / pieces;
            const double bx = s.x1 + dx * (k + 1) / pieces, by = s.y1 + dy * (k + 1) / pieces;
            boxes.push_back(window_rectangle(std::min(ax, bx) - pen_margin, std::min(ay, by) - pen_margin,
                                             std::max(ax, bx) + pen_margin, std::max(ay, by) + pen_margin));
        }
    }
    return boxes;
}

}  // namespace

ske_2pos_screen_preview::ske_2pos_screen_preview()
    : line_(std::make_unique<D2con_line_rec>()), circle_(std::make_unique<D2con_cir_rec>())
{
}

ske_2pos_screen_preview::~ske_2pos_screen_preview() = default;

void ske_2pos_screen_preview::figure_drawn(Display* display, Window window, GC gc, const ske_feedback_figure& figure,
                                           const std::vector<ske_placed_icon>& icons)
{
    display_ = display;
    window_ = window;
    gc_ = gc;
    figure_ = figure;
    icons_ = icons;
    ++figures_;
}

void ske_2pos_screen_preview::figure_erased()
{
    if (figures_ > 0)
        --figures_;
}

void ske_2pos_screen_preview::figure_gone() { figures_ = 0; }

void ske_2pos_screen_preview::toggle_figure() const
{
    if (figures_ == 0 || display_ == nullptr || gc_ == nullptr)
        return;
    ske_draw_feedback_figure(display_, window_, gc_, figure_);
    ske_draw_cursor_icons(display_, window_, gc_, icons_);
}

void ske_2pos_screen_preview::show(ske_2pos_client_data* sketch, D2con_d2_viewport* viewport)
{
    show_value(sketch, viewport, true);
}

void ske_2pos_screen_preview::show_value(ske_2pos_client_data* sketch, D2con_d2_viewport* viewport, bool current)
{
    Zor_object* object = sketch != nullptr ? sketch->live_result_object() : nullptr;
    if (object == nullptr || viewport == nullptr || !lavis_window_ready(viewport)) {
        // Nothing left to draw with: what the screen shows goes with the
        // next drawing of the window.
        if (object == nullptr)
            shown_ = false;
        return;
    }
    const bool wanted = current && sketch->result_valid();
    std::vector<ske_feedback_segment> now;
    if (wanted)
        ske_2pos_result_segments(*sketch, view_to_pixel, viewport, now);
    if (shown_ == wanted && (!wanted || same_segments(now, segments_)))
        return;
    // The viewport draws its contents only inside a redraw; the preview
    // and what it lay over are drawn at once.
    const d2con_show::Forced_drawing forced(viewport);
    toggle_figure();
    if (shown_) {
        // The pixels saved before the proposal was drawn are what it lay
        // over, while nothing else drew in the window since.
        const bool saved = save_under_ && under_.holds() && viewport->drawings() == drawings_ &&
                           viewport->get_x_display() == under_display_ && viewport->get_x_window() == under_window_;
        if (!saved || !under_.restore()) {
            erase_shown(object, viewport);
            redraw_under(object, viewport);
        }
    }
    under_.forget();
    shown_ = false;
    segments_.clear();
    if (wanted) {
        if (save_under_) {
            // Lines still held by the driver go out before the copy.
            flush(viewport);
            under_display_ = viewport->get_x_display();
            under_window_ = viewport->get_x_window();
            under_.save(under_display_, under_window_, static_cast<int>(viewport->get_view_width()),
                        static_cast<int>(viewport->get_view_height()), band_boxes(now));
        }
        // The proposal shows in the highlight display mode: the viewport's
        // highlight pen in the result's own style.
        void* reason = no_reason();
        marked_ = true;
        lavis_draw(object, marked_, viewport, &reason);
        if (D2con_line_rec* line = zor_record_of<D2con_line>(object)) {
            line_->assign_geometry(*line);
            ske_2pos_copy_props(*line, *line_);
        } else if (D2con_cir_rec* circle = zor_record_of<D2con_circle>(object)) {
            circle_->assign_geometry(*circle);
            ske_2pos_copy_props(*circle, *circle_);
        }
        segments_ = std::move(now);
        shown_ = true;
    }
    flush(viewport);
    if (shown_ && !under_.confirm())
        under_.forget();
    drawings_ = viewport->drawings();
    toggle_figure();
}

void ske_2pos_screen_preview::erase_shown(Zor_object* object, D2con_d2_viewport* viewport)
{
    // The object holds what it would show now; for the erase it holds what
    // was drawn, in the mode and with the properties it was drawn with, and
    // gets its own back after.
    void* reason = no_reason();
    if (D2con_line_rec* line = zor_record_of<D2con_line>(object)) {
        D2con_line_rec now;
        now.assign_geometry(*line);
        ske_2pos_copy_props(*line, now);
        line->assign_geometry(*line_);
        ske_2pos_copy_props(*line_, *line);
        lavis_erase(object, marked_, viewport, &reason);
        line->assign_geometry(now);
        ske_2pos_copy_props(now, *line);
    } else if (D2con_cir_rec* circle = zor_record_of<D2con_circle>(object)) {
        D2con_cir_rec now;
        now.assign_geometry(*circle);
        ske_2pos_copy_props(*circle, now);
        circle->assign_geometry(*circle_);
        ske_2pos_copy_props(*circle_, *circle);
        lavis_erase(object, marked_, viewport, &reason);
        circle->assign_geometry(now);
        ske_2pos_copy_props(now, *circle);
    }
}

void ske_2pos_screen_preview::redraw_under(Zor_object* object, D2con_d2_viewport* viewport)
{
    if (segments_.empty())
        return;
    double lo_x = segments_.front().x1, lo_y = segments_.front().y1, hi_x = lo_x, hi_y = lo_y;
    for (const ske_feedback_segment& s : segments_) {
        lo_x = std::min({lo_x, static_cast<double>(s.x1), static_cast<double>(s.x2)});
        hi_x = std::max({hi_x, static_cast<double>(s.x1), static_cast<double>(s.x2)});
        lo_y = std::min({lo_y, static_cast<double>(s.y1), static_cast<double>(s.y2)});
        hi_y = std::max({hi_y, static_cast<double>(s.y1), static_cast<double>(s.y2)});
    }
    lo_x -= pen_margin;
    lo_y -= pen_margin;
    hi_x += pen_margin;
    hi_y += pen_margin;
    Zor_basket_rec* basket = object->get_basket();
    if (basket == nullptr)
        return;
    // The lines and points from the viewport's index by their view boxes;
    // the other elements by their window boxes where they have one, else
    // all of them.
    std::vector<Zor_object*> under;
    D2con_index_box window;
    double z = 0, dx = 0, dy = 0, dz = 0;
    viewport->viewport_to_world(lo_x, lo_y, &window.lo_x, &window.lo_y, &z, &dx, &dy, &dz);
    viewport->viewport_to_world(hi_x, hi_y, &window.hi_x, &window.hi_y, &z, &dx, &dy, &dz);
    if (window.lo_x > window.hi_x)
        std::swap(window.lo_x, window.hi_x);
    if (window.lo_y > window.hi_y)
        std::swap(window.lo_y, window.hi_y);
    // A slanted line's box holds many elements its pixels never touched:
    // those with a box are kept only where the pen went along the line.
    Band band;
    const bool banded = view_band(viewport, segments_, &band);
    const auto off_band = [&](const D2con_index_box& b) {
        return banded && !d2con_box_meets_band(b, band.reach_x, band.reach_y, band.segments);
    };
    D2con_model_index& index = viewport->model_index();
    index.refresh(basket);
    for (uint32_t i : index.index().within(window)) {
        D2con_index_box b;
        if (index.index().box(i, &b) && off_band(b))
            continue;
        under.push_back(index.objects()[i]);
    }
    for (const Other& other : others(basket, viewport)) {
        if (other.boxed) {
            D2con_index_box b;
            if (d2con_view_box(other.object, &b) && (b.lo_x > window.hi_x || b.hi_x < window.lo_x ||
                                                     b.lo_y > window.hi_y || b.hi_y < window.lo_y || off_band(b)))
                continue;
        } else if (other.circle != nullptr) {
            Point lo, hi;
            if (!d2con_circle_window_box(*other.circle->record(), viewport, &lo, &hi) ||
                !boxes_meet(lo_x, lo_y, hi_x, hi_y, lo, hi))
                continue;
        }
        under.push_back(other.object);
    }
    // What a redraw leaves out stays out: the layers the view hides.
    std::erase_if(under, [&](Zor_object* o) {
        return o == object || !d2con_drawable_in(o, viewport) || !d2con_in_shown_layer(o, viewport);
    });
    std::vector<XRectangle> boxes;
    if (!banded)
        boxes.push_back(window_rectangle(lo_x, lo_y, hi_x, hi_y));
    else
        boxes = band_boxes(segments_);
    const Clipped_pens clipped(viewport, std::move(boxes));
    void* reason = no_reason();
    for (const D2con_draw_item& item : d2con_drawing_order(under, false))
        lavis_draw(item.object, item.highlighted, viewport, &reason);
    // Sent while the pens still clip.
    flush(viewport);
}

const std::vector<ske_2pos_screen_preview::Other>& ske_2pos_screen_preview::others(Zor_basket_rec* basket,
                                                                                    D2con_d2_viewport* viewport)
{
    const uint64_t changes = basket->display_changes();
    if (others_basket_ == basket && others_viewport_ == viewport && d2con_same_methods(others_methods_, viewport) &&
        (changes == others_changes_ || basket->only_graphic_states_changed_since(others_changes_))) {
        others_changes_ = changes;
        return others_;
    }
    others_.clear();
    others_methods_.clear();
    // What a type is depends on the type alone: asked once a type, so that
    // a model of many values (lengths, angles) costs a pointer compare an
    // object. A type without a drawing method here draws nothing to redraw.
    struct Kind {
        const zor_node_rec* type;
        bool boxed;
    };
    std::vector<Kind> kinds;
    const auto take = [&](Zor_object* o, bool lines_and_points) {
        const zor_node_rec* type = o->get_main_type();
        if (d2con_type_method(type, viewport, &others_methods_) == nullptr)
            return;
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.type == type; });
        if (kind == kinds.end())
            kind = kinds.insert(kinds.end(), {type, o->is_of_type(&n_d2con_line) || o->is_of_type(&n_d2con_point)});
        if (kind->boxed && !lines_and_points)
            return;
        others_.push_back({o, kind->boxed ? nullptr : dynamic_cast<D2con_circle*>(o), kind->boxed});
    };
    // The rest of the model shows in the viewport too: its own elements
    // and those of its layers, whichever of them holds the result. The
    // index has the lines and points of the result's basket and of the
    // layers inside it; those of the other contents come from here.
    const std::vector<Zor_basket_rec*> indexed = d2con_model_contents(basket);
    for (Zor_basket_rec* content : d2con_model_contents(basket->get_model())) {
        const bool lines_and_points = std::find(indexed.begin(), indexed.end(), content) == indexed.end();
        for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (!o->is_layer())
                take(o, lines_and_points);
    }
    others_basket_ = basket;
    others_viewport_ = viewport;
    others_changes_ = changes;
    return others_;
}
