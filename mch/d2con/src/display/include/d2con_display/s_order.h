#pragma once

// The ordered redraw of 2D viewports. Elements with a drawing level (the
// length object they name as "z") are drawn level by level, areas before
// curves on each level; the other drawable objects get their own pass and
// highlighted objects come last, over the others. The descending order
// (output flag 0x2, the plotters' order) reverses it: coordinate systems
// and the objects without a level first, then the levels from the highest
// down, curves before areas. The redraw polls STOP between objects.

#include "runtime/mem_map_aside.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Zor_object;
class Zor_viewport_window;
struct zor_node_rec;

// The objects of one viewport in the order they are drawn; the marked
// (highlighted) ones are drawn highlighted. `objects` are the drawable
// objects in model order.
struct D2con_draw_item {
    Zor_object* object = nullptr;
    bool highlighted = false;
};
std::vector<D2con_draw_item> d2con_drawing_order(const std::vector<Zor_object*>& objects, bool descending);
// The same order before the highlighted objects are put last, all items
// unmarked: it depends on the objects and their levels only, not on their
// graphic state. The drawing order is its unmarked items followed by its
// marked ones (ascending) or the whole of it with the marks (descending).
std::vector<D2con_draw_item> d2con_base_drawing_order(const std::vector<Zor_object*>& objects, bool descending);
// What is known of each object type, found once a type: a model holds few
// types and its objects come in runs of a few, so a small table by the
// type's address answers without a search (a type that meets another's
// slot is found again, never answered wrongly).
template <class T>
class D2con_by_type {
public:
    template <class Find>
    const T& get(const zor_node_rec* type, Find find)
    {
        Slot& slot = slots_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % slots_.size()];
        if (!slot.filled || slot.type != type)
            slot = {type, find(), true};
        return slot.value;
    }

private:
    struct Slot {
        const zor_node_rec* type = nullptr;
        T value{};
        bool filled = false;
    };
    std::array<Slot, 64> slots_{};
};

// The same order made while the objects are found, in model order, so that
// each is read once: add them, then take the order (the builder is empty
// again after it).
class D2con_order_builder {
public:
    // Only the lists the order's direction reads are filled.
    explicit D2con_order_builder(bool descending) : descending_(descending) {}
    void reserve(std::size_t n);
    void add(Zor_object* o);
    std::vector<D2con_draw_item> take();

private:
    struct Kinds {
        bool level = false, coordinate = false;
    };
    // The elements of one length object on its level; the first length's
    // other elements begin in the room below.
    struct Level_of_length {
        Zor_object* length = nullptr;
        std::vector<Zor_object*> areas, others;
        bool in_room = false;
    };
    // Room for the two long lists of a drawing, as many places as reserve
    // announced: the first length's other elements from its start, the
    // elements without a level from its end (backwards). Together they
    // never need more than one place an object; those that come after the
    // room is full go to the ends of the lists' vectors.
    struct Room {
        std::unique_ptr<Zor_object*[]> places;
        std::size_t size = 0, low = 0, high = 0;
    };
    struct Level {
        std::vector<std::unique_ptr<Level_of_length>> lengths;  // in the order they were found
    };
    Kinds kinds_of(const Zor_object* o);
    Level_of_length* level_for(Zor_object* z);
    void add_low(Zor_object* o, std::vector<Zor_object*>& after);
    void add_high(Zor_object* o, std::vector<Zor_object*>& after);

    D2con_by_type<Kinds> kinds_;
    std::map<double, Level> levels_;
    std::vector<Zor_object*> coordinates_, rest_, without_level_;
    Zor_object* last_z_ = nullptr;
    Level_of_length* last_level_ = nullptr;
    std::size_t count_ = 0;
    Room room_;
    // Room for the order of as many objects as reserve announced.
    std::vector<D2con_draw_item> order_;
    bool descending_ = false;
    // Last, so that it ends first: it maps the pages of the rooms.
    std::unique_ptr<mem_map_aside> pages_;
};
// Whether the object is drawn in the level pass of the ascending order: an
// element of a level kind that names its level. What has no level (points,
// worlds, texts) is drawn over it.
bool d2con_drawn_on_a_level(Zor_object* o);
// Whether the object belongs in a kept base order of the viewport: what
// d2con_drawable_in asks except the visible mark, which a redraw takes off
// the objects outside the window (and the highlight, see above).
bool d2con_order_candidate(Zor_object* o, Zor_viewport_window* vp);
// The part of that question the graphic-state word answers.
bool d2con_order_state(uint32_t state, Zor_viewport_window* vp);
// The bits of the graphic-state word that answer it.
uint32_t d2con_order_state_bits(Zor_viewport_window* vp);

// Whether the object is drawn in the viewport's redraw: a kept, undeleted
// object present, visible (d2con_visible_in) and shown there (in batch:
// visible).
bool d2con_drawable_in(Zor_object* o, Zor_viewport_window* vp);
// The same as the graphic-state word alone answers it.
bool d2con_drawable_state_in(Zor_object* o, Zor_viewport_window* vp);
// Whether the object is visible in the viewport: its visible mark, unless
// the last redraw of a 2D viewport's display list left it out as lying
// outside its window (D2con_display_list::left_out_by_window), which takes
// no mark off.
bool d2con_visible_in(Zor_object* o, Zor_viewport_window* vp);
// Whether the STOP button asks the redraw to end.
bool d2con_draw_stop_requested();

// Redraws the viewports (empty entries skipped); the objects of each come
// from its display list (s_display_list.h).
void d2con_redraw_viewports(Zor_viewport_window** viewports, int count);
