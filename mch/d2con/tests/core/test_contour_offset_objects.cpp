// The offset and rounded contours in the test's process: a contour holding
// an element that can be neither offset nor rounded (a spline) fails with
// its message and makes no piece, instead of a contour that has lost the
// spline's stretch or holds an empty spline; and the selector of the part a
// parallel contour offsets: the pick of the contour names the nearest
// element (its part is offset), and the dialog is offered the parts by
// their first elements, the named part first.

#include "pick_fixture.h"
#include "point_fixture.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_values/v_id_rec.h"

#include "d23bs_core/s_create.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A contour of the first world with a part for each chain, its elements
// running on from one another as given.
D2con_contour* contour_of(const std::vector<std::vector<Zor_object*>>& chains)
{
    auto* contour = dynamic_cast<D2con_contour*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_contour));
    if (contour == nullptr)
        return nullptr;
    D2con_contour_rec& record = *contour->record();
    record.world = d2con_get_first_world();
    for (const std::vector<Zor_object*>& chain : chains) {
        auto* part = new contourpart_rec;
        part->init(nullptr, nullptr);
        contourelement_rec* last = nullptr;
        for (Zor_object* o : chain) {
            auto* e = new contourelement_rec;
            e->link(part, last, o, o);
            e->sorted = last == nullptr ? contourelement_rec::first_normal : contourelement_rec::further_forward;
            last = e;
        }
        record.append_part(part);
    }
    return contour;
}

// The triangle (0 0) (10 0) (10 10) whose second side is a straight spline
// (a part the contour cannot install, so it is given as it is).
D2con_contour* contour_with_spline()
{
    obj_register();
    Zor_object* a = d2con_create_point_relative(obj_origin(), 0, 0, false);
    Zor_object* b = d2con_create_point_relative(obj_origin(), 10, 0, false);
    Zor_object* c = d2con_create_point_relative(obj_origin(), 10, 10, false);
    D2con_contour* contour =
        contour_of({{d2con_create_line_pointpoint(a, b, nullptr, nullptr, nullptr, nullptr, nullptr),
                     obj_straight_spline(10, 0, 10, 10),
                     d2con_create_line_pointpoint(c, a, nullptr, nullptr, nullptr, nullptr, nullptr)}});
    if (contour != nullptr)
        contour->record()->first_part->is_closed = 1;
    return contour;
}

struct Offered {
    std::vector<Zor_object*> objects;
    static void each(Zor_value* value, void* offered)
    {
        static_cast<Offered*>(offered)->objects.push_back(dynamic_cast<D2con_id_rec*>(value)->first);
    }
};

// Two parts: the triangle a1 a2 a3 and the segment b1 far to the right.
class D2conContourOffsetSelector : public D2conPickSelectors {
protected:
    void SetUp() override
    {
        D2conPickSelectors::SetUp();
        a1 = line_of(0, 0, 10, 0);
        a2 = line_of(10, 0, 0, 10);
        a3 = line_of(0, 10, 0, 0);
        b1 = line_of(20, 0, 30, 0);
        D2con_contour* contour = contour_of({{a1, a2, a3}, {b1}});
        ASSERT_NE(contour, nullptr);
        ASSERT_TRUE(contour->record()->install_parts());
        k = contour;
        action = action_of(&n_d2con_contour_parallel,
                           {{&n_d2con_contour_parallel_k, k},
                            {&n_d2con_contour_parallel_le, obj_length(-1)},
                            {&n_d2con_contour_parallel_r, obj_length(0)},
                            {&n_d2con_contour_parallel_rin, obj_length(0)},
                            {&n_d2con_contour_parallel_sel, &id}},
                           {}, false);
        ASSERT_NE(action, nullptr);
        par = action->find_par(&n_d2con_contour_parallel_sel);
        ASSERT_NE(par, nullptr);
    }

    std::vector<Zor_object*> offered_from(Zor_object* first)
    {
        auto* value = dynamic_cast<D2con_id_rec*>(par->get_value());
        value->first = value->second = first;
        Offered offered;
        par->TRAVERSE_VALUES_PAR(action, value, &Offered::each, &offered);
        EXPECT_EQ(value->first, first);
        EXPECT_EQ(value->second, first);
        return offered.objects;
    }

    D2con_id_rec id;
    Zor_object *a1 = nullptr, *a2 = nullptr, *a3 = nullptr, *b1 = nullptr, *k = nullptr;
    Zor_action* action = nullptr;
    Zor_par* par = nullptr;
};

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

TEST_F(D2conContourOffsetSelector, ThePartsAreOfferedFromTheNamedOne)
{
    using Objects = std::vector<Zor_object*>;
    EXPECT_EQ(offered_from(nullptr), (Objects{a1, b1}));
    EXPECT_EQ(offered_from(a2), (Objects{a1, b1}));
    EXPECT_EQ(offered_from(b1), (Objects{b1, a1}));
    // An element of no part: nothing is offered.
    EXPECT_EQ(offered_from(line_of(0, 50, 1, 50)), Objects{});
}

TEST_F(D2conContourOffsetSelector, ThePickNamesTheNearestElementAndItsPartIsOffset)
{
    EXPECT_TRUE(par->SELECT(action));
    EXPECT_EQ(dynamic_cast<const D2con_id_rec*>(par->get_value())->first, nullptr);
    pick(action, &n_d2con_contour_parallel_k, 26, 1);
    EXPECT_TRUE(par->SELECT(action));
    EXPECT_EQ(dynamic_cast<const D2con_id_rec*>(par->get_value())->first, b1);
    pick(action, &n_d2con_contour_parallel_k, 6, 5);
    EXPECT_TRUE(par->SELECT(action));
    EXPECT_EQ(dynamic_cast<const D2con_id_rec*>(par->get_value())->first, a2);
    // The named part alone is offset: the triangle's three sides.
    zor_boolean ok = true;
    action->EXECUTE(ok);
    ASSERT_TRUE(ok);
    const D2con_contour_rec* result = zor_record_of<D2con_contour>(action->select_result());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->count_parts(), 1);
    EXPECT_EQ(result->count_elements(), 3);
}
