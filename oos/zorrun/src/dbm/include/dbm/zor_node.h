#pragma once

// Schema nodes. Every application module describes its object types,
// values, enumerations, actions, parameters, events and the rest as a tree of
// `zor_node_rec`: a node's `down` is its first list header (or, for a
// reference kind, the node it refers to), the headers chain through `down`,
// and the members of a list chain through `right` from the header's `right`.
// A node's number is its application number shifted left by 14 plus its
// index; nodes made at run time carry dbm_runtime_node_mark.
//
// The node spec (`special`) is the kind's record: the factory of the
// generated class, form positions, per-viewport visualisation slots ...

#include "dbm/dbm_defs.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

struct Zor_node_spec {};

struct zor_node_info_rec {
    int16_t id = 0;
    void* data = nullptr;
    zor_node_info_rec* next = nullptr;
};

inline constexpr uint8_t zor_no_par_place = 0xff;

struct zor_node_rec {
    const char* name = nullptr;
    int16_t bitmap_index = 0;
    int16_t applic_index = 0;
    uint32_t codeset = 0;
    zor_node_rec* right = nullptr;
    zor_node_rec* down = nullptr;
    int16_t typ = 0;
    int16_t version_nr = 0;
    int32_t number = 0;
    Zor_node_spec* special = nullptr;
    zor_node_info_rec* info_list = nullptr;
    zor_node_rec* hnext = nullptr;  // chain of the node cache by number
    uint8_t owns_name = 0;          // the name is a copy that the node frees
    uint8_t in_cache = 0;           // held by the node cache
    uint8_t ud_permanent = 0;       // a user definition that stays loaded
    // On a parameter node of an action: where its parameter stands in the
    // action's chain, as the last search of an action of the node found it
    // (zor_no_par_place while not known). Only a hint: a look-up checks the
    // parameter it finds there (see Zor_action::find_par).
    mutable uint8_t par_place = 0xff;
    // The node's slot in the table by which parameters name it (0: none
    // yet; see dbm/dbm_node_slots.h).
    uint16_t par_slot = 0;

    // Node cache membership (the cache finds nodes by number and by name).
    void insert_into_cache();
    void remove_from_cache();

    // On a kind node "udot", "uda" or "udv": the definition held by a file.
    zor_boolean find_user_definition(Zor_value* file_name, zor_node_rec*& definition,
                                     zor_boolean& found, zor_boolean load,
                                     zor_boolean keep_journal);
    zor_boolean find_or_reload_user_definition(Zor_value* file_name, zor_node_rec*& definition,
                                               zor_boolean& found, zor_boolean load,
                                               zor_boolean reload, zor_boolean free_flag,
                                               zor_boolean keep_journal);
};

// ---------------------------------------------------------------------------
// Factories of the generated classes, as the node specs hold them.
using zor_fref_make_object_instance = Zor_object* (*)(Zor_basket_rec* basket, Zor_action* creator,
                                                      uint32_t unique_nr, Zor_id* id,
                                                      zor_node_rec* node);
using zor_fref_make_action_instance = Zor_action* (*)(Zor_basket_rec* basket, uint32_t unique_nr,
                                                      Zor_id* id, zor_boolean make_result,
                                                      zor_node_rec* node);
using zor_fref_make_par_instance = Zor_par* (*)(zor_node_rec* node);
using zor_fref_make_value_instance = Zor_value* (*)();
using zor_fref_make_event_instance = Zor_event* (*)();
// The parameter node's show, cursor and draft routines belong to the dialog;
// the object system only stores them.
using zor_fref_par_control = void (*)();
// The pre or post action that an alternative node itself carries: the
// parameter is whatever stands in the alternative's place (the chosen
// branch once there is one).
using zor_fref_par_pre_post = void (*)(Zor_par* par, Zor_action* action, const Dbm_reason* reason);

struct Zor_object_node_spec : Zor_node_spec {
    int32_t form_x_pos = -1;
    int32_t form_y_pos = -1;
    void* vis_methods[10] = {};  // the type's visualisation method per viewport number
    uint32_t viewport_bits = 0;  // bit n visible, n + 10 direct, n + 20 indirect
    zor_fref_make_object_instance make_inst = nullptr;

    constexpr explicit Zor_object_node_spec(zor_fref_make_object_instance make) : make_inst(make) {}
};

// A creator class's replay of a run of a kept order's lean steps
// (dbm/dbm_step_run.h): answers the step after the last it took.
struct Dbm_step_run;
using zor_fref_step_run = std::size_t (*)(Dbm_step_run& run, std::size_t from);

struct Zor_action_node_spec : Zor_node_spec {
    int32_t form_x_pos = -1;
    int32_t form_y_pos = -1;
    zor_fref_make_action_instance make_inst = nullptr;
    uint8_t record_lane = 0;  // where a script's call makes its records (dbm/dbm_record_lanes.h)
    // The class the factory makes when that class answers no node event (it
    // keeps Zor_action's handle_node_event), set with the factory
    // (dbm_quiet_action_class); none when it answers or is not known. A
    // replayed step of an action of exactly this class tells it no
    // post-evaluation event, which it would not answer.
    const std::type_info* quiet_class = nullptr;
    // How the quiet class replays a run of its own lean steps in one call,
    // set by the class's module; none: each step is taken alone.
    zor_fref_step_run step_run = nullptr;

    constexpr explicit Zor_action_node_spec(zor_fref_make_action_instance make) : make_inst(make) {}
};

struct Zor_par_node_spec : Zor_node_spec {
    int32_t form_x_pos = -1;
    int32_t form_y_pos = -1;
    zor_fref_make_par_instance make_inst = nullptr;
    zor_fref_par_control show_control_par = nullptr;
    zor_fref_par_control show_control_prop = nullptr;
    zor_fref_par_control cursor_control_par = nullptr;
    zor_fref_par_control cursor_control_prop = nullptr;
    zor_fref_par_control draft_control_par = nullptr;
    zor_fref_par_control draft_control_prop = nullptr;
    zor_fref_par_pre_post pre_action = nullptr;
    zor_fref_par_pre_post post_action = nullptr;

    constexpr explicit Zor_par_node_spec(zor_fref_make_par_instance make,
                               zor_fref_par_control show_par = nullptr,
                               zor_fref_par_control show_prop = nullptr,
                               zor_fref_par_control cursor_par = nullptr,
                               zor_fref_par_control cursor_prop = nullptr,
                               zor_fref_par_control draft_par = nullptr,
                               zor_fref_par_control draft_prop = nullptr)
        : make_inst(make), show_control_par(show_par), show_control_prop(show_prop),
          cursor_control_par(cursor_par), cursor_control_prop(cursor_prop),
          draft_control_par(draft_par), draft_control_prop(draft_prop) {}
};

struct Zor_value_node_spec : Zor_node_spec {
    int32_t form_x_pos = -1;
    int32_t form_y_pos = -1;
    const char* kex_type_name = nullptr;  // the script object type of the value class
    zor_fref_make_value_instance make_inst = nullptr;
    // For the values of nodes made at run time that share one spec (the
    // user-defined value types): their factory, which is told the node.
    // Taken before make_inst when set.
    Zor_value* (*make_inst_of_node)(zor_node_rec* node) = nullptr;

    constexpr Zor_value_node_spec(zor_fref_make_value_instance make, const char* name)
        : kex_type_name(name), make_inst(make) {}
};

// The single instance of an objval, enumeration, enumeration field or
// visualisation method class.
struct Zor_objval_node_spec : Zor_node_spec {
    int32_t form_x_pos = -1;
    int32_t form_y_pos = -1;
    void* instance = nullptr;
    constexpr explicit Zor_objval_node_spec(void* inst) : instance(inst) {}
};
struct Zor_enum_node_spec : Zor_node_spec {
    int32_t form_x_pos = -1;
    int32_t form_y_pos = -1;
    void* instance = nullptr;
    constexpr explicit Zor_enum_node_spec(void* inst) : instance(inst) {}
};
struct Zor_enum_field_node_spec : Zor_node_spec {
    void* instance = nullptr;
    constexpr explicit Zor_enum_field_node_spec(void* inst) : instance(inst) {}
};
struct Zor_vis_method_node_spec : Zor_node_spec {
    void* instance = nullptr;
    constexpr explicit Zor_vis_method_node_spec(void* inst) : instance(inst) {}
};

// Event ids are handed out when the applications' schemas are completed
// (dbm_complete_node_records), in application order and schema order, never
// by the order in which C++ runs static constructors.
struct Zor_event_node_spec : Zor_node_spec {
    int32_t event_id = -1;
    zor_fref_make_event_instance make_inst = nullptr;
    constexpr explicit Zor_event_node_spec(zor_fref_make_event_instance make) : make_inst(make) {}
};
constexpr int dbm_max_event_ids = 256;

// Viewport types: the factory of the viewport window class (parent shell, a
// flag, then x, y, width and height, each a relative flag and a value).
class Zor_shell_window;
class Zor_viewport_window;
using zor_fref_make_viewport_instance = Zor_viewport_window* (*)(Zor_shell_window* parent, zor_boolean flag,
                                                                 zor_boolean x_relative, double x,
                                                                 zor_boolean y_relative, double y,
                                                                 zor_boolean width_relative, double width,
                                                                 zor_boolean height_relative, double height);
struct Zor_viewporttype_node_spec : Zor_node_spec {
    zor_fref_make_viewport_instance make_inst = nullptr;
    constexpr explicit Zor_viewporttype_node_spec(zor_fref_make_viewport_instance make) : make_inst(make) {}
};

// Popup menus and their entries: whether they are shown, the menu's
// visibility routine and an entry's own callback (the entry's widget). The
// display side stores the routines; the object system only keeps them.
using zor_fref_set_sensitivity = void (*)();
using zor_fref_user_callback = void (*)(void* widget);
struct Zor_popup_menu_node_spec : Zor_node_spec {
    zor_node_rec* owner_node = nullptr;
    uint8_t sensitive = 0;
    zor_fref_set_sensitivity sensitivity_routine = nullptr;
    constexpr explicit Zor_popup_menu_node_spec(zor_node_rec* owner) : owner_node(owner) {}
};
struct Zor_popup_element_node_spec : Zor_node_spec {
    uint8_t sensitive = 0;
    zor_fref_user_callback user_callback = nullptr;
    constexpr explicit Zor_popup_element_node_spec(zor_fref_user_callback callback) : user_callback(callback) {}
};

// Typed access to a node's spec; none when the node is of another kind.
Zor_object_node_spec* dbm_object_spec(const zor_node_rec* node);
Zor_action_node_spec* dbm_action_spec(const zor_node_rec* node);
Zor_par_node_spec* dbm_par_spec(const zor_node_rec* node);
Zor_value_node_spec* dbm_value_spec(const zor_node_rec* node);
Zor_event_node_spec* dbm_event_spec(const zor_node_rec* node);
Zor_viewporttype_node_spec* dbm_viewporttype_spec(const zor_node_rec* node);
Zor_popup_menu_node_spec* dbm_popup_menu_spec(const zor_node_rec* node);
Zor_popup_element_node_spec* dbm_popup_element_spec(const zor_node_rec* node);
// The one instance that an object value, visualisation method, enumeration
// or enumeration field node's spec holds; none for another kind.
void* dbm_node_instance(const zor_node_rec* node);

// ---------------------------------------------------------------------------
// Attributes and names.
inline zor_boolean dbm_node_has_attribute(const zor_node_rec* node, uint32_t mask)
{
    return node != nullptr && (node->codeset & mask) == mask;
}
zor_node_rec* dbm_node_set_attribute(zor_node_rec* node, uint32_t mask, zor_boolean on);
// Counts every change of any node's attributes and every node linked
// into the schema: what was learnt from them holds while it stands still.
extern uint64_t dbm_codeset_changes;
// All attributes at once (a definition read again), with what a change of
// one of them asks of the evaluation.
void dbm_node_set_codeset(zor_node_rec* node, uint32_t codeset);
// "NULL" for no node, "NONAME" for a node without name.
const char* dbm_node_name(const zor_node_rec* node);
const char* dbm_action_type_name(const Zor_action* action);
// The node's text at prompt class from its application's catalogue.
const char* dbm_node_get_prompt(const zor_node_rec* node);
// True for the kinds whose `down` refers to another node.
zor_boolean dbm_node_is_reference(const zor_node_rec* node);
zor_boolean dbm_node_is_parameter(const zor_node_rec* node);

// ---------------------------------------------------------------------------
// Information records hung on nodes by key.
// Keys from 2 on; key 1 is the user-definition record's, fixed so that no
// static initialiser can see it unset.
int16_t dbm_new_info_key();
constexpr int16_t glob_udot_or_uda_info_id = 1;
void* dbm_get_info_from_node(const zor_node_rec* node, int16_t id);
void dbm_add_info_to_node(zor_node_rec* node, int16_t id, void* data);
void dbm_remove_info_from_node(zor_node_rec* node, int16_t id);

// Tooltips stored on nodes.
const char* dbm_get_tooltip_of_node(const zor_node_rec* node);
void dbm_store_tooltip_of_node(zor_node_rec* node, const char* text);

// ---------------------------------------------------------------------------
// Nodes made at run time.
zor_node_rec* dbm_new_node();
// Returns a node made by dbm_new_node: leaves the node cache, frees the name
// it owns. Children and list neighbours are left alone.
void dbm_free_node(zor_node_rec* node);
// Fills a node, links it after `after` (when given), takes a new marked
// number when `number` is 0 and enters it into the node cache.
zor_node_rec* dbm_link_node(zor_node_rec* node, const char* name, int16_t bitmap_index,
                            uint32_t codeset, zor_node_rec* after, zor_node_rec* down,
                            int16_t typ, int32_t number, int16_t applic_index,
                            int16_t version_nr, Zor_node_spec* spec);
void dbm_node_link_after(zor_node_rec* node, zor_node_rec* predecessor, int16_t applic_index);
void dbm_node_set_down(zor_node_rec* child, zor_node_rec* parent);
// Makes `node` an empty list header and, with a parent, the parent's `down`.
void dbm_init_list_head(zor_node_rec* node, zor_node_rec* parent);
void dbm_rename_node(zor_node_rec* node, const char* name);
void dbm_set_node_name(zor_node_rec* node, const char* name);
int32_t dbm_new_marked_node_number();
