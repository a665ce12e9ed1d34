#pragma once

// The description of the auxiliary graphics that a construction dialog
// shows while it runs: marks, the objects a construction refers to, a
// measured value, a text. A feedback function fills one on its stack from a
// template (or from the dialog's reserved mode value), lets one setter store
// what to show and calls the record's first show operation.

#include "dbm/dbm_defs.h"

#include <array>
#include <cstdint>

class Zor_viewport_window;
struct show_info_rec;
struct zor_node_rec;

using show_info_op = void (*)(show_info_rec*);

// The dialog manager's reserved mode values: it passes one of them in the
// place of a template. The first two are the display contexts: ordinary
// drawing (the object system's no-reason token) and the exclusive-or
// feedback (its cursor reason), so that the pens tell them apart.
extern const void* const gra_context_primary;
extern const void* const gra_context_secondary;
extern const void* const dia_mode_show_normal;
extern const void* const dia_mode_edit;
extern const void* const dia_mode_browse;
// The same marks under the names the show routines of the parameters use:
// the dialog shows a parameter (ordinary drawing), selects objects, or
// handles properties and browsed parameters.
extern const void* const dia_show_reason;
extern const void* const dia_selection_reason;
extern const void* const dia_property_reason;
// True for each of the five reserved values and for every reason token of
// the object system, which the dialog may pass in their place: none of
// them is ever read as a template record.
bool show_info_is_reserved_mode(const void* value);

// The show module's four standard operations, in the record's order (the
// first draws); records initialised without a template take them. Until the
// show module installs its own they do nothing.
std::array<show_info_op, 4>& show_info_default_ops();

// The modes of the radius operation: the radius arrow of a circle, or the
// two radii from its centre to the ends of its arc (one radius for a full
// circle, whose ends meet).
inline constexpr int32_t show_info_radius_arrow = 0;
inline constexpr int32_t show_info_radius_ends = 1;

struct show_info_rec {
    std::array<show_info_op, 4> ops{};
    std::array<uint32_t, 4> data_words{};  // free for a template's own operations
    uint32_t extra = 0;
    uint8_t kind = 0;
    Zor_viewport_window* window = nullptr;
    const void* context = nullptr;
    Zor_object* object1 = nullptr;
    Zor_object* object2 = nullptr;
    Zor_object* single_object = nullptr;
    Zor_object* pair_object1 = nullptr;
    Zor_object* pair_object2 = nullptr;
    double value = 0.0;
    int32_t mode = 0;
    const void* data1 = nullptr;
    const void* data2 = nullptr;
    const char* text = nullptr;
    int32_t number = 0;
    // The nodes whose icons the label display shows.
    const zor_node_rec* label_node = nullptr;
    const zor_node_rec* label_node2 = nullptr;
    bool show = true;
    uint32_t state = 0;

    // From a template record (copied whole, the copy its own display
    // context), or from a reserved mode value or none (the default
    // operations); either way the objects, data, text, label nodes, window
    // and data words are cleared, the show flag set and the state 0.
    void init(const void* template_or_mode);
    void init_ops(show_info_op op1, show_info_op op2, show_info_op op3, show_info_op op4);
    void set(uint8_t kind, Zor_viewport_window* window, int32_t mode, Zor_object* object1, Zor_object* object2,
             double value, const void* data1, const void* data2);
    void set_pair(uint8_t kind, Zor_viewport_window* window, int32_t mode, Zor_object* pair1, Zor_object* pair2,
                  double value, const void* data1, const void* data2);
    void set_values(uint8_t kind, Zor_viewport_window* window, int32_t mode, double value, const void* data1,
                    const void* data2);
    void set_object(uint8_t kind, Zor_viewport_window* window, Zor_object* object);
    void set_text(const char* text, int32_t number);
    void set_text(const zor_node_rec* node, const zor_node_rec* node2);
    // The four operations: distances, angles, the radius, proportion marks.
    void call_draw();
    void call_angle();
    void call_radius();
    void call_mark();
    // The label with the icons of the label nodes at the object in data 1,
    // in a 2D viewport and in the feedback context only.
    void show_in_d2_viewport();

private:
    void store(uint8_t kind, Zor_viewport_window* window, int32_t mode, double value, const void* data1,
               const void* data2);
    // An invalid object or a hidden effect switches the show flag off.
    void note_shown(const Zor_object* object);
};
