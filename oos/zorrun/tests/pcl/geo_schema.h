#pragma once

// The tests' small geometry application "geo", registered after the basic
// module as a program's own application (a start-up step, see
// geo_build_schema); the module's own nodes that the tests name
// are looked up once the applications are completed (Geo_schema: basic,
// o_user, o_group, the value input's and the dialogs' events, the popups'
// values). geo holds:
//
//   values   real, text, vec (x, y; script type "vec" with x, y and manip_by)
//   enum     mode: fast, slow
//   objects  point (objval pos: vec), number (objval val: real),
//            segment (objvals a, b: vec), marker (properties target: point,
//            tag: mode; objval note: text)
//   actions  point_xy (x, y) -> point
//            point_offset (p: point, d: real, a model optional) -> point at
//                p + (d, 0); fails for d < 0
//            point_shift (p: point as victim, dx), a void manipulator
//            point_mid (pts: star of point) -> point at their mean
//            point_alt (src: point | real) -> point
//            point_seq (s: sequence of x, y) -> point
//            point_split (p: point, n) -> point, and n effects at p + (k, 0)
//            point_drop (x) -> point, a drop action
//            point_named (x), forces the names of its results
//            point_skip (x, extra: skippable real, y) -> point
//            point_of_number (v: number) -> point, point_of_segment (s: segment)
//            segment_of (a, b: point) -> segment
//            mark_at (x) -> marker (its properties are filled first)
//            note (m: mode), a void action
//   events   ping (value real, journalled), pong (passive)
//   origin   () -> point, an action without parameters
//   solutions point_root (a, root: a selector whose candidates are sqrt(|a|),
//            0 and -sqrt(|a|), only 0 for a = 0; fails unless root * root = a)
//            -> point at (root, 0)
//            point_at_pick (at: an explicit selector whose SELECT sets it to
//            1) -> point; point_xy is listed among the point's creating
//            actions
//   any      point_any (o: an object of any type) -> point; point_either
//            (e: point | number, model optionals) -> point
//   lists    point_sum (items: star of item_point: point | item_value: real) -> point
//            at the sum of the points' x and the numbers; points_shift (ps:
//            star of points as victims, dx), a void manipulator
//   nested   point_at_or_xy (w: w_xy: sequence of wx, wy | w_point:
//            point) -> point; point_path (below) a repetition of sequences

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Geo_real : public Zor_value {
public:
    double v = 0;
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override;
    zor_node_rec* get_node() const override;
};

class Geo_text : public Zor_value {
public:
    std::string text;
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override;
    zor_node_rec* get_node() const override;
};

class Geo_vec : public Zor_value {
public:
    double x = 0, y = 0;
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override;
    zor_node_rec* get_node() const override;
};

class Geo_point : public Zor_object {
public:
    using Zor_object::Zor_object;
    Geo_vec pos;
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
};

class Geo_number : public Zor_object {
public:
    using Zor_object::Zor_object;
    Geo_real val;
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
};

class Geo_segment : public Zor_object {
public:
    using Zor_object::Zor_object;
    Geo_vec a, b;
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
};

class Geo_marker : public Zor_object {
public:
    using Zor_object::Zor_object;
    Zor_object* target = nullptr;
    zor_node_rec* tag = nullptr;
    Geo_text note;
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override;
    void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field) override;
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    using Zor_object::GET_PROPERTY;
    using Zor_object::SET_PROPERTY;
};

// A place given by a point or by a number: the branch of its alternative
// property "at" that was chosen (none before) and its object.
class Geo_anchor : public Zor_object {
public:
    using Zor_object::Zor_object;
    zor_node_rec* branch = nullptr;
    Zor_object* at = nullptr;
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override;
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    using Zor_object::GET_PROPERTY;
    using Zor_object::SET_PROPERTY;
};

// A figure: the point its one property (a circle's centre, a blob's spot)
// refers to.
class Geo_figure : public Zor_object {
public:
    using Zor_object::Zor_object;
    Zor_object* at = nullptr;
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override;
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    using Zor_object::GET_PROPERTY;
    using Zor_object::SET_PROPERTY;
};

struct Geo_schema {
    // The module's application node and its user object type.
    zor_node_rec* basic = nullptr;
    zor_node_rec* o_user = nullptr;
    zor_node_rec* geo = nullptr;
    zor_node_rec* v_real = nullptr;
    zor_node_rec* v_text = nullptr;
    zor_node_rec* v_vec = nullptr;
    zor_node_rec* en_mode = nullptr;
    zor_node_rec* o_point = nullptr;
    zor_node_rec* ov_pos = nullptr;
    zor_node_rec* o_number = nullptr;
    zor_node_rec* o_segment = nullptr;
    zor_node_rec* o_marker = nullptr;
    zor_node_rec* a_point_xy = nullptr;
    zor_node_rec* a_point_offset = nullptr;
    zor_node_rec* a_point_shift = nullptr;
    zor_node_rec* a_point_split = nullptr;
    zor_node_rec* a_point_drop = nullptr;
    zor_node_rec* a_note = nullptr;
    zor_node_rec* e_ping = nullptr;
    zor_node_rec* e_cancel = nullptr; // basic
    std::unique_ptr<Zor_application> geo_app;

    zor_node_rec* par(zor_node_rec* action, const char* name) const;

    // basic: the text window's text_event, select_event, value_event
    zor_node_rec* e_text = nullptr;
    zor_node_rec* e_select = nullptr;
    zor_node_rec* e_value = nullptr;

    // An event of the basic module by name (null: none).
    zor_node_rec* basic_event(const char* name) const;
    // geo's object groups: shapes (point, segment), hidden (implicit:
    // marker), numbers (number, point), nothing (no types)
    zor_node_rec* og_shapes = nullptr;
    zor_node_rec* og_hidden = nullptr;
    zor_node_rec* og_numbers = nullptr;
    zor_node_rec* og_empty = nullptr;
    zor_node_rec* o_group = nullptr; // basic: the group object type
    // origin () -> point at (0, 0), without parameters
    zor_node_rec* a_origin = nullptr;
    // create mode: menus geo_menu (points, notes), more_menu (notes), the
    // temporary aux_menu (points) and an implicit one; the group points
    // holds point_xy, origin and the object type number, notes holds note
    zor_node_rec* g_points = nullptr;
    zor_node_rec* g_notes = nullptr;
    zor_node_rec* m_geo = nullptr;
    zor_node_rec* m_more = nullptr;
    zor_node_rec* m_aux = nullptr;
    zor_node_rec* a_point_root = nullptr;
    zor_node_rec* a_point_at_pick = nullptr;
    zor_node_rec* e_toggle = nullptr; // basic: the dialogs' toggle_event
    // basic: the main loop's mode events and pseudo_temp_act_event
    zor_node_rec* e_create = nullptr;
    zor_node_rec* e_edit = nullptr;
    zor_node_rec* e_delete = nullptr;
    zor_node_rec* e_stop = nullptr;
    zor_node_rec* e_pseudo_temp_act = nullptr;
    zor_node_rec* e_enum = nullptr; // basic: the enumeration forms' event
    zor_node_rec* e_undo = nullptr; // basic: the edit dialogs' undo
    // basic: the popups' file name, colour and language values
    zor_node_rec* v_filename = nullptr;
    zor_node_rec* v_color = nullptr;
    zor_node_rec* v_language = nullptr;
    // point_any (o: an object of any type) -> point at a point's position or
    // at (value, 0) of a number
    zor_node_rec* a_point_any = nullptr;
    // point_either (e: e_point: point | e_number: number, each a model
    // optional) -> point as point_any
    zor_node_rec* a_point_either = nullptr;
    // cluster (property members: star of member: point), kept in its
    // property list; anchor (property at: at_point: point | at_number:
    // number, the chosen branch held by the object, see Geo_anchor);
    // point_path (legs: star of leg: sequence of lx, ly) -> point at the sum
    // of the legs
    zor_node_rec* o_cluster = nullptr;
    zor_node_rec* p_cluster_members = nullptr;
    zor_node_rec* o_anchor = nullptr;
    zor_node_rec* p_anchor_at = nullptr;
    zor_node_rec* a_point_path = nullptr;
    // the action group "constructions" (point_root, point_offset,
    // point_mid), the last group of geo_menu
    zor_node_rec* g_constructions = nullptr;
    // figure, selectable, with the sub-object types blob (implicit; property spot:
    // point), square (no input) and circle (property centre: point), which has the
    // sub-object type ring; Geo_figure objects. point_gather (items: star of
    // gather: g_point: point | g_figure: figure) -> point at the sum of the
    // points' x and the number of figures as y.
    zor_node_rec* o_figure = nullptr;
    zor_node_rec* o_blob = nullptr;
    zor_node_rec* o_square = nullptr;
    zor_node_rec* o_circle = nullptr;
    zor_node_rec* p_circle_centre = nullptr;
    zor_node_rec* o_ring = nullptr;
    zor_node_rec* a_point_gather = nullptr;
};

const Geo_schema& geo();
// Registers geo (once) after the basic module; the start-up completes and
// initialises the applications.
void geo_build_schema();
void geo_free_schema();

// The values that the event "ping" received, in order.
std::vector<double>& geo_pings();
Geo_point* geo_point(Zor_object* object);

// A model named "m" (or as given; "" for an unnamed one) made active, with
// the bindings registered; for a program run of the tests.
Zor_object* geo_new_model(const char* name = "m");

// A model (named "m", made active) read from a model file; its objects and
// actions get new numbers of this run. None when the file cannot be read.
Zor_object* geo_load_model(const char* path);

// Saves a model as a save command does: the file history is told of the
// save (comment "session"), then the model file writer writes the file.
bool geo_save_model(Zor_object* model, const char* path);

// A text dump of a model's structure: objects in the order their basket
// holds them (type, name, marks, object values, properties, creating action
// with its parameters, user attributes), then the actions that produce no
// object. Objects are named by their position, never by unique number, so
// two models built by the same operations give the same text.
std::string geo_dump_model(Zor_basket_rec* model);
