#pragma once

// The constants of the object system: schema node kinds, node attribute
// bits, object and action flags, parameter kinds and state-change signals.
// Their names and values are part of the stored schema and of every module's
// generated code, so they never change.

#include "runtime/zor_types.h"

#include <cstdint>

struct zor_node_rec;
struct Zor_key;
class Zor_object;
class Zor_action;
class Zor_par;
class Zor_object_par;
class Zor_sequence;
class Zor_star;
class Zor_value;
class Zor_event;
class Zor_basket_rec;
class Zor_group_rec;
class Zor_application;
struct Zor_id;

// Raised by every change of the links along which what depends on an
// element is found: the users and manipulators of objects, their relations,
// creators, results and effects, the parameters of actions, the flags that
// steer the family walk (no_uneval, user_type), an object's type (which
// names its properties), and every object or action made or freed but a
// scratch element: a temporary object or action that no link of the graph
// leads to, made, changed and freed inside a Dbm_scratch_scope (see
// dbm_free_object, dbm_free_action), which no walk reaches. What
// was found by walking those links (a kept family, see
// traversal/dbm_kept.h) holds while the serial is unchanged, and after a
// change noted with the elements it touches while none of them is among
// the elements it lists (dbm_kept_holds).
extern uint64_t dbm_graph_serial;
extern int dbm_scratch_changes;
// Moved by the changes noted without the elements they touch: nothing kept
// before holds after one.
extern uint64_t dbm_graph_global_serial;
// Logs the elements (objects and actions, by address) a change touched
// (traversal/dbm_kept.h reads the log).
void dbm_log_graph_change(const void* a, const void* b);
// Moved with every word that a replayed step's lean way rests on: the graph
// serial above, the nesting serial (dbm_note_nesting_change), the mode word
// (Dbm_mode_flag) and the step's watchers (dbm_install_display). While it
// keeps its value, none of them moved: a replay asks it once a step, not
// each word.
extern uint64_t dbm_step_words_serial;
inline void dbm_note_graph_change()
{
    if (dbm_scratch_changes != 0)
        return;
    ++dbm_graph_serial;
    ++dbm_step_words_serial;
    ++dbm_graph_global_serial;
}
// A change of the links of `a` and `b` alone (either may be none): a link
// between the two, the birth or death of one, a flag or a parameter of one.
inline void dbm_note_graph_change(const void* a, const void* b = nullptr)
{
    if (dbm_scratch_changes != 0)
        return;
    ++dbm_graph_serial;
    ++dbm_step_words_serial;
    dbm_log_graph_change(a, b);
}
// For its length, what is made, changed and freed are scratch elements.
class Dbm_scratch_scope {
public:
    Dbm_scratch_scope() { ++dbm_scratch_changes; }
    ~Dbm_scratch_scope() { --dbm_scratch_changes; }
    Dbm_scratch_scope(const Dbm_scratch_scope&) = delete;
    Dbm_scratch_scope& operator=(const Dbm_scratch_scope&) = delete;
};
// Parameter records that lie in no action's list (an object's property
// list, a copy of a list being made or freed, a list held for a while in a
// holder of its own) are read by no walk: what is done to them inside a
// Dbm_loose_pars_scope (dbm/zor_par.h) is no change of the graph. Linking
// a parameter to its object, or taking the link back, is one all the same.
extern int dbm_loose_pars;
// The action whose own parameter list is being taken apart (none: unknown),
// see Dbm_owned_pars_scope (dbm/zor_par.h).
extern const void* dbm_pars_owner;
// A change of a parameter of the action `owner` (none: the one whose list
// is being taken apart, if any; else unknown, a change of the whole graph).
inline void dbm_note_par_change(const void* owner = nullptr)
{
    if (dbm_loose_pars != 0)
        return;
    if (owner == nullptr)
        owner = dbm_pars_owner;
    if (owner != nullptr)
        dbm_note_graph_change(owner);
    else
        dbm_note_graph_change();
}
// Counts of changes of the evaluated (and first-evaluation) flags of
// objects and of the evaluated flag of actions: a step of an evaluation
// that changed no other element than its own is told by them (see
// records/dbm_inputs_first.cpp).
extern uint64_t dbm_object_eval_flips;
extern uint64_t dbm_action_eval_flips;
// Count of changes of the deleted flag of objects: a list of objects that
// leaves out the deleted ones holds while it stands.
extern uint64_t dbm_deleted_flips;

// ---------------------------------------------------------------------------
// Node kinds (`zor_node_rec::typ`). A kind is named after the list in which
// a node of that kind stands.
constexpr int16_t appl_application = 0;
constexpr int16_t appl_objects_of_application = 1;
constexpr int16_t appl_values_of_application = 2;
constexpr int16_t appl_actions_of_application = 3;
constexpr int16_t appl_actiongroups_of_application = 4;
constexpr int16_t appl_menus_of_application = 5;
constexpr int16_t appl_objvals_of_object = 6;
constexpr int16_t appl_ref_result_of_action = 7;
constexpr int16_t appl_pars_of_action = 8;
constexpr int16_t appl_ref_actions_of_actiongroup = 9;
constexpr int16_t appl_ref_actiongroups_of_menu = 10;
constexpr int16_t appl_ref_object_of_par = 11;
constexpr int16_t appl_ref_value_of_par = 12;
constexpr int16_t appl_ref_enum_of_par = 13;
constexpr int16_t appl_sequence_of_par = 14;
constexpr int16_t appl_star_of_par = 15;
constexpr int16_t appl_alt_of_par = 16;
constexpr int16_t appl_enum_fields_of_enum = 21;
constexpr int16_t appl_enums_of_application = 22;
constexpr int16_t appl_viewporttypes_of_application = 26;
constexpr int16_t appl_visualisation_methods_of_object = 27;
constexpr int16_t appl_events_of_application = 29;
constexpr int16_t appl_representation_of_enum = 31;
constexpr int16_t appl_popup_menus_of_application = 32;
constexpr int16_t appl_ref_event_of_popup_element = 34;
constexpr int16_t appl_sub_menu_of_popup_element = 35;
constexpr int16_t appl_ref_action_of_popup_element = 36;
constexpr int16_t appl_any_of_par = 37;
constexpr int16_t appl_ref_popup_of_viewporttype = 39;
constexpr int16_t appl_user_action_of_popup_element = 41;
constexpr int16_t appl_has_subclasses_of_object = 42;
constexpr int16_t appl_is_subclass_of_of_object = 43;
constexpr int16_t appl_objectgroups_of_application = 45;
constexpr int16_t appl_ref_objects_of_objectgroup = 46;
constexpr int16_t appl_ref_viewporttypes_of_vis_method = 47;
// The list kinds that name a list by what it holds (a list header carries the
// negated kind of its list), and the kinds of the nodes inside such lists.
constexpr int16_t appl_sequence_pars_of_par = 17;
constexpr int16_t appl_star_par_of_par = 18;
constexpr int16_t appl_alt_pars_of_par = 19;
constexpr int16_t appl_properties_of_object = 23;
constexpr int16_t appl_ref_additional_value_of_viewporttype = 30;
constexpr int16_t appl_entries_of_popup_menu = 33;
constexpr int16_t appl_rec_actions_of_object = 44;
constexpr int16_t appl_kex_attributes_of_value = 49;
constexpr int16_t appl_local_string_of_kex_attribute = 50;
constexpr int16_t appl_static_string_of_kex_attribute = 51;
constexpr int16_t appl_integer_of_kex_attribute = 52;
constexpr int16_t appl_real_of_kex_attribute = 53;
constexpr int16_t appl_boolean_of_kex_attribute = 54;
constexpr int16_t appl_object_of_kex_attribute = 55;
constexpr int16_t appl_group_of_kex_attribute = 56;
constexpr int16_t appl_shortcut_of_kex_attribute = 58;

// ---------------------------------------------------------------------------
// Node attribute bits (`zor_node_rec::codeset`); one bit means different
// things in different kinds.

// object types
constexpr uint32_t att_object_implicit = 0x1;
constexpr uint32_t att_object_selectable = 0x2;
constexpr uint32_t att_object_pick_complex = 0x4;
constexpr uint32_t att_object_show = 0x20;
constexpr uint32_t att_object_state_change = 0x40;
constexpr uint32_t att_object_overload = 0x80;
constexpr uint32_t att_object_drawable = 0x100;
constexpr uint32_t att_object_special_values = 0x200;
constexpr uint32_t att_object_expand = 0x400;
constexpr uint32_t att_object_user = 0x800;
constexpr uint32_t att_object_locked = 0x2000;
constexpr uint32_t att_object_force_form = 0x4000;
constexpr uint32_t att_object_abs_not_allowed = 0x8000;
constexpr uint32_t att_object_edit_not_allowed = 0x10000;
constexpr uint32_t att_object_visual_ref_object = 0x20000;

// values
constexpr uint32_t att_value_form = 0x1;
constexpr uint32_t att_value_text_window = 0x2;
constexpr uint32_t att_value_working_window = 0x4;
constexpr uint32_t att_value_overload = 0x8;
constexpr uint32_t att_value_show = 0x10;
constexpr uint32_t att_value_ref_object = 0x20;
constexpr uint32_t att_value_combinable_form = 0x100;
constexpr uint32_t att_value_ref_action = 0x200;
constexpr uint32_t att_value_implicit = 0x400;
constexpr uint32_t att_value_kex_defined_form = 0x800;
constexpr uint32_t att_value_user = 0x1000;

// actions
constexpr uint32_t att_action_implicit = 0x1;
constexpr uint32_t att_action_manipulator = 0x2;
constexpr uint32_t att_action_void = 0x4;
constexpr uint32_t att_action_own_eval = 0x8;
constexpr uint32_t att_action_overload = 0x10;
constexpr uint32_t att_action_temporary = 0x20;
constexpr uint32_t att_action_drop = 0x40;
constexpr uint32_t att_action_user = 0x80;
constexpr uint32_t att_action_suppress_props = 0x100;
constexpr uint32_t att_action_locked = 0x200;
constexpr uint32_t att_action_pre_action = 0x400;
constexpr uint32_t att_action_post_action = 0x800;
constexpr uint32_t att_action_not_kex = 0x1000;
constexpr uint32_t att_action_implicit_recursive = 0x2000;
constexpr uint32_t att_action_edit_not_allowed = 0x4000;
constexpr uint32_t att_action_own_protocol = 0x8000;
constexpr uint32_t att_action_force_name_by_action = 0x10000;
constexpr uint32_t att_action_has_effects = 0x20000;
constexpr uint32_t att_action_own_pcl = 0x40000;

// action groups, menus, object groups
constexpr uint32_t att_actiongroup_user = 0x1;
constexpr uint32_t att_actiongroup_implicit = 0x2;
constexpr uint32_t att_actiongroup_system = 0x4;
constexpr uint32_t att_menu_implicit = 0x1;
constexpr uint32_t att_menu_temporary = 0x2;
constexpr uint32_t att_menu_user = 0x4;
constexpr uint32_t att_menu_system = 0x8;
constexpr uint32_t att_objectgroup_implicit = 0x1;
constexpr uint32_t att_objectgroup_user = 0x2;
constexpr uint32_t att_objectgroup_system = 0x4;

// object values
constexpr uint32_t att_objval_state_change = 0x1;
constexpr uint32_t att_objval_overload = 0x2;
constexpr uint32_t att_objval_temporary = 0x4;
constexpr uint32_t att_objval_abstract = 0x8;

// parameters and properties
constexpr uint32_t att_par_implicit = 0x1;
constexpr uint32_t att_par_victim = 0x2;
constexpr uint32_t att_par_selector = 0x4;
constexpr uint32_t att_par_draft = 0x8;
constexpr uint32_t att_par_cursor = 0x10;
constexpr uint32_t att_par_expand = 0x40;
constexpr uint32_t att_par_pre_action = 0x80;
constexpr uint32_t att_par_post_action = 0x100;
constexpr uint32_t att_par_local_evaluation = 0x200;
constexpr uint32_t att_par_execcursor = 0x400;
constexpr uint32_t att_par_master_optional = 0x800;
constexpr uint32_t att_par_force_form = 0x1000;
constexpr uint32_t att_par_force_by_name = 0x2000;
constexpr uint32_t att_par_skip = 0x4000;
constexpr uint32_t att_par_combine = 0x8000;
constexpr uint32_t att_par_init = 0x10000;
constexpr uint32_t att_par_alt_extendible = 0x20000;
constexpr uint32_t att_par_check = 0x40000;
constexpr uint32_t att_par_own_prompt = 0x80000;
constexpr uint32_t att_par_hatch_optional = 0x100000;
constexpr uint32_t att_par_force_execcursor = 0x200000;
constexpr uint32_t att_par_expl_selector = 0x400000;
constexpr uint32_t att_par_order = 0x800000;
constexpr uint32_t att_par_user_cfg_optional = 0x1000000;
constexpr uint32_t att_par_system_cfg_optional = 0x2000000;
constexpr uint32_t att_par_model_optional = 0x4000000;
constexpr uint32_t att_par_kex_optional = 0x8000000;
constexpr uint32_t att_par_optional_not_allowed = 0x10000000;

// enumerations, viewport types, visualisation methods, events
constexpr uint32_t att_enum_field_implicit = 0x1;
constexpr uint32_t att_enum_form = 0x1;
constexpr uint32_t att_enum_extendible = 0x2;
constexpr uint32_t att_viewporttype_implicit = 0x1;
constexpr uint32_t att_viewporttype_direct = 0x2;
constexpr uint32_t att_viewporttype_indirect = 0x4;
constexpr uint32_t att_vis_method_direct = 0x1;
constexpr uint32_t att_vis_method_indirect = 0x2;
constexpr uint32_t att_event_overload = 0x1;
constexpr uint32_t att_event_passive = 0x2;
constexpr uint32_t att_event_protocol = 0x4;

// Node numbers made at run time (user definitions) carry this mark.
constexpr int32_t dbm_runtime_node_mark = 0x8000000;

// ---------------------------------------------------------------------------
// Object flags (`Zor_object::get_flag`).
constexpr uint32_t flag_first_eval = 1u << 0;
constexpr uint32_t flag_just_loaded = 1u << 1;
constexpr uint32_t flag_deleted = 1u << 2;
constexpr uint32_t flag_valid = 1u << 3;
constexpr uint32_t flag_output_object = 1u << 4;
constexpr uint32_t flag_object_complete = 1u << 5;
constexpr uint32_t flag_write_value = 1u << 6;
constexpr uint32_t flag_first_draw = 1u << 7;
constexpr uint32_t flag_programmed = 1u << 8;
constexpr uint32_t flag_hidden_effect = 1u << 9;
constexpr uint32_t flag_must_be_protocolled = 1u << 10;
constexpr uint32_t flag_already_protocolled = 1u << 11;
constexpr uint32_t flag_inherited = 1u << 12;
constexpr uint32_t flag_evaluated = 1u << 13;
constexpr uint32_t flag_del_by_close_def = 1u << 14;
constexpr uint32_t flag_name = 1u << 15;
constexpr uint32_t flag_temporary = 1u << 16;
constexpr uint32_t flag_user_attrib = 1u << 17;
constexpr uint32_t flag_local_unevaluated = 1u << 18;
constexpr uint32_t flag_persistent = 1u << 19;
constexpr uint32_t flag_user_type = 1u << 20;
constexpr uint32_t flag_in_basket = 1u << 21;
constexpr uint32_t flag_obj_under_eval = 1u << 22;
// Made by the model file read running now; the reader clears it when it
// ends (and hides it from a read nested inside, which made none of them).
constexpr uint32_t flag_read_fresh = 1u << 23;
constexpr uint32_t flag_no_uneval = 1u << 24;
// Its basket is being torn down and its property relations are already
// taken back: freeing it reads its properties no more (their targets may
// have gone before it).
constexpr uint32_t flag_relations_released = 1u << 25;

// Action flags (`Zor_action::get_flag`); flag_valid, flag_programmed,
// flag_must_be_protocolled, flag_already_protocolled, flag_inherited,
// flag_evaluated, flag_temporary, flag_local_unevaluated and flag_in_basket
// share their bits with the object flags above.
constexpr uint32_t flag_first_exec = 1u << 0;
constexpr uint32_t flag_output_action = 1u << 1;
constexpr uint32_t flag_action_treated = 1u << 2;
constexpr uint32_t flag_under_evaluation = 1u << 9;
constexpr uint32_t flag_dummy_act1 = 1u << 14;
constexpr uint32_t flag_dummy_act2 = 1u << 15;
constexpr uint32_t flag_dummy_act3 = 1u << 17;

// ---------------------------------------------------------------------------
// Parameter kinds: the low three bits of a parameter's flag byte.
constexpr uint8_t typ_object = 0;
constexpr uint8_t typ_value = 2;
constexpr uint8_t typ_enum = 3;
constexpr uint8_t typ_star = 4;
constexpr uint8_t typ_alt = 5;
constexpr uint8_t typ_seq = 6;
constexpr uint8_t typ_any = 7;

// ---------------------------------------------------------------------------
// Signals of STATE_CHANGE (`zor_state_change_for_objects`).
enum zor_state_change_for_objects : int32_t {
    create_signal = 0,
    delete_signal = 1,
    undo_delete_signal = 2,
    close_signal = 3,
    read_from_file_signal = 4,
    name_change_pre_signal = 5,
    name_change_post_signal = 6,
    attrib_change_pre_signal = 7,
    attrib_change_post_signal = 8,
    layer_change_pre_signal = 9,
    layer_change_post_signal = 10,
    default_props_signal = 11,
    redefine_pre_signal = 12,
    redefine_post_signal = 13,
    pre_delete_create_action = 14,
    local_copy_signal = 15,
    post_edit_signal = 16,
};

// Traversal markers: 32 of them, one bit each in every object and action.
constexpr int dbm_invalid_marker = -1;
constexpr int dbm_marker_count = 32;

// Message classes of reported messages.
constexpr int dbm_class_error = 1;
constexpr int dbm_class_warning = 2;
constexpr int dbm_class_info = 3;

// Reason tokens: static markers compared by identity that tell value,
// parameter and action operations who drives them.
struct Dbm_reason {
    const char* name;
};
extern const Dbm_reason dbm_read_write_for_kex;
extern const Dbm_reason dbm_read_write_for_dialog;
extern const Dbm_reason dbm_pre_or_post_for_kex;
extern const Dbm_reason dbm_pre_or_post_for_dialog;
extern const Dbm_reason dbm_pre_or_post_for_file;
extern const Dbm_reason dbm_check_for_kex;
extern const Dbm_reason dbm_check_for_dialog;
extern const Dbm_reason dbm_eval_reason;
extern const Dbm_reason dbm_cursor_reason;
extern const Dbm_reason dbm_io_reason_write;
extern const Dbm_reason dbm_io_reason_read;
extern const Dbm_reason dbm_no_reason;

// Visit functions of traversals: a visit function may end the traversal
// early with dbm_stop_traverse().
using dbm_object_visit_fn = void (*)(Zor_object* object, void* data);
using dbm_action_visit_fn = void (*)(Zor_action* action, void* data);
using dbm_par_visit_fn = void (*)(Zor_par* par, void* data);
using dbm_node_visit_fn = void (*)(zor_node_rec* node, void* data);
