#pragma once

// The records of the contour search from a picked point and the small
// operations on them that the search, the undo of tracing steps and the
// tracing commands share.
//
// The search keeps its state in double linked lists of elements that meet
// at shared point records: every element that ends at a point refers to the
// same record, which counts its users. An element where the contour
// branches carries a list of branch lists (each a list of elements). The
// cut point of an element is the element whose point is the meeting point
// and whose context names the curve object.

#include "d2con_values/s_double_linked_list.h"

#include "dbm/dbm_defs.h"
#include "gdglib/gdg_records.h"

#include <cstdint>

class Gra_window;

// Flags of a point record.
enum : uint8_t {
    contour_point_flag_1 = 1,
    contour_point_flag_2 = 2,
    contour_point_flag_4 = 4,
};

struct contour_point_rec {
    double x = 0.0;
    double y = 0.0;
    int32_t ref_count = 0;
    uint8_t flags = 0;
};

// The option word of a context: only solid curves take part; branches must
// keep the orientation of the element they leave.
constexpr uint32_t contour_solid_only = 16;
constexpr uint32_t contour_same_orientation = 32;

struct contour_context {
    Zor_object* object = nullptr;   // the curve, in the context of a cut point
    Gra_window* window = nullptr;   // the viewport window of the search
    uint32_t words[2] = {0, 0};
    uint32_t options = 0;
};

struct contour_element {
    contour_point_rec* point = nullptr;
    contour_context* context = nullptr;
    DoubleLinkedList* owner = nullptr;
    DoubleLinkedList* branches = nullptr;  // entries are DoubleLinkedList* of elements
    contour_element* cut_point = nullptr;
    uint8_t orientation = 0;               // bit 1
};

struct contour_search_state {
    static constexpr int list_count = 12;
    static constexpr int elements_list = 9;  // the tenth list: the elements of the search

    Zor_object* object = nullptr;
    int32_t count = 0;
    uint32_t words[2] = {0, 0};
    double limits[2] = {0.0, 0.0};
    uint32_t cleared[10] = {};
    uint8_t flags = 0;
    uint8_t flags2 = 0;
    DoubleLinkedList* lists[list_count] = {};
};

// A step of the tracing stack: a step marker (kind 0, with its second
// byte) or a position (kind 1).
struct contour_tracing_rec {
    uint8_t kind = 0;
    uint8_t second = 0;
    GDGVector position;
    Gra_window* window = nullptr;
    Zor_object* object = nullptr;
};

// Flag changes answer whether the flag changed.
bool contour_point_set_flag(contour_point_rec* point, uint8_t flag);
bool contour_point_clear_flag(contour_point_rec* point, uint8_t flag);
inline bool contour_point_set_flag_2(contour_point_rec* p) { return contour_point_set_flag(p, contour_point_flag_2); }
inline bool contour_point_clear_flag_2(contour_point_rec* p) { return contour_point_clear_flag(p, contour_point_flag_2); }
inline bool contour_point_set_flag_1(contour_point_rec* p) { return contour_point_set_flag(p, contour_point_flag_1); }
inline bool contour_point_clear_flag_1(contour_point_rec* p) { return contour_point_clear_flag(p, contour_point_flag_1); }
inline bool contour_point_set_flag_4(contour_point_rec* p) { return contour_point_set_flag(p, contour_point_flag_4); }
inline bool contour_point_clear_flag_4(contour_point_rec* p) { return contour_point_clear_flag(p, contour_point_flag_4); }
void contour_point_add_reference(contour_point_rec* point);
void contour_point_release_reference(contour_point_rec* point);

// Whether p lies between a and b on a line (the points of the elements).
bool liesInBetween(const contour_element* p, const contour_element* a, const contour_element* b);

// Whether an element of the list has the record as its context; the
// list's cursor is kept.
bool contour_list_contains(DoubleLinkedList* list, const contour_context* context);
// The cursor onto the element, so that next answers it.
void contour_list_seek(DoubleLinkedList* list, contour_element* element);
// The first element whose cut point has x's point record, also in the
// branch lists of the elements met; none when there is none.
contour_element* contour_find_by_point(DoubleLinkedList* list, const contour_element* x);
// Every element of the list gets the list as its owner.
void contour_set_owners(DoubleLinkedList* list);

void contour_init_search_state(contour_search_state* state);
// Flag 4 on the point of every element of the search whose point lacks flag 2.
void contour_mark_free_points(contour_search_state* state);

// The style kind of a line, circle, ellipse or spline (combined reads as
// solid); 0 for other objects.
int32_t contour_style_of_curve(Zor_object* object);
bool contour_curve_admitted_by_style(Zor_object* object, const contour_element* element);

// Whether a and b follow each other in the list of the element that meets a.
bool contour_neighbours(contour_search_state* state, const contour_element* a, const contour_element* b);
// From e on, the first element of its owner list that branches; the one
// before it when that is a full circle or ellipse.
contour_element* contour_start_element(contour_search_state* state, contour_element* e);
// Whether every branch of e starts at the point of the element after e.
bool contour_branches_agree(const contour_element* e);

void contour_set_element_links(contour_element* e, contour_point_rec* point, contour_context* context,
                               DoubleLinkedList* owner);
void contour_clear_element_links(contour_element* e);

void contour_init_tracing_rec(contour_tracing_rec* rec);
// -1 for a missing or empty stack, 0 when the top is no position, else the
// number of positions on top.
int contour_positions_at_top(DoubleLinkedList* stack);
inline bool contour_push_allowed() { return true; }
