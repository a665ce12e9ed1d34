// A star entry of a contour on construction inserted or deleted in the
// dialog: the selectors around it are chosen again, so that the contour
// runs through the new element or closes over the gap.

#include "coc_fixture.h"
#include "pick_fixture.h"

#include "d2con_core/s_coc_create.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_values/v_choice_records.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Zor_star* star_of(Zor_action* action)
{
    return dynamic_cast<Zor_star*>(action->find_par(&n_d2con_contour_onconstruc_coc));
}

Zor_par* sequence_at(Zor_action* action, int n)
{
    Zor_par* s = star_of(action)->first();
    for (int i = 0; i < n && s != nullptr; ++i)
        s = s->get_next();
    return s;
}

// A new sequence of the line behind `after` (in front of the first with
// none), picked at (x, y), inserted as the dialog does it.
bool insert_line(Zor_action* action, Zor_par* after, Zor_object* line, double x, double y)
{
    Zor_star* star = star_of(action);
    auto* sequence = dynamic_cast<Zor_sequence*>(dbm_prepare_par(&n_d2con_contour_onconstruc_coc_cocs, false, action));
    if (sequence == nullptr)
        return false;
    if (after != nullptr)
        star->append_par_after(sequence, after);
    else
        star->insert_par(sequence, star->first());
    star->STATE_CHANGE(action, sequence, 0);
    Zor_par* branch = dbm_find_par_of_node(sequence->first(), &n_d2con_contour_onconstruc_coc_cocs_cocsa);
    Zor_par* chosen = branch != nullptr ? branch->resolve_in_sequence(&n_d2con_contour_onconstruc_coc_cocs_cocsa_l,
                                                                      sequence, action)
                                        : nullptr;
    if (chosen == nullptr || !chosen->set_object(line))
        return false;
    pick_par(chosen, x, y);
    star->STATE_CHANGE(action, sequence, 1);
    return true;
}

void delete_sequence(Zor_action* action, Zor_par* sequence)
{
    Zor_star* star = star_of(action);
    star->STATE_CHANGE(action, sequence, 3);
    star->remove_par(sequence);
    delete sequence;
}

// Every selector of the star: cut point or code, ends, closed, direction.
std::string selectors_of(Zor_action* action)
{
    std::string text;
    for (Zor_par* s = star_of(action)->first(); s != nullptr; s = s->get_next()) {
        Zor_par* which = dbm_find_par_of_node(static_cast<Zor_sequence*>(s)->first(),
                                              &n_d2con_contour_onconstruc_coc_cocs_which);
        const auto* v = which != nullptr ? dynamic_cast<const D2con_threeboolean*>(which->get_value()) : nullptr;
        if (v == nullptr)
            return "no selector";
        text += std::to_string(v->number) + ":" + (v->flag1 ? "1" : "0") + (v->flag2 ? "1" : "0") +
                (v->flag3 ? "1" : "0") + " ";
    }
    return text;
}

// The contour from its construction as it stands now.
std::string evaluated(Zor_object* k)
{
    k->uneval(false);
    return k->eval() ? coc_shape_of(k) : "failed";
}

}  // namespace

TEST_F(D2conPickSelectors, ACornerCutIntoAContourOrTakenOutAgainIsFollowed)
{
    const std::vector<Zor_object*> sides = coc_square_sides();
    Zor_object *bottom = sides[0], *right = sides[1], *top = sides[2], *left = sides[3];
    Zor_object* corner = line_of(6, -2, 12, 4);
    ASSERT_NE(corner, nullptr);
    const std::vector<Coc_entry> square_entries{
        {0, 0, bottom, false}, {10, 0, right, false}, {10, 10, top, false}, {0, 10, left, false}};
    const std::vector<Coc_entry> pentagon_entries{{0, 0, bottom, false}, {8, 0, corner, false}, {10, 2, right, false},
                                                  {10, 10, top, false}, {0, 10, left, false}};
    const std::string square = "(0 0)(10 0)(10 10)(0 10) closed\n";
    const std::string pentagon = "(0 0)(8 0)(10 2)(10 10)(0 10) closed\n";
    // The selectors of the two contours made at once.
    coc_create_contour_plane square_made(true), pentagon_made(true);
    ASSERT_NE(coc_build(square_made, {square_entries}, {true}), nullptr);
    ASSERT_NE(coc_build(pentagon_made, {pentagon_entries}, {true}), nullptr);

    coc_create_contour_plane cut(true);
    Zor_object* k = coc_build(cut, {pentagon_entries}, {true});
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(coc_shape_of(k), pentagon);
    delete_sequence(cut.get_action(), sequence_at(cut.get_action(), 1));
    EXPECT_EQ(evaluated(k), square);
    EXPECT_EQ(selectors_of(cut.get_action()), selectors_of(square_made.get_action()));

    coc_create_contour_plane plain(true);
    Zor_object* s = coc_build(plain, {square_entries}, {true});
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(insert_line(plain.get_action(), sequence_at(plain.get_action(), 0), corner, 9, 1));
    EXPECT_EQ(evaluated(s), pentagon);
    EXPECT_EQ(selectors_of(plain.get_action()), selectors_of(pentagon_made.get_action()));
    // The first of the star taken out: the corner's line does not reach
    // the left side, so the contour runs open from the line's own end.
    delete_sequence(plain.get_action(), sequence_at(plain.get_action(), 0));
    EXPECT_EQ(evaluated(s), "(6 -2)(10 2)(10 10)(0 10) open\n");
    // And the last: the top side ends the contour, open at both ends.
    delete_sequence(plain.get_action(), sequence_at(plain.get_action(), 3));
    EXPECT_EQ(evaluated(s), "(6 -2)(10 2)(10 10) open\n");
}

TEST_F(D2conPickSelectors, DeletingTheOnlyElementOfAContourIsReported)
{
    Zor_object* ring = circle_of(0, 0, 3);
    ASSERT_NE(ring, nullptr);
    coc_create_contour_plane one(true);
    ASSERT_NE(coc_build(one, {{{3, 0, ring, false}}}, {true}), nullptr);
    obj_collect_messages();
    delete_sequence(one.get_action(), sequence_at(one.get_action(), 0));
    obj_stop_collecting();
    ASSERT_EQ(obj_reported().size(), 1u);
    EXPECT_NE(obj_reported()[0].find("All contour elements were deleted"), std::string::npos) << obj_reported()[0];
}

// While an entry is being entered its selector is not chosen yet: the
// contour is not built from the half-entered star, and follows the entry
// once it is complete.
TEST_F(D2conPickSelectors, AHalfEnteredEntryLeavesTheContourAsItWas)
{
    const std::vector<Zor_object*> sides = coc_square_sides();
    Zor_object* corner = line_of(6, -2, 12, 4);
    coc_create_contour_plane plain(true);
    Zor_object* k = coc_build(plain, {{{0, 0, sides[0], false}, {10, 0, sides[1], false}, {10, 10, sides[2], false},
                                       {0, 10, sides[3], false}}},
                              {true});
    ASSERT_NE(k, nullptr);
    const std::string square = coc_shape_of(k);
    Zor_action* action = plain.get_action();
    Zor_star* star = star_of(action);
    auto* sequence = dynamic_cast<Zor_sequence*>(dbm_prepare_par(&n_d2con_contour_onconstruc_coc_cocs, false, action));
    ASSERT_NE(sequence, nullptr);
    star->append_par_after(sequence, star->first());
    star->STATE_CHANGE(action, sequence, 0);
    Zor_par* branch = dbm_find_par_of_node(sequence->first(), &n_d2con_contour_onconstruc_coc_cocs_cocsa);
    Zor_par* chosen = branch->resolve_in_sequence(&n_d2con_contour_onconstruc_coc_cocs_cocsa_l, sequence, action);
    ASSERT_TRUE(chosen != nullptr && chosen->set_object(corner));
    obj_collect_messages();
    EXPECT_EQ(evaluated(k), square);
    obj_stop_collecting();
    EXPECT_TRUE(obj_reported().empty()) << obj_reported()[0];
    pick_par(chosen, 9, 1);
    star->STATE_CHANGE(action, sequence, 1);
    EXPECT_EQ(evaluated(k), "(0 0)(8 0)(10 2)(10 10)(0 10) closed\n");
}
