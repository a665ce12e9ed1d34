#pragma once

// The selectors of a contour (or plane) on construction from the positions
// at which its elements were picked (see a_contour_cut.h for what a
// selector holds).

#include "gdglib/gdg_vector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Zor_object;
class Zor_par;

// The fields of a selector as its value holds them: the cut point number
// or code, ends its contour, closed, direction.
struct D2con_selector_fields {
    int8_t number = 0;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
};

// One picked element, where it was picked (in its world) and its selector.
struct D2con_selector_entry {
    Zor_object* element = nullptr;
    GDGVector pick;
    D2con_selector_fields which;
};

// A full circle or full ellipse.
bool d2con_element_is_closed(Zor_object* element);
// Which way the element runs from its start vertex v towards the pick p.
bool d2con_element_direction(Zor_object* element, const GDGVector& p, const GDGVector& v);
// The same at the free end of an open contour, v being the vertex between
// the end element and its neighbour.
bool d2con_open_end_direction(Zor_object* end, Zor_object* neighbour, const GDGVector& p, const GDGVector& v);

// The vertex between entry `added` and the one before it, of the contour
// that begins at `first`: the cut point nearest to the new pick. When they
// do not meet, the contour before is closed or left open and the new entry
// starts the next one (`starts_contour`). False when a free end is not
// allowed.
bool d2con_contour_select_vertex(std::vector<D2con_selector_entry>& entries, std::size_t first, std::size_t added,
                                 bool& starts_contour);
// The last entry ends the contour from `first`: closed where it meets the
// first element, else open with free ends that only a limited line or an
// arc may have (false, and code 'c' or 'b' in the last selector).
bool d2con_contour_close_selectors(std::vector<D2con_selector_entry>& entries, std::size_t first, std::size_t last);
// The last entry ends the contour from `first` with two free ends, also
// where it meets the first element; false as for a close.
bool d2con_contour_leave_open(std::vector<D2con_selector_entry>& entries, std::size_t first, std::size_t last);
// Every selector of the entries, element after element, as the user picks
// them; false when a free end was not allowed.
bool d2con_contour_selectors(std::vector<D2con_selector_entry>& entries);
// The fields into a sequence's selector parameter; nothing when it holds
// no selector.
void d2con_coc_store_selector(Zor_par* which, const D2con_selector_fields& fields);
