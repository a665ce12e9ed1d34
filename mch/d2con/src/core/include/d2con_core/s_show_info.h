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

using show_info_op = void (*)(show_info_rec*);

// The dialog manager's reserved mode values: it passes one of them in the
// place of a template. The first two also serve as display contexts.
extern const void* const gra_context_primary;
extern const void* const gra_context_secondary;
extern const void* const dia_mode_show_normal;
extern const void* const dia_mode_edit;
extern const void* const dia_mode_browse;
// True for each of the five reserved values.
bool show_info_is_reserved_mode(const void* value);

// The show module's four standard operations, in the record's order (the
// first draws); records initialised without a template take them. Until the
// show module installs its own they do nothing.
std::array<show_info_op, 4>& show_info_default_ops();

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
    bool show = true;
    uint32_t state = 0;

    // From a template record (copied whole, the copy its own display
    // context), or from a reserved mode value or none (the default
    // operations); either way the objects, data, text, window and data words
    // are cleared, the show flag set and the state 0.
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
    void call_draw();

private:
    void store(uint8_t kind, Zor_viewport_window* window, int32_t mode, double value, const void* data1,
               const void* data2);
    // An invalid object or a hidden effect switches the show flag off.
    void note_shown(const Zor_object* object);
};
