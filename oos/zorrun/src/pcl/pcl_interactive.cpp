// The interactive side of the application for scripts: keys, function
// keys, the main window, the standard popups, highlighting and the
// conversion between viewport and world coordinates. Functions that need
// the screen refuse in batch mode (and while no frame is installed) before
// any argument check.

#include "pcl_builtins.h"
#include "pcl_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_application.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// The position in this table is the key code passed to system_fun_key_defined and
// define_user_fun_key: "A" is 0, "Z" is 25, "F1" is 26 and "F12" is 37. Inserting or reordering
// names would silently change the codes, so the order has to agree with the code behind
// pcl_basic().
const char* const key_names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                 "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
                                 "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
// The index is the modifier code. Entry 0 is a single blank, not an empty string, and combined
// modifiers match only as spelled here: "Shift+Ctrl" gives 4, while "Ctrl+Shift" is not found.
const char* const modifier_names[] = {" ", "Shift", "Ctrl", "Alt", "Shift+Ctrl", "Shift+Alt", "Ctrl+Alt",
                                      "Shift+Ctrl+Alt"};

// N is deduced from the array, so a table can grow without a separate count to maintain. The
// comparison is exact and case-sensitive ("f1" does not match "F1"), and name must not be null
// because it goes straight to strcmp.
template <std::size_t N>
int index_of(const char* const (&table)[N], const char* name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (std::strcmp(table[i], name) == 0)
            return int(i);
    return -1;
}

// "%s argument error : no argument expected" (message 144).
bool refuse_arguments(int arg_count, const char* name)
{
    // A true return means the error has been reported and the caller must stop.
    if (arg_count == 0)
        return false;
    pcl_error_arg(144, MES_ERROR, "%s argument error : no argument expected", name);
    return true;
}

// Checks the half-open range from..to-1. Callers must compare arg_count first, since the cells are
// read without a bound check. Once this returns true they use kex_get_string_readonly on those
// cells without testing for null again.
bool all_strings(const Kex_symbol_rec* args, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (kex_get_string_readonly(&args[i]) == nullptr)
            return false;
    return true;
}

// Looked up by name on each call and may be null, which read_view tests before using it.
zor_node_rec* view_node()
{
    return dbm_basic_object_node("view");
}

// Gives the object in the cell only if its type is "view", and null for everything else, so
// callers need a single test.
Zor_object* read_view(const Kex_symbol_rec* cell)
{
    Zor_object* view = nullptr;
    // The order of the conditions matters: view is filled by the first one, and the node is known
    // to exist before is_of_type receives it.
    if (!kex_read_object(cell, &view, &kex_zor_object_type) || view_node() == nullptr || !view->is_of_type(view_node()))
        return nullptr;
    return view;
}

// A group of exactly n elements that read as reals.
bool read_reals(const Kex_symbol_rec* cell, double* values, int n)
{
    cell = cell->deref();
    // The length is compared before anything is stored, which keeps the index inside the caller's
    // array of n values. A group of 3 is refused when n is 2; nothing is cut off or padded.
    if (kex_group_length(cell) != n)
        return false;
    element_pointer at = nullptr;
    int i = 0;
    // An element that does not read as a real ends the walk with false. Earlier entries of values
    // are filled by then, so callers must not use the array after a failure.
    for (bool more = kex_group_get_first(cell, &at); more; more = kex_group_next(&at), ++i)
        if (!kex_read_real(at, values[i]))
            return false;
    return true;
}

// The counterpart of read_reals: turns a plain array into a group result, keeping the order of the
// array.
void return_reals(Kex_symbol_rec* result, const double* values, int n)
{
    kex_init_group_return(result);
    Kex_symbol_rec part;
    for (int i = 0; i < n; ++i) {
        part.set_real(values[i]);
        kex_store_group_symbol(result, &part);
    }
}

}  // namespace

// Returns a group of seven elements: the view under the cursor, then the six reals from
// viewport_to_world. If no viewport cursor is available, or the view has no viewport, the result
// is left untouched and no error is reported here.
void pcl_read_cursor_pos(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec* result)
{
    if (refuse_arguments(arg_count, "read_cursor_pos : "))
        return;
    Pcl_frame_interface& frame = pcl_frame();
    Zor_object* view = nullptr;
    double x = 0;
    double y = 0;
    if (!frame.current_viewport_cursor(&view, &x, &y))
        return;
    void* viewport = frame.viewport_of_view(view);
    if (viewport == nullptr)
        return;
    double world[6];
    frame.viewport_to_world(viewport, x, y, world);
    // The group is started only after both lookups have succeeded, so a script never receives a
    // partly filled one.
    kex_init_group_return(result);
    kex_store_group_object(result, &kex_zor_object_type, view);
    Kex_symbol_rec part;
    for (double v : world) {
        part.set_real(v);
        kex_store_group_symbol(result, &part);
    }
}

void pcl_reset_fun_keys(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    if (refuse_arguments(arg_count, "reset_fun_keys : "))
        return;
    pcl_basic().reset_user_fun_keys();
}

// Each check has its own message, 175 to 179, and nothing is defined until all of them have
// passed. For example "F5" with "Shift" becomes key 30 and modifier 1.
void pcl_define_fun_key(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 3 || !all_strings(args, 0, 3)) {
        pcl_error_arg(175, MES_ERROR, "Wrong arguments to function 'define_fun_key'", nullptr);
        return;
    }
    int key = index_of(key_names, kex_get_string_readonly(&args[0]));
    if (key < 0) {
        pcl_error_arg(176, MES_ERROR, "First parameter of function 'define_fun_key' is not a defined key code", nullptr);
        return;
    }
    int modifier = index_of(modifier_names, kex_get_string_readonly(&args[1]));
    if (modifier < 0) {
        pcl_error_arg(177, MES_ERROR, "Second parameter of function 'define_fun_key' is not a defined key modifier",
                      nullptr);
        return;
    }
    // The script names the action, but the key is bound to the node found under that name in the
    // application's list of actions.
    zor_node_rec* action = dbm_find_node_by_name(appl_actions_of_application, kex_get_string_readonly(&args[2]));
    if (action == nullptr) {
        pcl_error_arg(178, MES_ERROR, "Third parameter of function 'define_fun_key' is not a defined action name",
                      nullptr);
        return;
    }
    Pcl_basic_interface& basic = pcl_basic();
    // The test is on the pair of key and modifier, so a system definition blocks only that
    // combination.
    if (basic.system_fun_key_defined(key, modifier)) {
        pcl_error_arg(179, MES_ERROR,
                      "Function 'define_fun_key' cannot change a function key (already defined from system)", nullptr);
        return;
    }
    basic.define_user_fun_key(key, modifier, action);
}

void pcl_who(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec* result)
{
    if (refuse_arguments(arg_count, "who : "))
        return;
    // getlogin returns null when no login name can be determined, for example in a process without
    // a controlling terminal. The script then gets the text "null", so the result is a string
    // either way.
    const char* login = ::getlogin();
    kex_return_string(result, login != nullptr ? login : "null");
}

namespace {
// Shared by peek_key and read_key. The wait flag is passed on to the frame and also selects which
// function's message is reported.
void key(Kex_symbol_rec* self, int arg_count, Kex_symbol_rec* result, bool wait)
{
    Pcl_frame_interface& frame = pcl_frame();
    if (frame.refuses(pcl_function_name(self)))
        return;
    if (arg_count != 0) {
        if (wait)
            pcl_error(146, "read_key : argument error : no argument expected");
        else
            pcl_error(147, "peek_key : argument error : no argument expected");
        return;
    }
    int c = frame.read_key(wait);
    // A code of zero or below becomes an empty string, otherwise the result is one character: 65
    // gives "A". The second byte is the terminator in both cases.
    char text[2] = {c > 0 ? char(c) : '\0', '\0'};
    kex_return_string(result, text);
}

// The operation is 0 for map, 1 for iconify, 2 for raise and 3 for lower. It goes unchanged to the
// frame, so these numbers must stay in step with the frame's window_operation.
void window_operation(Kex_symbol_rec* self, int arg_count, int operation)
{
    Pcl_frame_interface& frame = pcl_frame();
    const char* name = pcl_function_name(self);
    if (frame.refuses(name))
        return;
    if (arg_count != 0) {
        switch (operation) {
        // Map and iconify share one message, so the name of the called function is filled in with
        // "()" appended. Raise and lower have fixed texts of their own.
        case 0:
        case 1:
            // Reported also while messages are off.
            kex_runtime_error_2(nullptr, 189, MES_KEX, "%s argument error : no argument expected",
                                (std::string(name) + "()").c_str());
            break;
        case 2:
            pcl_error(118, "raise_window : argument error : no argument expected");
            break;
        default:
            pcl_error(116, "lower_window : argument error : no argument expected");
            break;
        }
        return;
    }
    frame.window_operation(operation);
}
}  // namespace

void pcl_peek_key(Kex_symbol_rec* self, Kex_symbol_rec*, int arg_count, Kex_symbol_rec* result)
{
    key(self, arg_count, result, false);
}

void pcl_read_key(Kex_symbol_rec* self, Kex_symbol_rec*, int arg_count, Kex_symbol_rec* result)
{
    key(self, arg_count, result, true);
}

void pcl_map_window(Kex_symbol_rec* self, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    window_operation(self, arg_count, 0);
}

void pcl_iconify_window(Kex_symbol_rec* self, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    window_operation(self, arg_count, 1);
}

void pcl_raise_window(Kex_symbol_rec* self, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    window_operation(self, arg_count, 2);
}

void pcl_lower_window(Kex_symbol_rec* self, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    window_operation(self, arg_count, 3);
}

// ---- popups ------------------------------------------------------------------------------------

void pcl_popup_3choices(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Pcl_frame_interface& frame = pcl_frame();
    if (frame.refuses(pcl_function_name(self)))
        return;
    if (arg_count != 4 || !all_strings(args, 0, 4)) {
        pcl_error(131, "popup_3choices : argument error : 4 strings expected");
        return;
    }
    std::string text = kex_get_string_readonly(&args[0]);
    // The button labels are appended in brackets to the question, so "Save?", "Yes", "No",
    // "Cancel" becomes "Save?[Yes][No][Cancel]".
    for (int i = 1; i < 4; ++i)
        text += std::string("[") + kex_get_string_readonly(&args[i]) + "]";
    // The popup's answer is returned as it comes, without mapping. The -1 stands in the place
    // where popup_boolean passes its default button, and means that none is given.
    kex_return_integer(result, frame.choice_popup(text.c_str(), 1, 0, -1, 4));
}

void pcl_popup_boolean(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Pcl_frame_interface& frame = pcl_frame();
    if (frame.refuses(pcl_function_name(self)))
        return;
    int32_t default_button = 0;
    // The count is tested first, so all_strings never reads past the arguments. The optional
    // fourth one is read only if it is there.
    bool ok = (arg_count == 3 || arg_count == 4) && all_strings(args, 0, 3);
    if (ok && arg_count == 4)
        ok = kex_read_integer(&args[3], default_button);
    if (!ok) {
        pcl_error(120, "popup_boolean : argument error : 3 strings expected");
        return;
    }
    std::string text = kex_get_string_readonly(&args[0]);
    text += std::string("[") + kex_get_string_readonly(&args[1]) + "][" + kex_get_string_readonly(&args[2]) + "]";
    // Scripts count the default button from 1 and the popup from 0, so 1 is passed as 0 and 2 as
    // 1. Without a fourth argument -1 is passed.
    int answer = frame.choice_popup(text.c_str(), 1, 1, arg_count == 4 ? default_button - 1 : -1, 4);
    // Answers 2 and 0 both give false, so a script cannot tell them apart. For an answer other
    // than 0, 1 or 2 the result stays unset.
    if (answer == 1)
        kex_return_boolean(result, true);
    else if (answer == 2 || answer == 0)
        kex_return_boolean(result, false);
}

namespace {

// Calls "popup_list_form" of the shipped list program; the group it returns.
bool run_list_form(Kex_symbol_rec* title, const char* confirm, const char* cancel, bool multiple,
                   Kex_symbol_rec* preselected, Kex_symbol_rec* list, Kex_symbol_rec* answer)
{
    Kex_program_area area("#/basic/kex/popup_list.kex");
    // The program is run before popup_list_form is called in it, so that its definitions are in
    // place.
    area.execute(fut_main_argc, fut_main_argv);
    int x = 0;
    int y = 0;
    // The position of the main window is handed to the form as its first two arguments.
    pcl_frame().main_window_position(&x, &y);
    Kex_symbol_rec cx, cy, ok_text, cancel_text, multi;
    cx.set_integer(x);
    cy.set_integer(y);
    ok_text.set_string(confirm);
    cancel_text.set_string(cancel);
    multi.set_boolean(multiple);
    // The order of the cells must match the parameters of popup_list_form, and the null pointer
    // ends the list. A return value other than 0 counts as failure.
    if (area.call("popup_list_form", answer, &cx, &cy, title, &ok_text, &cancel_text, &multi, preselected, list,
                  static_cast<Kex_symbol_rec*>(nullptr)) != 0) {
        fau_severe_error("** ERROR ** kex_popup_list_func => kex_prog->call not OK");
        return false;
    }
    // Callers treat the answer as a group without checking again, so any other type is turned into
    // a failure here.
    if (answer->type() != symbol_group) {
        fau_severe_error("** ERROR ** kex_popup_list_func not found");
        return false;
    }
    return true;
}

// Reduces the answer of a single-choice list to one string. An empty group, or a first element
// that is not a string, gives "", so the script gets a string in either case.
void first_string(const Kex_symbol_rec& group, Kex_symbol_rec* result)
{
    element_pointer at = nullptr;
    if (kex_group_get_first(&group, &at) && at->type() == symbol_string)
        kex_return_string(result, at->get_string_value());
    else
        kex_return_string(result, "");
}

// Reverses the sense of refuses: true means that the list may be shown. The three list functions
// call it before looking at their arguments.
bool list_screen(Kex_symbol_rec* self)
{
    return !pcl_frame().refuses(pcl_function_name(self));
}

}  // namespace

void pcl_popup_list(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (!list_screen(self))
        return;
    if (arg_count != 2 || kex_get_string_readonly(&args[0]) == nullptr || args[1].deref()->type() != symbol_group) {
        pcl_error(122, "popup_list : argument error : string and a group of strings expected");
        return;
    }
    Kex_symbol_rec preselected, answer;
    // The form expects a group in this place; an empty one means that no entry is preselected.
    preselected.set_group();
    // Both labels are kept in local strings so that the c_str() pointers stay valid while the form
    // is running.
    std::string ok_text = mes_translate_message(dbm_find_application("basic"), 144, MES_LABEL, "OK");
    std::string cancel = mes_translate_message(dbm_find_application("basic"), 145, MES_LABEL, "cancel");
    // If the form fails, the result is not written.
    if (run_list_form(&args[0], ok_text.c_str(), cancel.c_str(), false, &preselected, &args[1], &answer))
        first_string(answer, result);
}

// Works like popup_list, except that the script supplies the label of the confirm button as its
// second argument; only the cancel label is translated.
void pcl_popup_largelist(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (!list_screen(self))
        return;
    if (arg_count != 3 || !all_strings(args, 0, 2) || args[2].deref()->type() != symbol_group) {
        pcl_error(125, "popup_largelist : argument error : string and a group of strings expected");
        return;
    }
    Kex_symbol_rec preselected, answer;
    preselected.set_group();
    std::string cancel = mes_translate_message(dbm_find_application("basic"), 145, MES_LABEL, "cancel");
    if (run_list_form(&args[0], kex_get_string_readonly(&args[1]), cancel.c_str(), false, &preselected, &args[2],
                      &answer))
        first_string(answer, result);
}

// Here the script supplies both button labels, the multiple flag and the preselected entries. The
// form's whole group is returned, even when multiple is false, where the other two lists return
// only the first string.
void pcl_popup_multiplelist(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (!list_screen(self))
        return;
    bool multiple = false;
    if (arg_count != 6 || !all_strings(args, 0, 3) || !kex_read_boolean(&args[3], &multiple) ||
        args[4].deref()->type() != symbol_group || args[5].deref()->type() != symbol_group) {
        pcl_error(127, "popup_multiplelist : argument error : 3 strings, boolean and 2 groups expected");
        return;
    }
    Kex_symbol_rec answer;
    if (run_list_form(&args[0], kex_get_string_readonly(&args[1]), kex_get_string_readonly(&args[2]), multiple,
                      &args[4], &args[5], &answer))
        *result = answer;
}

void pcl_popup_sel_name(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Pcl_dialog_interface& dialog = pcl_dialog();
    if (dialog.refuses(pcl_function_name(self)))
        return;
    // A wrong number of arguments and an argument that is not a node both end up as null and share
    // the usage message below.
    zor_node_rec* node = arg_count == 1 ? pcl_read_node(&args[0]) : nullptr;
    if (node == nullptr) {
        pcl_error_arg(199, MES_KEX,
                      "Wrong arguments, correct is:\npopup_sel_name(node_type:<node>)\nExample: popup_sel_name(application.o_user)",
                      nullptr);
        return;
    }
    Pcl_frame_interface& frame = pcl_frame();
    bool viewport = false;
    // Looks for at least one viewport whose view belongs to the active model and stops at the
    // first. A viewport may have no view, hence the null test before get_model.
    for (int nr = 0; nr < pcl_viewport_count && !viewport; ++nr) {
        Zor_object* view = frame.view_of_viewport(nr);
        viewport = view != nullptr && view->get_model() == pcl_active_model();
    }
    if (!viewport) {
        pcl_error_arg(200, MES_KEX, "popup_sel_name: no valid viewport for active model found", nullptr);
        return;
    }
    Zor_group_rec group;
    // A false return leaves the result unset, whereas a true return with nothing selected gives an
    // empty group.
    if (!dialog.select_by_name(node, &group))
        return;
    kex_init_group_return(result);
    for (int i = 0; i < group.count(); ++i)
        kex_store_group_object(result, &kex_zor_object_type, group.at(i));
}

// ---- highlighting -------------------------------------------------------------------------------

namespace {
// Accepts an object or a group of objects, one level deep. A bad element is reported and the loop
// goes on: for a group of object, 5, object, both objects are highlighted and message 115 appears
// once.
void highlight(const Kex_symbol_rec* cell, bool in_group)
{
    if (Zor_object* object = pcl_read_object(cell)) {
        pcl_dialog().highlight_object(object);
        return;
    }
    const Kex_symbol_rec* group = cell->deref();
    if (!in_group && group->type() == symbol_group) {
        element_pointer at = nullptr;
        // Passing true for in_group makes a nested group fall through to the error instead of
        // being walked.
        for (bool more = kex_group_get_first(group, &at); more; more = kex_group_next(&at))
            highlight(at, true);
        return;
    }
    pcl_error(115, "show_highlighted : only (a group of) objects can be shown highlighted");
}

// Built like highlight: an object is handled directly, a group is walked one level deep, and
// anything else is reported without stopping the walk.
void show_normal(const Kex_symbol_rec* cell, bool erase, bool in_group)
{
    if (Zor_object* object = pcl_read_object(cell)) {
        if (erase) {
            // Erasing goes to the frame, so in batch mode it is skipped without a message. The
            // other branch goes through the dialog interface and has no such test.
            if (!fut_batch)
                pcl_frame().erase_object_if_drawable(object);
        } else {
            pcl_dialog().show_object_after_change(object);
        }
        return;
    }
    const Kex_symbol_rec* group = cell->deref();
    if (!in_group && group->type() == symbol_group) {
        element_pointer at = nullptr;
        for (bool more = kex_group_get_first(group, &at); more; more = kex_group_next(&at))
            show_normal(at, false, true);
        return;
    }
    pcl_error(113, "show_normal : only (a group of) objects can be shown normal");
}
}  // namespace

void pcl_show_highlighted(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 1) {
        pcl_error(114, "show_highlighted : argument error : (a group of) object(s) expected");
        return;
    }
    highlight(&args[0], false);
}

void pcl_show_normal(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    if (arg_count < 1) {
        pcl_error(112, "show_normal : argument error : (a group of) object(s) expected");
        return;
    }
    bool erase = false;
    // A second argument that is not a boolean is not reported; erase is set back to false and the
    // object is shown as usual.
    if (arg_count == 2 && !kex_read_boolean(&args[1], &erase))
        erase = false;
    show_normal(&args[0], erase, false);
}

// ---- viewport and world coordinates --------------------------------------------------------------

void pcl_viewport_to_world(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (arg_count != 2) {
        pcl_error(141, "viewport_to_world : argument error : 'view' and group of 2 reals expected");
        return;
    }
    // The arguments are checked from left to right with a message for each, so a script learns
    // which of them was wrong.
    Zor_object* view = read_view(&args[0]);
    if (view == nullptr) {
        pcl_error(140, "viewport_to_world : invalid first argument : 'view' expected");
        return;
    }
    double xy[2];
    if (!read_reals(&args[1], xy, 2)) {
        pcl_error(139, "viewport_to_world : invalid second argument : group of 2 reals expected");
        return;
    }
    Pcl_frame_interface& frame = pcl_frame();
    void* viewport = frame.viewport_of_view(view);
    // A view without a viewport is not treated as an error: the function returns quietly and the
    // result stays unset.
    if (viewport == nullptr)
        return;
    double world[6];
    frame.viewport_to_world(viewport, xy[0], xy[1], world);
    return_reals(result, world, 6);
}

// The way back from viewport_to_world, but not its exact mirror: that function returns six reals,
// while this one takes a group of exactly three. Its result therefore cannot be passed in
// unchanged.
void pcl_world_to_viewport(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (arg_count != 2) {
        pcl_error(137, "world_to_viewport : argument error : 'view' and group of 3 reals expected");
        return;
    }
    Zor_object* view = read_view(&args[0]);
    if (view == nullptr) {
        pcl_error(136, "world_to_viewport : invalid first argument : 'view' expected");
        return;
    }
    double xyz[3];
    if (!read_reals(&args[1], xyz, 3)) {
        pcl_error(135, "world_to_viewport : invalid second argument : group of 3 reals expected");
        return;
    }
    Pcl_frame_interface& frame = pcl_frame();
    void* viewport = frame.viewport_of_view(view);
    // As in viewport_to_world, a view without a viewport leaves the result unset and reports
    // nothing.
    if (viewport == nullptr)
        return;
    double position[2];
    frame.world_to_viewport(viewport, xyz, position);
    return_reals(result, position, 2);
}
