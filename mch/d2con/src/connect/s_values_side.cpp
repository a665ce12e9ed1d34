// The display's answers to the module's records: the viewport new elements
// go to and what it shows, a bitmap's window positions, the plot
// properties' form and the question about an open contour or plane.

#include "s_sides.h"

#include "d2con_display/s_bitmap_side.h"
#include "d2con_display/s_viewport_hooks.h"
#include "d2con_display/v_plot_props_form.h"

#include "d2con_core/s_application.h"
#include "d2con_values/s_contour_parts.h"
#include "d2con_values/s_hooks.h"

#include "dbm/zor_object.h"
#include "dialog/dia_support.h"
#include "runtime/fut.h"

namespace {

// The question about an open contour or plane boundary: the element at the
// gap and the one after it are shown highlighted (and not hidden) while it
// is up. Anything but [Yes] refuses. Nothing is asked in batch runs.
bool ask_create_open(contourelement_rec* element, bool is_contour)
{
    if (fut_batch)
        return false;
    Zor_object* shown[2] = {element->original, element->nxt != nullptr ? element->nxt->original : nullptr};
    bool was_deleted[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        if (shown[i] == nullptr)
            continue;
        was_deleted[i] = shown[i]->deleted_on();
        if (was_deleted[i])
            shown[i]->set_undeleted();
        d2con_flash_highlight(shown[i]);
    }
    const int pressed =
        is_contour ? dia_popup_choice_message(d2con_application(), 1, 4,
                                              "Contour is open. Create contour ? [Yes] [No]", nullptr, 0)
                   : dia_popup_choice_message(d2con_application(), 2, 4,
                                              "Plane boundary is open. Create plane ? [Yes] [No]", nullptr, 0);
    for (int i = 0; i < 2; ++i) {
        if (shown[i] == nullptr)
            continue;
        if (was_deleted[i])
            shown[i]->set_deleted();
        d2con_flash_draw(shown[i]);
    }
    return pressed != 1;
}

class Values_display : public D2con_values_display_interface {
public:
    Zor_viewport_window* current_viewport() override { return d2con_frame_current_viewport(); }
    Zor_object* viewport_own_world(Zor_viewport_window* viewport) override
    {
        return d2con_options_own_world(viewport);
    }
    bool visible_in_viewport(Zor_object* object, Zor_viewport_window* viewport) override
    {
        return d2con_object_shown_in_viewport(object, viewport);
    }
    // bitmap_pick reads window positions of 2D viewports.
    bool bitmap_window_to_intern(Zor_object* view, Zor_object* world, double x, double y, GDGVector* point) override
    {
        return d2con_bitmap_window_to_world(view, world, x, y, point);
    }
    void* plot_props_form(D2con_plot_props_rec* record, void* parent, void* confirm) override
    {
        return d2con_plot_props_form(record, parent, confirm);
    }
    bool refuse_open_chain(contourelement_rec* element, bool is_contour) override
    {
        return ask_create_open(element, is_contour);
    }
};

}  // namespace

void d2con_install_values_side()
{
    static Values_display display;
    d2con_install_values_display(&display, "d2con display");
}
