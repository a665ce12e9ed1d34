#pragma once

// A small schema for the script-binding tests: a stand-in of the basic
// module (the model type "user", the enumerations the object system looks
// up, the file-name value "symbolic_name" and the loading actions
// "uda_load" and "udo_load" with their definition records, see
// geo_install_definition_readers) and the application "geo":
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
//   events   ping (value real, journalled), pong (passive); in the basic
//            stand-in cancel_event and choose_event (a file name), passive;
//            then text_event, select_event and value_event, passive; then
//            the dialogs' passive events (prop_or_par_event, cancel_act_event,
//            star_ok_event, enum_event, recurs_act_event, ...)
//   origin   () -> point, an action without parameters
//   solutions point_root (a, root: a selector whose candidates are sqrt(|a|),
//            0 and -sqrt(|a|), only 0 for a = 0; fails unless root * root = a)
//            -> point at (root, 0)
//            point_at_pick (at: an explicit selector whose SELECT sets it to
//            1) -> point; in the basic stand-in undo_event and the edit
//            dialog's events (up_event, act_rec_event, remove_manip_event,
//            remove_action_event, sel_show_*_event, result_event,
//            redefine_event, action_event), passive; point_xy is listed
//            among the point's creating actions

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

struct Geo_schema {
    zor_node_rec* basic = nullptr;
    zor_node_rec* o_user = nullptr;
    zor_node_rec* v_symbolic_name = nullptr;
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
    zor_node_rec* e_cancel = nullptr; // basic, passive
    zor_node_rec* e_choose = nullptr; // basic, passive, carries a file name
    std::unique_ptr<Zor_application> basic_app;
    std::unique_ptr<Zor_application> geo_app;

    zor_node_rec* par(zor_node_rec* action, const char* name) const;

    // basic, passive: the text window's text_event (carries a Geo_text),
    // select_event, value_event (carries the value itself)
    zor_node_rec* e_text = nullptr;
    zor_node_rec* e_select = nullptr;
    zor_node_rec* e_value = nullptr;

    // basic, passive: the selection's events (see geo_selection_event_names),
    // in that order; they carry nothing of their own.
    std::vector<zor_node_rec*> e_selection;
    // A basic event of the stand-in by name (null: none).
    zor_node_rec* basic_event(const char* name) const;
    // geo's object groups: shapes (point, segment), hidden (implicit:
    // marker), numbers (number, point), nothing (no types)
    zor_node_rec* og_shapes = nullptr;
    zor_node_rec* og_hidden = nullptr;
    zor_node_rec* og_numbers = nullptr;
    zor_node_rec* og_empty = nullptr;
    zor_node_rec* o_group = nullptr; // basic: a group object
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
    zor_node_rec* e_toggle = nullptr; // the dialogs' toggle_event
    // basic, passive: the main loop's mode events and pseudo_temp_act_event
    zor_node_rec* e_create = nullptr;
    zor_node_rec* e_edit = nullptr;
    zor_node_rec* e_delete = nullptr;
    zor_node_rec* e_stop = nullptr;
    zor_node_rec* e_pseudo_temp_act = nullptr;
    zor_node_rec* e_enum = nullptr; // basic, passive: carries a field node
    zor_node_rec* e_undo = nullptr;   // basic, passive: the edit dialogs' undo
    // basic: the icon enumeration "icons" whose fields are the ruler icons'
    // icon nodes (field i shows bitmap i + 1 of the basic cache), and the
    // ruler icons' events, passive, in the order of geo_ruler_icon_names
    zor_node_rec* en_icons = nullptr;
    std::vector<zor_node_rec*> e_ruler;
};

// The ruler icons' icon nodes and event nodes, pairwise.
const std::vector<std::pair<const char*, const char*>>& geo_ruler_icon_names();

// The names of the selection events in Geo_schema::e_selection.
const std::vector<const char*>& geo_selection_event_names();

const Geo_schema& geo();
void geo_build_schema();
// The same with the basic module's object "view", for programs that show
// views in viewports.
void geo_build_schema_with_views();
void geo_free_schema();

// The values that the event "ping" received, in order.
std::vector<double>& geo_pings();
Geo_point* geo_point(Zor_object* object);

// Builds the schema (once), a model named "m" (or as given; "" for an
// unnamed one) made active, and registers the bindings; for a program run
// of the tests.
Zor_object* geo_new_model(const char* name = "m");

// The definition records of user-definition files, as the basic module
// reads them: a UDA file (UDO file) makes a user-defined action (object
// type) node with the file's number and a definition record on the file's
// model. Connects the object system to the model files too.
void geo_install_definition_readers();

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
