#pragma once

// What a 2D viewport keeps of its last redraw, so that a redraw of an
// unchanged model in an unchanged view sends the same picture without
// asking every object again.
//
// The drawing order of the viewport's shown objects is kept until the
// model changes in anything but the graphic-state words of its objects
// (Zor_basket_rec::graphic_state_changes_since), or one of those writes
// shows an object in the viewport or takes it out (of the writes the model
// had no room to list, one that may have); visible marks and highlights
// are read as the objects are drawn.
// The display list holds what the objects drew through the screen driver
// in solid pens (segments, the arcs of full circles and thin arcs, thin
// polylines as segments, wide polylines and filled polygons), in runs of
// one pen state, the pen an object leaves set as a run of its own; and
// between them the objects whose drawing sent any other request, which are
// drawn again as before. It is
// kept while the model's count, the view (transformation and size), the
// output flags, the viewport options, the pens and the viewport's marks are
// those it was made with; anything else makes it anew. A list made for a
// view that shows part of the model asks only the objects whose boxes
// meet the window (and those without a box), found in an index of the
// kept order's boxes, in the kept order.
//
// The objects such a list does not ask keep their visible mark: they are
// left out by the window alone (left_out_by_window), until the next list
// is made, and d2con_visible_in answers for them.
//
// A line of the order that the list saw drawing one solid segment and
// nothing else (its "plain" mark) is drawn in such a list without asking
// it again: its segment is worked out from its record for the view and
// handed to the screen driver under the pen of the line drawn just before,
// when that line had the same style and priority. The marks hold while the
// order is kept, the output flags, options and pens are those they were
// seen with, and no graphic-state word but a line's or point's was written.

#include "d2con_display/s_order.h"
#include "d2con_display/s_spatial_index.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class D2con_d2_viewport;
class Zor_basket_rec;
class Zor_object;
class Zor_vis_method;
struct zor_node_rec;

// The drawing methods of the types an order was made with.
using D2con_type_methods = std::vector<std::pair<const zor_node_rec*, Zor_vis_method*>>;
// The type's drawing method in the viewport, looked up once and kept in
// `methods`; none for a type whose objects draw nothing there.
Zor_vis_method* d2con_type_method(const zor_node_rec* type, D2con_d2_viewport* vp, D2con_type_methods* methods);
// Whether every type kept in `methods` still has that method in the viewport.
bool d2con_same_methods(const D2con_type_methods& methods, D2con_d2_viewport* vp);
struct grs_line_run;

class D2con_display_list {
public:
    D2con_display_list();
    ~D2con_display_list();
    D2con_display_list(const D2con_display_list&) = delete;
    D2con_display_list& operator=(const D2con_display_list&) = delete;

    // Draws the objects of the basket shown in the viewport; false when the
    // STOP button ended it early.
    bool draw(D2con_d2_viewport* vp, Zor_basket_rec* basket);
    // Makes the next draw build the order and the list anew.
    void forget();
    // The drawing order of the viewport's candidates (s_order.h) for a
    // drawing through another driver, from the kept order while the model
    // is unchanged, the highlighted objects last as d2con_drawing_order
    // puts them.
    std::vector<D2con_draw_item> drawing_order(D2con_d2_viewport* vp, Zor_basket_rec* basket);
    // The same objects in the same order for a drawing that shows no
    // highlight (a plot), lent while the holder lives: the kept order itself
    // when no candidate is highlighted or the order is descending, else a
    // copy with the highlighted ones last (their items unmarked). While it
    // is lent the kept order stays as it is: a request for an order from
    // inside the drawing makes its own, as one from inside a redraw does.
    class Lent_order {
    public:
        Lent_order(D2con_display_list& list, D2con_d2_viewport* vp, Zor_basket_rec* basket);
        ~Lent_order();
        Lent_order(const Lent_order&) = delete;
        Lent_order& operator=(const Lent_order&) = delete;
        std::span<const D2con_draw_item> items() const { return items_; }

    private:
        D2con_display_list& list_;
        bool was_drawing_ = false;
        std::vector<D2con_draw_item> own_;
        std::span<const D2con_draw_item> items_;
    };
    // The base order (s_order.h) of the viewport's candidates with their
    // highlights, not yet with the highlighted ones put last; with a box
    // (view coordinates) only the candidates whose boxes meet it and those
    // without one: what a redraw draws over that place.
    std::vector<D2con_draw_item> marked_base_order(D2con_d2_viewport* vp, Zor_basket_rec* basket,
                                                   const D2con_index_box* box);
    // Whether marked_base_order may serve the place of an erased object:
    // the kept order still holds the basket's objects (only their graphic
    // states changed since), or it is made anew for the first such place
    // since the last draw.
    bool order_for_erase(D2con_d2_viewport* vp, Zor_basket_rec* basket);
    // Whether marked_base_order may serve the places a group of changes
    // erased, making the order anew when it no longer holds: not while the
    // list is being drawn.
    bool order_for_repairs() const { return !drawing_; }
    // An object was drawn outside a redraw (the live result under the
    // pointer): as after a draw, the next erase may make the order anew.
    void object_drawn_alone() { erase_order_made_ = false; }
    // Whether the last drawing_order gave the kept order (for the tests).
    bool last_order_kept() const { return last_order_kept_; }
    // How many times the order was made anew (for the tests).
    std::size_t orders_made() const { return orders_made_; }

    // What the last draw did, for the tests: replayed the list, or built it
    // (with the order taken from the cache or made).
    enum class Last { none, replayed, built, built_with_kept_order };
    Last last() const { return last_; }
    std::size_t run_count() const;
    std::size_t live_count() const;
    // How many circles the runs hold.
    std::size_t kept_circle_count() const;
    // How many objects the last list made asked to draw.
    std::size_t asked_count() const { return asked_; }
    // How many of them the last list drew from their records without
    // asking them.
    std::size_t direct_count() const { return direct_; }
    // Off: every list asks every object of the order (for comparisons).
    void use_index(bool on) { use_index_ = on; }
    // Off: every line is asked to draw itself (for comparisons).
    void use_direct(bool on) { use_direct_ = on; }
    // Off: graphic-state writes the model could not list make the order
    // anew, whatever they changed (for comparisons).
    void use_unlisted(bool on) { use_unlisted_ = on; }
    // Off: a zoomed list reads every object it does not ask, those an
    // earlier one left out too (for comparisons).
    void use_left_out(bool on) { use_left_out_ = on; }
    // Off: a zoomed list takes the visible mark off every object it does
    // not ask, as their drawing outside the window would (for comparisons).
    void use_window_marks(bool on) { use_window_marks_ = on; }

    // Whether the last list made showed part of the model and the object is
    // one it did not ask for lying outside its window (a line or point of
    // the module's own with a box that does not meet it), its visible mark
    // left on: such an object is not visible in the viewport.
    bool left_out_by_window(Zor_object* o) const;

private:
    struct Key {
        const Zor_basket_rec* basket = nullptr;
        uint64_t changes = 0;
        std::array<double, 16> view{};
        double width = 0, height = 0;
        uint16_t flags = 0;
        const void* options = nullptr;
        bool hiddenline = false, drawthick = false, batch = false;
        double overshoot = 0;
        uint64_t pens = 0;
        unsigned long window = 0;
        bool operator==(const Key&) const = default;
    };
    // One step of the list: a run of kept lines, or an object drawn again.
    struct Step {
        int32_t run = -1;  // >= 0: runs_[run]
        D2con_draw_item item;
    };
    Key key_of(D2con_d2_viewport* vp, Zor_basket_rec* basket) const;
    const std::vector<D2con_draw_item>& order(D2con_d2_viewport* vp, Zor_basket_rec* basket, bool* kept);
    // The steps of one build (s_display_list.cpp).
    class Build_pass;
    bool build(D2con_d2_viewport* vp, Zor_basket_rec* basket, const Key& key);
    bool replay(D2con_d2_viewport* vp);
    // Forgets the plain marks unless they were seen under this key (the
    // view and its size aside).
    void check_plain(const Key& key);
    // The places in the order of the objects that may show in the window;
    // false when every object is to be asked.
    bool in_window(D2con_d2_viewport* vp, std::vector<uint32_t>* places);
    // Makes the index of the kept order's boxes when it is not up to date.
    void index_order();
    // The index of order_'s places in the viewport (s_shown_place.h), of
    // every kind that knows its place, for the places redrawn.
    void index_places(D2con_d2_viewport* vp, Zor_basket_rec* basket);
    // Whether no graphic-state write since the kept order was made shows,
    // hides or takes out an object of the viewport (order_for_erase).
    bool order_states_kept(D2con_d2_viewport* vp, Zor_basket_rec* basket) const;
    // Takes the visible mark off the objects of the order not at `places`
    // (ascending), as their drawing outside the window would.
    void leave_out_unasked(D2con_d2_viewport* vp, const std::vector<D2con_draw_item>& items,
                           const std::vector<uint32_t>& places);
    // Brings the kept order up to the graphic-state writes since it was
    // last used; false when one of them changes the order.
    bool follow_state_changes(D2con_d2_viewport* vp, Zor_basket_rec* basket);
    void find_marked();
    // Gives the objects at `places` that a window before left out their
    // visible mark back, so that the window now asks them.
    void give_back_clipped(D2con_d2_viewport* vp, const std::vector<D2con_draw_item>& items,
                           const std::vector<uint32_t>* places, std::size_t count);

    bool valid_ = false;
    bool drawing_ = false;
    Key key_;
    uint64_t marks_ = 0;
    std::vector<grs_line_run> runs_;
    std::vector<Step> steps_;

    bool order_valid_ = false;
    const Zor_basket_rec* order_basket_ = nullptr;
    uint64_t order_changes_ = 0;
    bool order_descending_ = false;
    bool order_batch_ = false;
    // The base order (s_order.h) of the viewport's candidates, and the
    // places in it of the highlighted ones.
    std::vector<D2con_draw_item> order_;
    std::vector<uint32_t> marked_;
    // Per place of order_: 1 when the line draws one solid segment alone.
    std::vector<uint8_t> plain_;
    // Per place of order_: 1 when the last walk over what a zoomed list did
    // not ask found the object without its visible mark and no write gave
    // it back since.
    std::vector<uint8_t> left_out_;
    // Per place of order_: not 0 when a drawing of this list took the
    // visible mark off because the object lay outside the window (2 when
    // the object was present in the viewport then, else 1); the next list
    // that asks the object gives it back first, unless a write by someone
    // else of its visible or present mark came since or it is present no
    // longer as it was.
    std::vector<uint8_t> clipped_;
    Key plain_key_;
    D2con_type_methods order_methods_;
    D2con_spatial_index order_index_;  // of order_'s boxes
    bool order_index_valid_ = false;
    D2con_spatial_index place_index_;
    bool place_index_valid_ = false;
    Key place_key_;  // the viewport's key it was made under, without the model's changes
    bool use_index_ = true;
    bool use_direct_ = true;
    bool use_unlisted_ = true;
    bool use_left_out_ = true;
    bool use_window_marks_ = true;
    // The window of the last list made, when it left out what lies outside
    // it without taking marks off, and whether it left the points in.
    bool window_out_ = false;
    bool window_out_points_kept_ = false;
    D2con_index_box window_out_box_{};
    D2con_index_box window_{};  // of the last in_window
    std::size_t asked_ = 0;
    std::size_t direct_ = 0;
    Last last_ = Last::none;
    bool last_order_kept_ = false;
    bool erase_order_made_ = false;
    std::size_t orders_made_ = 0;
};
