// The KEX functions of "view_rec_standard_functions": splitting a viewport
// to show a further view, placing a viewport by proportions of the work
// area, and showing another model in a viewport.

#include "basic_core/o_view.h"
#include "basic_core/s_show_model.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "runtime/mes.h"

namespace {
Zor_application* module()
{
    return dbm_find_application("basic");
}

// Shared body of the two split functions: the first argument is a view object, the second a
// selection group whose press gives the viewport and the position. Wrong arguments are reported
// under the name of the calling script function, and no split is made.
void split(Kex_symbol_rec* args, int count, const char* name, bool vertical)
{
    Zor_object* view = nullptr;
    auto refuse = [&] { kex_command_error(module(), 205, MES_ERROR, "Invalid parameter type : %s", name); };
    if (count != 2 || !kex_read_object(&args[0], &view, &kex_zor_object_type) || basic_as_view(view) == nullptr ||
        args[1].deref()->type() != symbol_group) {
        refuse();
        return;
    }
    Basic_selection_rec selection;
    if (!selection.READ_FROM_SYMBOL(&args[1], &dbm_read_write_for_kex)) {
        refuse();
        return;
    }
    // A view that is already visible is refused with a warning.
    if (basic_view_is_shown(view)) {
        mes_report_error(module(), 32, MES_WARNING, "The view is already visualised in an other window");
        return;
    }
    // A vertical split is placed by the x of the press, a horizontal one by its y.
    basic_view_ui().split(basic_press_viewport(&selection), vertical,
                          vertical ? selection.press.x : selection.press.y, view);
}

void viewport_split_ver(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    split(args, count, "viewport_split_ver", true);
}

void viewport_split_hor(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    split(args, count, "viewport_split_hor", false);
}

void viewport_redefine_propor(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    Zor_viewport_window* viewport = nullptr;
    double v[4] = {};
    if (count != 5 || !kex_read_object(&args[0], &viewport, &kex_viewport_window_type) || viewport == nullptr)
        return;
    // The four proportions follow the viewport, so v[0] comes from args[1] and v[3] from args[4].
    // All are read before the viewport is touched; one unreadable value ends the call without a
    // message or a partial change.
    for (int i = 0; i < 4; ++i)
        if (!kex_read_real(&args[i + 1], &v[i]))
            return;
    basic_view_ui().redefine_propor(viewport, v[0], v[1], v[2], v[3]);
}

// The model object of the second argument: an object, or the name of one in
// the global basket.
Zor_object* model_argument(Kex_symbol_rec* cell)
{
    Zor_object* object = nullptr;
    // An object is tried first, and the cell is read as a name only if that fails. The result is
    // null for an unknown name or without a global basket.
    if (kex_read_object(cell, &object, &kex_zor_object_type))
        return object;
    const char* name = kex_get_string_readonly(cell);
    return name != nullptr && dbm_global_basket() != nullptr ? dbm_global_basket()->find_object_by_name(name)
                                                             : nullptr;
}

void viewport_set_model(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    Zor_viewport_window* viewport = nullptr;
    if (count != 2 || !kex_read_object(&args[0], &viewport, &kex_viewport_window_type) || viewport == nullptr)
        return;
    // A null model is handled in basic_show_user_in_viewport, which then returns false and leaves
    // the viewport as it is. That result is not passed on to the script.
    basic_show_user_in_viewport(viewport, model_argument(&args[1]));
}

// The pair of null pointers marks the end of the table, so new functions go before it.
const kex_func_rec view_functions[] = {
    {"viewport_split_ver", viewport_split_ver},
    {"viewport_split_hor", viewport_split_hor},
    {"viewport_redefine_propor", viewport_redefine_propor},
    {"viewport_set_model", viewport_set_model},
    {nullptr, nullptr},
};
}  // namespace

void basic_register_view_rec_functions()
{
    // Being static, the table is constructed on the first call, lives on after the function
    // returns, and is not constructed again by later calls.
    static Kex_function_table table("view_rec_standard_functions", view_functions);
}
