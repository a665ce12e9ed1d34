// Showing a view in a viewport as the user's "view_set" would.

#include "basic_core/s_view_commands.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes.h"

#include "dbm/zor_action.h"

// Fills the four parameters of a pseudo interactive action and closes it. False means there was no
// basket or no action was made; true does not report how the close went.
zor_boolean basic_show_view_by_view_set(Zor_basket_rec* basket, Zor_object* view, Zor_viewport_window* viewport)
{
    Zor_action* set = basket != nullptr ? dbm_create_pseudo_interactive_action(basket, &n_basic_view_set) : nullptr;
    if (set == nullptr)
        return false;
    set->store_object_par(view, &n_basic_view_set_view);
    Basic_selection_rec vp;
    // Press and release name the same viewport, like a click inside it.
    vp.press.viewport = vp.release.viewport = viewport;
    set->store_value_par(&vp, &n_basic_view_set_vp);
    Basic_boolean save;
    save.data = false;
    set->store_value_par(&save, &n_basic_view_set_save);
    Basic_shortstring name;
    set->store_value_par(&name, &n_basic_view_set_name);
    // Comes after all four stores, while the local values are still alive.
    set->close(false, true);
    return true;
}
