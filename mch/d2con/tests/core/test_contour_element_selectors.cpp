// The selector of an element taken out of a contour: the pick of the
// contour names the nearest element of the kind, and the dialog is offered
// every element of the kind, the named one first.

#include "pick_fixture.h"

#include "d2con_core/o_contour.h"
#include "d2con_values/v_id_rec.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <string>
#include <vector>

namespace {

// A contour whose parts are the objects, one each.
Zor_object* contour_of_apart(const std::vector<Zor_object*>& elements)
{
    auto* contour = dynamic_cast<D2con_contour*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_contour));
    if (contour == nullptr)
        return nullptr;
    D2con_contour_rec& record = *contour->record();
    for (Zor_object* o : elements) {
        auto* part = new contourpart_rec;
        part->init(nullptr, nullptr);
        auto* e = new contourelement_rec;
        e->link(part, nullptr, o, o);
        e->sorted = contourelement_rec::first_normal;
        record.append_part(part);
    }
    return record.install_parts() ? contour : nullptr;
}

struct Offered {
    std::vector<Zor_object*> objects;
    static void each(Zor_value* value, void* offered)
    {
        static_cast<Offered*>(offered)->objects.push_back(dynamic_cast<D2con_id_rec*>(value)->first);
    }
};

class D2conContourElementSelectors : public D2conPickSelectors {
protected:
    void SetUp() override
    {
        D2conPickSelectors::SetUp();
        c1 = circle_of(0, 0, 1);
        c2 = circle_of(5, 0, 1);
        c3 = circle_of(10, 0, 1);
        l1 = line_of(0, 5, 4, 5);
        k = contour_of_apart({c1, l1, c2, c3});
        ASSERT_NE(k, nullptr);
        action = action_of(&n_d2con_circle_of_contour,
                           {{&n_d2con_circle_of_contour_end, &n_d2con_iscircle_is_circle},
                            {&n_d2con_circle_of_contour_k, k},
                            {&n_d2con_circle_of_contour_id, &id}},
                           {}, false);
        ASSERT_NE(action, nullptr);
        par = action->find_par(&n_d2con_circle_of_contour_id);
        ASSERT_NE(par, nullptr);
    }

    // What the traversal offers from the id (first, second).
    std::vector<Zor_object*> offered_from(Zor_object* first, Zor_object* second)
    {
        auto* value = dynamic_cast<D2con_id_rec*>(par->get_value());
        value->first = first;
        value->second = second;
        Offered offered;
        par->TRAVERSE_VALUES_PAR(action, value, &Offered::each, &offered);
        // The value is as it was afterwards.
        EXPECT_EQ(value->first, first);
        EXPECT_EQ(value->second, second);
        return offered.objects;
    }

    // The element the pick (if any) selects; none when the id stays empty.
    Zor_object* selected(bool picked, double x, double y)
    {
        if (picked)
            pick(action, &n_d2con_circle_of_contour_k, x, y);
        EXPECT_TRUE(par->SELECT(action));
        const auto* value = dynamic_cast<const D2con_id_rec*>(par->get_value());
        return value != nullptr ? value->first : nullptr;
    }

    D2con_id_rec id;
    Zor_object *c1 = nullptr, *c2 = nullptr, *c3 = nullptr, *l1 = nullptr, *k = nullptr;
    Zor_action* action = nullptr;
    Zor_par* par = nullptr;
};

}  // namespace

TEST_F(D2conContourElementSelectors, TheTraversalStartsAtTheNamedElementAndGoesRound)
{
    using Objects = std::vector<Zor_object*>;
    EXPECT_EQ(offered_from(c2, c2), (Objects{c2, c3, c1}));
    EXPECT_EQ(offered_from(nullptr, nullptr), (Objects{c1, c2, c3}));
    // A line names no circle: the round starts at the last circle.
    EXPECT_EQ(offered_from(l1, l1), (Objects{c3, c1, c2}));
}

TEST_F(D2conContourElementSelectors, ThePickNamesTheNearestElementOfTheKindAndTheFirstOfEquals)
{
    EXPECT_EQ(selected(false, 0, 0), nullptr);
    EXPECT_EQ(selected(true, 5, 1.5), c2);
    // Nearer to the line than to any circle, yet a circle is wanted.
    EXPECT_EQ(selected(true, 2, 4.8), c1);
    EXPECT_EQ(selected(true, 2.5, 0), c1);
    EXPECT_EQ(selected(true, 10, -1.2), c3);
    // The construction takes the picked circle.
    pick(action, &n_d2con_circle_of_contour_k, 10, -1.2);
    EXPECT_EQ(select_and_execute(action, &n_d2con_circle_of_contour_id), "10.000 0.000");
}
