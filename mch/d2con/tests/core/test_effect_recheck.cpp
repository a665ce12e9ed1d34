// A contour along construction elements checked again after one of its
// pieces changed: the contour is installed anew, and a piece that no
// longer joins its neighbours leaves the contour open.

#include "pick_fixture.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_effect_recheck.h"
#include "d2con_values/v_choice_records.h"

#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d23bs_core/s_create.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <vector>

namespace {

bool add_entry(Zor_action* action, Zor_star* star, Zor_object* line, int8_t vertex, bool ends, bool closed)
{
    return coc_entry(action, star, line, vertex, ends, closed) != nullptr;
}


std::vector<int> closed_flags(Zor_object* contour)
{
    std::vector<int> flags;
    for (const contourpart_rec* p = zor_record_of<D2con_contour>(contour)->first_part; p != nullptr; p = p->nxt)
        flags.push_back(p->is_closed);
    return flags;
}

}  // namespace

TEST_F(D2conPickSelectors, AContourIsInstalledAgainAfterOneOfItsPiecesChanged)
{
    Zor_action* action = d23bs_create_action(&n_d2con_contour_onconstruc, nullptr, 0, false, true);
    ASSERT_NE(action, nullptr);
    auto* star = dynamic_cast<Zor_star*>(action->find_par(&n_d2con_contour_onconstruc_coc));
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(add_entry(action, star, line_of(-2, 0, 12, 0), 1, false, false));
    ASSERT_TRUE(add_entry(action, star, line_of(10, -2, 10, 12), 1, false, false));
    ASSERT_TRUE(add_entry(action, star, line_of(12, 10, -2, 10), 1, false, false));
    ASSERT_TRUE(add_entry(action, star, line_of(0, 12, 0, -2), 1, true, true));
    Zor_object* contour = d2con_execute_and_get_result(action, false, false);
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(closed_flags(contour), (std::vector<int>{1}));
    const contourelement_rec* first = zor_record_of<D2con_contour>(contour)->first_part->first_element;
    ASSERT_NE(first, nullptr);
    auto* piece = dynamic_cast<D2con_line*>(first->nxt->el);
    ASSERT_NE(piece, nullptr);
    // Not a piece of a contour: nothing to check.
    EXPECT_TRUE(d2con_recheck_effect_result(first->original, false));
    // The second side shortened so that it no longer reaches the third.
    Zor_key key;
    D2con_line_rec* line = piece->access_geo(key);
    ASSERT_TRUE(line->set_two_points(GDGVector(10, 0, 0), GDGVector(10, 5, 0)));
    piece->update_geo(key, false);
    EXPECT_TRUE(d2con_recheck_effect_result(piece, false));
    EXPECT_EQ(closed_flags(contour), (std::vector<int>{0, 0}));
    // The record is closed again: it can be opened for a change.
    Zor_key again;
    EXPECT_NE(dynamic_cast<D2con_contour*>(contour)->access_geo(again), nullptr);
    dynamic_cast<D2con_contour*>(contour)->update_geo(again, false);
}
