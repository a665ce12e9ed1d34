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
//   any      point_any (o: an object of any type) -> point; point_either
//            (e: point | number, model optionals) -> point
//   lists    in the basic stand-in the repetition editor's events
//            (star_insert_event ... star_pos_event), passive; point_sum
//            (items: star of item_point: point | item_value: real) -> point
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
    // basic, typed in the text window: the popups' file name, colour and
    // language values (Geo_filename, Geo_color, Geo_language)
    zor_node_rec* v_filename = nullptr;
    zor_node_rec* v_color = nullptr;
    zor_node_rec* v_language = nullptr;
    // point_any (o: an object of any type) -> point at a point's position or
    // at (value, 0) of a number
    zor_node_rec* a_point_any = nullptr;
    // point_either (e: e_point: point | e_number: number, each a model
    // optional) -> point as point_any
    zor_node_rec* a_point_either = nullptr;
    // basic: the save commands model_save (model, keep_write_access, eval,
    // fname, comment), layer_save_external (layer, keep_write_access, fname,
    // comment), uda_save and udo_save (name, keep_write_access, eval, fname,
    // comment); the saved element is a text, the flags are reals, fname a
    // symbolic_name that starts out given ("preset": the element's own file).
    // They record what they were given (geo_saves) and fail for an element
    // named in geo_failing_saves. And the blob kind "external_layer".
    zor_node_rec* a_model_save = nullptr;
    zor_node_rec* a_layer_save_external = nullptr;
    zor_node_rec* a_uda_save = nullptr;
    zor_node_rec* a_udo_save = nullptr;
    // basic: the icon enumeration "icons" whose fields are the ruler icons'
    // icon nodes (field i shows bitmap i + 1 of the basic cache), and the
    // ruler icons' events, passive, in the order of geo_ruler_icon_names
    zor_node_rec* en_icons = nullptr;
    std::vector<zor_node_rec*> e_ruler;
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
    // basic: the action group "constructions" (point_root, point_offset,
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

// What the save commands of the stand-in ran: "<action> <element>
// eval=<0|1|-> keep=<0|1> fname=<text> comment=<text>", in order.
std::vector<std::string>& geo_saves();
std::vector<std::string>& geo_failing_saves();

// The ruler icons' icon nodes and event nodes, pairwise.
const std::vector<std::pair<const char*, const char*>>& geo_ruler_icon_names();

// The names of the selection events in Geo_schema::e_selection.
const std::vector<const char*>& geo_selection_event_names();

const Geo_schema& geo();
void geo_build_schema();
// The same with the basic module's object "view", for programs that show
// views in viewports.
void geo_build_schema_with_views();
// Only the application "geo", registered after the basic module (a step of
// a program's start-up): the module's own nodes answer the lookups of the
// stand-in's names (basic_event) and fill the stand-in's places (e_cancel,
// e_text, o_user, v_filename, e_selection, e_ruler ...; e_choose, which the
// module lacks, stays null), geo holds its menus and action groups.
void geo_register_beside_module();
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

// The basic module's values that the popups edit, as far as they use them.
// A file name: a string reads as a path, and it writes its full name.
class Geo_filename : public Zor_value {
public:
    Geo_filename();
    ~Geo_filename() override;
    std::string dir = ".", name, ext, filter = "*", io_reason;
    // Directory up to the last slash ("." without one, "/" for a leading
    // one), then name and extension (not split at a leading dot).
    void set_path(const std::string& path);
    std::string full_name() const;
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    zor_node_rec* get_node() const override;
};

// A colour word, read and written as an integer.
class Geo_color : public Zor_value {
public:
    Geo_color();
    ~Geo_color() override;
    int32_t word = 0;
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    zor_node_rec* get_node() const override;
};

// The chosen language's name, read and written as a string.
class Geo_language : public Zor_value {
public:
    Geo_language();
    ~Geo_language() override;
    std::string language;
    void COPY(const Zor_value* source, int) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override;
    zor_node_rec* get_node() const override;
};

// How many of the three kinds of values exist now.
int geo_popup_values_alive();

// The basic module's operations on these values for the popups, and its
// language table: english En, deutsch De, francais Fr.
class Pcl_popup_values_interface;
Pcl_popup_values_interface& geo_popup_values();
// The user objects whose user actions the action "load_user_actions" of
// the basic module loaded, in order.
std::vector<Zor_object*>& geo_loaded_users();
