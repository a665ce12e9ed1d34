#pragma once

// The module's globals of a model: objects that exist once per model, made
// when the construction module sets up a new model's globals (right after
// its own, before the first world) and found again by their fixed
// identities, the drawing module's application and an index. Four are
// named for users and scripts: "italic_angle" and "text_prop", the default
// italic angle and width factor of texts, symbols and dimensions,
// "text_angle", the default writing angle of text blocks, and
// "hframe_prop", the default row pitch of text frames; "auto_meas" is the
// automatic angle of dimensions. The others are hidden (made marked
// deleted) and named by their readers only.
//
// The hooks the module gives the construction and base value modules at
// start-up live here too: the globals of a new model, the value of a length
// taken from a dimension and the reaction to a change of the length unit.

#include "dbm/dbm_defs.h"

#include <cstdint>

// The fixed indexes of the globals, in the order they are made.
namespace v2uru_global {
constexpr int32_t hidden_coord = 2;
constexpr int32_t italic_angle = 3;
constexpr int32_t text_angle = 4;
constexpr int32_t auto_meas = 11;
constexpr int32_t text_prop = 5;
constexpr int32_t hframe_prop = 6;
constexpr int32_t hidden_string = 7;
constexpr int32_t hidden_length_30 = 8;
constexpr int32_t hidden_length_0 = 9;
constexpr int32_t hidden_length_8 = 10;
constexpr int32_t hidden_posttext = 12;
constexpr int32_t hidden_length_0b = 13;
}  // namespace v2uru_global

inline constexpr double v2uru_hframe_prop_value = 1.7;
// The unit factor of inch drawings (1 / 25.4).
inline constexpr double v2uru_inch_factor = 0.03937007874015748;

// The number of a global in the active model's sessions.
uint32_t v2uru_global_object_number(int32_t index);

// The globals hook: makes (or finds) the twelve globals in the active model,
// in the order above; a second call makes nothing.
void v2uru_create_globals();

// "text_prop", "italic_angle" and "text_angle" of the active model, found by their name
// (a proportion, an angle) and made (named) when missing.
Zor_object* v2uru_text_prop_global();
Zor_object* v2uru_italic_angle_global();
Zor_object* v2uru_text_angle_global();

// A setting's object: with a node, the running user program's own control
// object of the node, else the model's optional of the node; without a
// node or value, the global ("text_prop", "italic_angle", or the
// construction module's "std_textheight").
Zor_object* v2uru_text_prop_setting(zor_node_rec* node);
Zor_object* v2uru_italic_angle_setting(zor_node_rec* node);
Zor_object* v2uru_text_height_setting(zor_node_rec* node);

// The unit factor for a unit (a field of the base value module's unit
// option): 1/25.4 for "inch", 1.0 for any other.
double v2uru_unit_factor(const zor_node_rec* unit);

// Installs the globals hook and the length hook into the construction
// module's state and the unit hook into the base value module's.
void v2uru_install_module_hooks();
