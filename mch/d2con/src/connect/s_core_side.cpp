// The display's answers to the module's objects and actions: where the
// dialog recorded a parameter's pick, the dialog sent to a parameter, the
// object an edit dialog works on, the flash of a refused object and the
// feedback of the picks inside graphical instances.

#include "s_sides.h"

#include "d2con_display/s_graphinst_picks.h"

#include "d2con_core/s_core_interfaces.h"

#include "dbm/dbm_defs.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_solutions.h"
#include "dialog/dia_state.h"
#include "frame/g_strategy.h"
#include "frame/zor_color.h"

namespace {

class Core_display : public D2con_core_display_interface {
public:
    // The selectors choose a solution by where the user picked the inputs.
    bool par_pick_position(Zor_par* par, zor_pick_coord* coord) override
    {
        return dia_search_par_pick_pos(par, coord) != 0;
    }
    void go_to_parameter(zor_node_rec* node) override { (void)dia_post_node_event("prop_or_par_event", node); }
    Zor_object* edited_object() override { return dia_get_mode() == dia_edit_mode ? dia_get_zor_object() : nullptr; }
    void flash_highlight(Zor_object* object) override { d2con_flash_highlight(object); }
    void flash_draw(Zor_object* object) override { d2con_flash_draw(object); }
    void clear_graphinst_feedback() override { d2con_clear_graphinst_feedback(); }
    uint32_t hiding_background() override { return Zor_color(col_hiding_background).get_rgb(); }
    bool dialog_edits() override { return dia_get_mode() == dia_edit_mode; }
    bool dialog_creates() override { return dia_get_mode() == dia_create_mode; }
    void end_repetition() override { (void)dia_post_node_event("star_ok_event", nullptr); }
    bool take_pick_for(Zor_par* par) override { return dia_sor_get_pick_and_store_at_par(par) != 0; }
};

}  // namespace

void d2con_flash_highlight(Zor_object* object)
{
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    gra_highlight_object(object, &reason);
}

void d2con_flash_draw(Zor_object* object)
{
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    gra_draw_object(object, &reason);
}

void d2con_install_core_side()
{
    static Core_display display;
    d2con_install_core_display(&display, "d2con display");
}
