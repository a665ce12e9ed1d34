#pragma once

// A contour or plane on construction made without a user picking: the
// caller describes each element by a position on it, the element and a
// turning flag, and the builder creates the action, fills its star as if a
// user had picked every element there, computes the selectors, closes the
// action and names its result "K" and the action's number.
//
// Calling order: construct, set the value slots, create_action, then for
// every contour (every boundary of a plane) append its entries,
// fill_parameters and renew_list, then close_action.
//
// The entries of one contour are its elements in order, followed by one
// that only orients the last element's pick: for a closed contour and for
// every plane the builder adds a copy of the first entry itself; for an
// open contour the caller adds an entry at the end point of the last
// element, with that element and `reversed` set. One entry alone is a
// contour of one element.

#include "d2con_core/s_coc_selectors.h"
#include "d2con_values/s_double_linked_list.h"

#include "dbm/dbm_defs.h"
#include "gdglib/gdg_vector.h"

#include <cstddef>
#include <vector>

// One element as if picked: a position on it, the element (a line, circle
// or ellipse) and, for circles and ellipses, whether the pick is shifted
// counter-clockwise (set) or clockwise (clear).
class coc_object {
public:
    coc_object() = default;
    coc_object(const GDGVector& point, Zor_object* object, bool reversed);
    // At the position of a point object.
    coc_object(Zor_object* point_object, Zor_object* object, bool reversed);

    const GDGVector& get_point() const { return point_; }
    Zor_object* get_object() const { return object_; }
    bool get_reversed() const { return reversed_; }

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

private:
    GDGVector point_;
    Zor_object* object_ = nullptr;
    bool reversed_ = false;
};

// The entries of one contour; the list owns them.
class coc_object_list : public DoubleLinkedList {
public:
    coc_object_list() = default;
    ~coc_object_list() { destroy(); }

    void append(coc_object* entry) { DoubleLinkedList::append(entry); }
    // The next entry of the walk that reset() started; none at the end.
    coc_object* next() { return static_cast<coc_object*>(DoubleLinkedList::next()); }
    // Every entry back to its pool; the links stay.
    void delete_all();
    // Every entry and link back to its pool.
    void destroy();

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

// The selector computation the builder runs: the vertex between entry
// `added` and the one before it (see d2con_contour_select_vertex), and
// the closing of the contour from `first` to `last`.
using coc_select_callback = bool (*)(std::vector<D2con_selector_entry>&, std::size_t first, std::size_t added,
                                     bool& starts_contour);
using coc_close_callback = bool (*)(std::vector<D2con_selector_entry>&, std::size_t first, std::size_t last);

class coc_create_contour_plane {
public:
    explicit coc_create_contour_plane(bool is_contour);
    ~coc_create_contour_plane();
    coc_create_contour_plane(const coc_create_contour_plane&) = delete;
    coc_create_contour_plane& operator=(const coc_create_contour_plane&) = delete;

    // The action in the active model: contour_onconstruction or
    // plane_onconstruction. Plain: made as it stands; otherwise its
    // pre-action runs too when its node asks for one. The value slots that
    // are set go into it. False when no action could be made.
    bool create_action(bool plain);
    // The list's entries as one contour (boundary) of the star, `closed`
    // saying whether that contour closes (a plane's always do).
    void fill_parameters(bool closed);
    // A new star sequence choosing the element in the branch of the node;
    // false when the element does not fit the branch.
    bool append_element(Zor_object* element, zor_node_rec* alternative);
    // The branch for the entry's element; none for other kinds.
    zor_node_rec* alternative_node(const coc_object& entry) const;
    // Closes the action; on success its result is drawn and named "K" and
    // the action's number. False when the action could not be closed (the
    // caller deals with it then).
    bool close_action();

    Zor_action* get_action() const { return action_; }
    // The closing of the contours filled from now on, in place of the one
    // create_action chose.
    void set_close_callback(coc_close_callback close) { close_ = close; }
    void append_coc_object(coc_object* entry) { list_->append(entry); }
    // A fresh empty list; the old one goes with its entries.
    void renew_list();
    coc_object_list* get_list() const { return list_; }

    // Value slots, none when not set: the z level; for planes also the
    // hatch distance and angle, the fill style and fill colour.
    Zor_object* z = nullptr;
    Zor_object* d = nullptr;
    Zor_object* a = nullptr;
    Zor_value* fill = nullptr;
    Zor_value* fill_color = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

private:
    // Where the entry's element counts as picked, given the entry after it.
    GDGVector pick_of(const coc_object& entry, const coc_object& after) const;
    void store_selectors(std::size_t from, const std::vector<D2con_selector_entry>& entries);

    Zor_action* action_ = nullptr;
    coc_object_list* list_ = nullptr;
    Zor_star* star_ = nullptr;
    zor_node_rec* sequence_node_ = nullptr;
    zor_node_rec* alternative_node_ = nullptr;
    zor_node_rec* which_node_ = nullptr;
    coc_select_callback select_ = nullptr;
    coc_close_callback close_ = nullptr;
    bool is_contour_;
    // The selector parameters of the star's sequences, in star order.
    std::vector<Zor_par*> selectors_;
};
