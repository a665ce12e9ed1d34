#pragma once

// The value of a symbol of the drawing (the symbol object and every symbol
// value the symbol commands compute): the drawable part (world, colour,
// flags), the make-up part (font, italic and width-factor objects) and the
// symbol data (v2uru_values/s_symbol_data.h), in this order in memory, in
// the model file and in the script form. Node symbol_rec, record version 3.
//
// File form: the drawable part with its payload flag; only when the flag is
// set the make-up and the symbol data follow.
//
// Script form: (world, the kind's name, the kind's elements). Reading it
// gives world1 and world2 the record's world, lays a balloon out from its
// offset (paper units) and gives the section entries the record's world.
//
// Script attributes: "tolsort", "isort", "world", "font", "th", "xdt",
// "ydt", "xdl", "ydl" (read-only), "symbol_Position",
// "symbol_Identification", "symbol_Quantity" and their numbers
// ("..._r"), "form_frame".
//
// Two records are equal when their symbol data are: the kind, the height
// object and what the kind uses of the points, texts, angle, worlds and its
// own parts (the drawable and make-up parts take no part, as for the
// module's other records).

#include "v2uru_values/s_makeup.h"
#include "v2uru_values/s_symbol_data.h"
#include "v2uru_values/v_v2uru_value.h"

#include "basic_records/v_pattern.h"
#include "d2con_values/s_drawable.h"
#include "gdglib/gdg_matrix.h"

class Zor_action;
class world_2d_rec;

class V2uru_symbol_rec : public V2uru_value, public g2d_drawable, public g2d_makeup, public symbol_rec {
public:
    BASIC_VALUE_CLASS(V2uru_symbol_rec);
    static constexpr const char* class_name = "V2uru_symbol_rec";
    // The record version written with every value.
    static constexpr int record_version = 3;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // This record becomes the source's symbol data (without its height
    // reference) carried by the matrix, in the source's world; its height,
    // make-up, flags and colour stay.
    void transform(const V2uru_symbol_rec& source, const GDGMatrix& matrix);
    // The record in its world's own coordinates and back (a world placed in
    // space); memory receives the result, this record is answered unchanged
    // for a world that is not placed.
    V2uru_symbol_rec* d3_to_intern(V2uru_symbol_rec* memory) const;
    V2uru_symbol_rec* intern_to_d3(V2uru_symbol_rec* memory) const;
    bool is_valid() const;

    // Lays a balloon out around the part point p: without action the
    // centre lies (bx, by) paper units from p; after "posball_onpoint" at
    // (bx, by, bz); beside or above the balloon that the position's
    // "refbal" holds for "posball_besideball" and "posball_aboveball".
    // Another action, or a display form outside 0 to 3, clears ok.
    void place_balloon(const GDGVector& p, double bx, double by, double bz, Zor_action* action, bool& ok);
    // The width of the texts the balloon shows, in paper units.
    double balloon_text_width() const;
    // The tangent of the italic angle (32767 for an upright angle), 0
    // without italic object.
    double italic_slant() const;
    // The magnitude of the width factor, 1 when nearly 0 or without object.
    double width_factor() const;
    // The magnitude of the height object's length (internal units), 0
    // without object; and in the current length unit.
    double height_value() const;
    double height_in_unit() const;
    // The view scale of the record's world, 1 without world.
    double view_scale() const;
    const world_2d_rec* world_record() const;
};

// The point (x, y) of one world at the same place of the view in another:
// view_to_intern of `to` applied to intern_to_view of `from`; z 0.
GDGVector v2uru_point_to_world(double x, double y, Zor_object* from, Zor_object* to);

// A text as a number for the balloon attributes: the number when the text
// is a number followed by nothing but white space, else -1.
double v2uru_text_as_number(const char* text);
