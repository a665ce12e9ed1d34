// A contour holding an element that can be neither offset nor rounded (a
// spline) in the test's process: the parallel and the rounded contour fail
// with their message and make no piece, instead of a contour that has lost
// the spline's stretch or holds an empty spline.

#include "point_fixture.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes.h"

#include "d23bs_core/s_create.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The triangle (0 0) (10 0) (10 10) whose second side is a straight spline.
D2con_contour* contour_with_spline()
{
    obj_register();
    Zor_object* a = d2con_create_point_relative(obj_origin(), 0, 0, false);
    Zor_object* b = d2con_create_point_relative(obj_origin(), 10, 0, false);
    Zor_object* c = d2con_create_point_relative(obj_origin(), 10, 10, false);
    const std::vector<Zor_object*> sides = {
        d2con_create_line_pointpoint(a, b, nullptr, nullptr, nullptr, nullptr, nullptr),
        obj_straight_spline(10, 0, 10, 10),
        d2con_create_line_pointpoint(c, a, nullptr, nullptr, nullptr, nullptr, nullptr)};
    auto* contour = dynamic_cast<D2con_contour*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_contour));
    if (contour == nullptr)
        return nullptr;
    D2con_contour_rec& record = *contour->record();
    record.world = d2con_get_first_world();
    auto* part = new contourpart_rec;
    part->init(nullptr, nullptr);
    contourelement_rec* last = nullptr;
    for (Zor_object* s : sides) {
        auto* e = new contourelement_rec;
        e->link(part, last, s, s);
        e->sorted = last == nullptr ? contourelement_rec::first_normal : contourelement_rec::further_forward;
        last = e;
    }
    part->is_closed = 1;
    record.append_part(part);
    return contour;
}

}  // namespace

TEST(D2conContourOffsetObjects, AContourWithASplineGivesNeitherAnOffsetNorARoundedCopy)
{
    struct Command {
        zor_node_rec* action;
        std::vector<std::pair<zor_node_rec*, double>> lengths;
        zor_node_rec* contour;
    };
    const Command commands[] = {
        {&n_d2con_contour_parallel,
         {{&n_d2con_contour_parallel_le, 1}, {&n_d2con_contour_parallel_r, 0.5}, {&n_d2con_contour_parallel_rin, 0}},
         &n_d2con_contour_parallel_k},
        {&n_d2con_contour_rounded, {{&n_d2con_contour_rounded_l, 1}}, &n_d2con_contour_rounded_k},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.action->name);
        D2con_contour* source = contour_with_spline();
        ASSERT_NE(source, nullptr);
        Zor_action* action = d23bs_create_action(command.action, nullptr, 0, false, true);
        ASSERT_NE(action, nullptr);
        d2con_store_parameter(action, source, command.contour);
        for (const auto& [node, value] : command.lengths)
            d2con_store_parameter(action, obj_length(value), node);
        zor_boolean ok = true;
        obj_collect_messages();
        action->EXECUTE(ok);
        obj_stop_collecting();
        EXPECT_FALSE(ok);
        const std::vector<std::string>& reported = obj_reported();
        EXPECT_NE(std::find(reported.begin(), reported.end(), "69 Can't create effect object(s) for contour/plane"),
                  reported.end());
        // No piece was made, and the result holds nothing.
        EXPECT_FALSE(action->has_effects());
        const D2con_contour_rec* result = zor_record_of<D2con_contour>(action->select_result());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->first_part, nullptr);
        EXPECT_FALSE(source->deleted_on());
    }
}
