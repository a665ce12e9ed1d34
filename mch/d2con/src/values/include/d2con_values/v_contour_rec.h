#pragma once

// The value record of a contour object: its parts and elements (see
// s_contour_parts.h) with its box, in its world. The contour holds no curve
// of its own; its shape is that of the line, circle and ellipse objects its
// elements refer to.
//
// File form (version 1): the drawable part; in the full form the geometry
// part, the box (six reals), the part count (32 bits) and per part its box,
// its closed byte, its element count (32 bits) and per element the element
// object and the source object (each a presence byte and a reference; in
// version 0 a reference without presence byte) and the direction flag (16
// bits). The counts are checked against the bytes left before anything is
// made: a negative count, or one that the rest of the record cannot hold, is
// refused.
//
// Script form: {world, {min}, {max}, parts, {min, max, closed, {sorted,
// object, source}...}...}.

#include "d2con_values/s_contour_parts.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Kex_object_type;
class Zor_object;
class Kex_symbol_rec;
class Zor_mif_buffer_class;

// The script types of one part (a value that owns its part frees it with
// its elements) and of one element.
Kex_object_type* d2con_cont_part_type();
Kex_object_type* d2con_cont_elem_type();

// New parts made of copies of the contour's elements, each element once
// (a later one of the same object goes), sorted into chains that run end to
// start: a chain starts with an element in its own direction and goes on
// with one that begins or ends where it ends. When sorted contours must
// close and a chain does not, the script error "Contour/Plane open" is
// reported and the chains are taken as they close or not. Each part has its
// closed flag and its box; the caller owns them.
std::vector<contourpart_rec*> d2con_sorted_parts(const contour_rec& contour);
// One new part of new elements for the objects in their order, each
// element's object its own source; the caller owns it.
contourpart_rec* d2con_part_of(const std::vector<Zor_object*>& objects);
// New parts of new elements for the objects, directed and split into
// chains (see d2con_sorted_parts); the caller owns them.
std::vector<contourpart_rec*> d2con_chains_of(const std::vector<Zor_object*>& objects);

// One element in the file form and the script form, shared with the plane
// record. The script form refuses a flag outside 0 to 4 and an element
// object (or a source object that is given) of another kind than line,
// circle or ellipse.
bool d2con_write_contour_element(Zor_mif_buffer_class* out, const contourelement_rec& e);
bool d2con_read_contour_element(Zor_mif_buffer_class* in, bool presence_bytes, contourelement_rec* e);
void d2con_store_contour_element(Kex_symbol_rec* group, const contourelement_rec& e);
bool d2con_read_contour_element(Kex_symbol_rec* cell, contourelement_rec* e);
// The least bytes one element takes in the file form.
std::size_t d2con_contour_element_least_bytes(bool presence_bytes);
// A box as six reals; the read leaves the box alone when the bytes lack.
bool d2con_put_box(Zor_mif_buffer_class* out, const boxing_rec& b);
bool d2con_get_box(Zor_mif_buffer_class* in, boxing_rec* b);
// A count (32 bits) that is not negative and that the bytes left can hold,
// each counted thing taking at least `least` bytes.
bool d2con_get_count(Zor_mif_buffer_class* in, std::size_t least, int32_t* count);
// The node event "box" (the box to the result address), "val" (nothing):
// true; false for other events.
bool d2con_box_or_val_event(const zor_node_rec* node, void* data, const boxing_rec& box);

class D2con_contour_rec : public D2con_value, public g2d_drawable, public g2d_geometry, public contour_rec {
public:
    BASIC_VALUE_CLASS(D2con_contour_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // The contour data of the source in new parts and elements (the parts
    // held are kept), the source's world; the style stays.
    void assign_geometry(const D2con_contour_rec& source);
    // Checks the parts' chains, drops empty parts, splits them where a chain
    // starts, takes the world of the first element's object and recomputes
    // the closed flags and the boxes. False (with message 84) when a chain
    // is broken: an element without direction, or one whose start is not
    // where its predecessor ends.
    bool install_parts();
};
