// What the linked-mode modify command picks on the screen: the dimensions
// at a clicked point, or inside a dragged rectangle, of the viewport in
// which the pick began (see V2uru_dimension_picker_interface), and their
// highlight.

#include "v2uru_link/s_mokra.h"

#include "v2uru_core/s_linked_mode.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

#include "dbm/zor_group.h"
#include "dialog/dia_select.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"

#include <cmath>

namespace {

// Turns a press and a release on the screen into a list of measure objects and keeps one set of
// them highlighted. The pick converts both positions to window and world coordinates, lets the
// graphics picker fill a local group and hands its members on as a vector. The highlight works on
// a group that the picker object keeps from call to call, so the two share no state.
zor_pick_coord pick_coord(Zor_viewport_window* viewport, const zor_viewport_coord& at)
{
    zor_pick_coord c;
    c.pick_vpc = at;
    // Both corners get the viewport of the press, so a release in another window is still
    // converted in the first one.
    c.pick_vpc.viewport = viewport;
    double dx = 0, dy = 0, dz = 0;
    viewport->viewport_to_world(at.x, at.y, &c.pick_pos[0], &c.pick_pos[1], &c.pick_pos[2], &dx, &dy, &dz);
    return c;
}

class Screen_dimension_picker : public V2uru_dimension_picker_interface {
public:
    std::vector<Zor_object*> pick(const zor_viewport_coord& press, const zor_viewport_coord& release) override
    {
        auto* viewport = static_cast<Zor_viewport_window*>(press.viewport);
        if (viewport == nullptr)
            return {};
        Zor_group_rec found;
        // Both differences must stay below the tolerance: a release that differs by 0.00002 in y
        // alone already makes a rectangle.
        const bool point = std::fabs(press.x - release.x) < 0.00001 && std::fabs(press.y - release.y) < 0.00001;
        if (point)
            gra_pick(&n_v2uru_measure, nullptr, pick_coord(viewport, press), &found, nullptr, &gra_common_context);
        else
            gra_pick_in_rectangle(&n_v2uru_measure, nullptr, pick_coord(viewport, press),
                                  pick_coord(viewport, release), &found, nullptr, &gra_common_context);
        std::vector<Zor_object*> dimensions;
        for (int i = 0; i < found.count(); ++i)
            dimensions.push_back(found.at(i));
        return dimensions;
    }

    void highlight(const std::vector<Zor_object*>& dimensions) override
    {
        // The old set goes dark before the group is cleared, since the group is the only record of
        // what is lit. An empty list therefore just switches the highlight off.
        dia_sel_unhighlight_group(&shown_);
        shown_.clear();
        for (Zor_object* dimension : dimensions)
            shown_.store_object(dimension);
        dia_sel_highlight_group(&shown_);
    }

private:
    Zor_group_rec shown_;
};

} // namespace

void v2uru_install_dimension_picker_x()
{
    static Screen_dimension_picker picker;
    v2uru_install_dimension_picker(&picker, "v2uru link");
}
