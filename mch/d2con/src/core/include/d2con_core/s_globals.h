#pragma once

// The module's process-wide state (`globals_d2con`) and its per-model
// global objects.
//
// The global objects have fixed numbers of the module's application, the
// same in every model: 1 "zero_length" (the default z level), 3
// "first_world" with 12 "origin", 4 "C_ID_IDENTITY_TRANSFORMATION", 6
// "d2con_globals", 13 "world_angle", 15 "snap_angle", 16 "hatch_angle", 17
// "hatch_dist", 23 "bessel", 24 "std_textheight", 26 "std_bitmap_z", and the
// hidden defaults 18 to 22 and 25 (made marked deleted). Each is looked up
// by its number in the active model and made only when missing; a value is
// written only when its object is made, so that what a user edited in a
// global object stays.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <vector>

using d2con_node_list = std::vector<zor_node_rec*>;

// The fixed numbers of the global objects.
namespace d2con_global {
constexpr int32_t zero_length = 1;
constexpr int32_t world_origin_coord = 2;
constexpr int32_t first_world = 3;
constexpr int32_t identity_transformation = 4;
constexpr int32_t globals = 6;
constexpr int32_t world_angle_zero = 10;
constexpr int32_t world_scale_one = 11;
constexpr int32_t origin = 12;
constexpr int32_t world_angle = 13;
constexpr int32_t angle_30 = 14;
constexpr int32_t snap_angle = 15;
constexpr int32_t hatch_angle = 16;
constexpr int32_t hatch_dist = 17;
constexpr int32_t hidden_length_a = 18;
constexpr int32_t hidden_number_three = 19;
constexpr int32_t hidden_angle_zero = 20;
constexpr int32_t hidden_length_zero = 21;
constexpr int32_t hidden_number_one = 22;
constexpr int32_t bessel = 23;
constexpr int32_t std_textheight = 24;
constexpr int32_t d_string = 25;
constexpr int32_t std_bitmap_z = 26;
}  // namespace d2con_global

inline constexpr double d2con_snap_angle_value = 0.08726646259971647;  // 5 degrees
inline constexpr double d2con_std_textheight_value = 3.5;
inline constexpr double d2con_std_bitmap_z_value = -10000.0;

struct globals_d2con {
    // The result that an execution replaced last (neither deleted nor kept).
    Zor_object* last_replaced_result = nullptr;
    d2con_node_list drawable_types;
    d2con_node_list sketch_actions;
    d2con_node_list extra_types;
    d2con_node_list other_drawable_types;
    d2con_node_list world_types;
    d2con_node_list geometry_types;
    d2con_node_list redefinable_types;
    // The length of a length object in its world's units; other modules may
    // replace it, and every caller goes through the slot.
    double (*length_value)(Zor_object* length) = nullptr;
    // Called once a new model's global objects exist.
    void (*new_model_hook)() = nullptr;
    // Set by the annotation module: new models get their first world even
    // when no new model is being made.
    bool create_first_world = false;
    // The drawing code's two words, cleared at start-up.
    uint32_t draw_words[2] = {0, 0};
    // The annotation module's hook before a redraw of every viewport, with
    // the address of a byte holding 0; none does nothing.
    void (*redraw_hook)(unsigned char* flag) = nullptr;
    // Object types of other modules that a colour in a rectangle colours,
    // that the 2D viewport's own redraw pass draws and that copy and paste,
    // duplication and cutting take (the annotation module's).
    d2con_node_list color_types;
    d2con_node_list redraw_types;
    d2con_node_list copy_types;

    // The linked-mode flags of the command line (the drawing module reads
    // the options at start-up; nothing changes them afterwards).
    bool get_mokra_slave() const { return mokra_slave_flag; }
    bool get_mkm() const { return mkm_flag; }
    bool get_mkm_slave() const { return mkm_slave_flag; }
    void set_link_flags(bool mokra_slave, bool mkm, bool mkm_slave);

    // Called by the drawing module before its linked-mode exit and error
    // notices go to the partner; does nothing until another part installs
    // its own (null puts the empty one back).
    void link_leave_hook() const { link_leave(); }
    void set_link_leave_hook(void (*hook)());

private:
    bool mokra_slave_flag = false;
    bool mkm_flag = false;
    bool mkm_slave_flag = false;
    void (*link_leave)() = [] {};
};

// The one instance, constant-initialised: it is there before any code runs
// and outlives every object made at run time, and a read of it needs no
// test whether it was made.
extern constinit globals_d2con d2con_globals_instance;
inline globals_d2con& glob_globals_d2con() { return d2con_globals_instance; }
// The switch of the link between this module and a 3D module: off, as no
// such module is delivered; while it is off, the worlds keep no link data.
bool& d2con_3d_link_on();

// Start-up: the type lists.
void globals_d2con_init_type_lists();
// A new model: identity transformation, globals object, global objects
// (without journal), the first world when `with_first_world`.
void globals_d2con_init_model(bool with_first_world);

// The global objects of the active model.
Zor_object* d2con_get_first_world();
Zor_object* globals_d2con_get_identity_transformation();
// Of the model that owns `owner` (the active model for none).
Zor_object* globals_d2con_get_globals_object(Zor_object* owner);
void globals_d2con_create_global_objects();
Zor_object* globals_d2con_get_zero_length_object();
// The default z: the optional of "optional_z" when set, else object 1.
Zor_object* d2con_get_zero_length();
Zor_object* globals_d2con_get_std_textheight();
Zor_object* globals_d2con_get_std_bitmap_z();
Zor_object* globals_d2con_get_bessel();
Zor_object* globals_d2con_get_d_string();
// The number of a global object in the active model's sessions.
uint32_t d2con_global_object_number(int32_t n);
// A module's global of the active model under its fixed number (the
// application's and the index's): the one there, or else made now, a value
// object with its value or the result of an action made and closed; for the
// modules above as well.
Zor_object* d2con_module_global_value(Zor_application* application, int32_t n, zor_node_rec* type, double value,
                                      bool hidden, const char* name);
Zor_object* d2con_module_global_result(Zor_application* application, int32_t n, zor_node_rec* action_node,
                                       bool hidden, const char* name);

// The initial hook: the stored value of the length record, or what the
// length's creating action derives it from.
double globals_d2con_length_value(Zor_object* length);
// The value of a length through the length hook (the stored value when no
// hook is installed). Inline: every execution with a length reads it.
inline double d2con_length_value(Zor_object* length)
{
    double (*const hook)(Zor_object*) = glob_globals_d2con().length_value;
    return hook != nullptr ? hook(length) : globals_d2con_length_value(length);
}
// Whether a length's value is the stored value of its record (no other
// hook installed): an execution may then read the record itself.
inline bool d2con_lengths_stored()
{
    double (*const hook)(Zor_object*) = glob_globals_d2con().length_value;
    return hook == nullptr || hook == &globals_d2con_length_value;
}

void globals_d2con_register_redefinable_type(zor_node_rec* node);
void globals_d2con_register_geometry_type(zor_node_rec* node);
void globals_d2con_register_world_type(zor_node_rec* node);
void globals_d2con_register_extra_type(zor_node_rec* node);
void globals_d2con_register_drawable_type(zor_node_rec* node);
void globals_d2con_add_color_type(zor_node_rec* node);
void globals_d2con_add_redraw_type(zor_node_rec* node);
void globals_d2con_add_copy_type(zor_node_rec* node);

// The object types that a colour in a rectangle colours (and that its
// rectangle selection collects): the module's, then those added.
const std::vector<zor_node_rec*>& d2con_colourable_types();
