#pragma once

// What every command of the module shares: the per-action scratch that a
// PRE_ACTION leaves for EXECUTE, the small helpers of the dimension
// commands, and the hooks of the parameters that take a text drawn in the
// annotation's font.
//
// A command is one action class on Zor_action with one class per parameter
// node (named by the schema: the action's name cut to 24 characters, a
// parameter's path never cut). A node's attribute bits decide which hooks
// the framework calls, and the class overrides exactly those; repetitions
// answer STATE_CHANGE with nothing. The semantic routines that the dialog
// calls while the pointer moves (show, draft) run in the construction
// module's 2D viewport and the structure view only: the display side
// (v2uru_dispatch) registers them for their nodes.
//
// Per-action scratch lives in the process-wide heap under the key (action,
// action, action): PRE_ACTION puts it, EXECUTE and the layout read it,
// POST_ACTION takes it out and frees it whatever the reason. A POST_ACTION
// without scratch does nothing.

#include "dbm/dbm_defs.h"
#include "runtime/zor_heap.h"
#include "runtime/zor_interfaces.h"

#include <memory>
#include <span>

class D23bs_coord_rec;
class D23bs_font_rec;
class Zor_action;
class Zor_object;
class Zor_par;

// ---- per-action scratch ------------------------------------------------------------------------
// Stores the record for the action (a previous one is freed first).
template <class T>
void v2uru_put_scratch(Zor_action* action, std::unique_ptr<T> data);
// The action's record; none without one.
template <class T>
T* v2uru_scratch(Zor_action* action)
{
    return static_cast<T*>(glob_zor_heap.get_data(action, action, action));
}
// Takes the record out and frees it; nothing without one.
template <class T>
void v2uru_drop_scratch(Zor_action* action)
{
    if (T* data = v2uru_scratch<T>(action)) {
        glob_zor_heap.remove_data(action, action, action);
        delete data;
    }
}
template <class T>
void v2uru_put_scratch(Zor_action* action, std::unique_ptr<T> data)
{
    v2uru_drop_scratch<T>(action);
    glob_zor_heap.put_data(data.release(), action, action, action);
}

// ---- helpers of the dimension commands -----------------------------------------------------------
// The three coordinates of a coordinate record (zeros without one).
void v2uru_copy_three_doubles(const D23bs_coord_rec* record, double* x, double* y, double* z);
// Whether the action is the construction module's coord_onpoint: its
// coordinate is a view position, any other holds the offset itself.
bool v2uru_is_coord_onpoint_action(const Zor_action* action);

struct V2uru_object_pair {
    Zor_object* first = nullptr;
    Zor_object* second = nullptr;
};
// Whether the object is the first member of one of the first n pairs.
bool v2uru_object_in_list(const Zor_object* object, std::span<const V2uru_object_pair> pairs, int n);

// ---- the text input in the annotation's font -------------------------------------------------------
// The display side shows the text window in the X font of an output font
// while a text is typed and puts the window's font back afterwards (a
// trailing "Bold" or "Light" cut off; a font the system draws itself or a
// "futura..." one changes nothing). The batch base has no text window.
class V2uru_input_font_interface {
public:
    static constexpr const char* interface_name = "v2uru input font";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~V2uru_input_font_interface() = default;
    virtual void use_font(Zor_par* /*par*/, const D23bs_font_rec& /*font*/) {}
    virtual void restore(Zor_par* /*par*/) {}
};
V2uru_input_font_interface& v2uru_input_font();
V2uru_input_font_interface* v2uru_install_input_font(V2uru_input_font_interface* fonts, const char* owner);
std::span<const Zor_interface_declaration> v2uru_command_interfaces();

// The hooks of a text parameter: before it is asked in the dialog the text
// window takes the font of the action's result (its `font` property, the
// node given); after it the window's font comes back. Under a KEX program
// or the model reader nothing changes.
void v2uru_text_font_pre_action(Zor_par* par, Zor_action* action, const Dbm_reason* reason,
                                zor_node_rec* font_property);
void v2uru_text_font_post_action(Zor_par* par, const Dbm_reason* reason);

// The source stamps of the command files, once (the module's registration).
void v2uru_register_commands();
