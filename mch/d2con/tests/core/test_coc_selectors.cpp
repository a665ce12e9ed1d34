// The selectors of a contour on construction computed from the picks of
// its elements: the vertex nearest to the next pick, contours that close,
// free ends, elements that start the next contour, and single elements.

#include "pick_fixture.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/s_coc_selectors.h"
#include "d2con_values/v_choice_records.h"

#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d23bs_core/s_create.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"

#include <string>
#include <vector>

namespace {

struct Picked {
    Zor_object* element;
    double x, y;
};

// "vertex ends closed" per selector ('a', 'b', 'c', 'e' as letters); the
// direction is left out where it is not asked for.
std::string selectors(const std::vector<Picked>& picked, bool* ok = nullptr, bool directions = false)
{
    std::vector<D2con_selector_entry> entries;
    for (const Picked& p : picked)
        entries.push_back({p.element, GDGVector(p.x, p.y, 0.0), {}});
    const bool done = d2con_contour_selectors(entries);
    if (ok != nullptr)
        *ok = done;
    std::string text;
    for (const D2con_selector_entry& e : entries) {
        const int8_t v = e.which.number;
        text += v >= 'a' ? std::string(1, static_cast<char>(v)) : std::to_string(v);
        text += e.which.flag1 ? "E" : "-";
        text += e.which.flag2 ? "C" : "-";
        if (directions)
            text += e.which.flag3 ? "+" : "0";
        text += " ";
    }
    return text;
}

}  // namespace

TEST_F(D2conPickSelectors, TheSelectorsOfAContourFollowThePicks)
{
    Zor_object* h1 = line_of(-2, 0, 12, 0);
    Zor_object* v1 = line_of(10, -2, 10, 12);
    Zor_object* h2 = line_of(12, 10, -2, 10);
    Zor_object* v2 = line_of(0, 12, 0, -2);
    Zor_object* far = line_of(30, 0, 40, 0);
    Zor_object* ring = circle_of(50, 0, 2);
    bool ok = false;
    // Picked near the middle of the sides: the closed square.
    EXPECT_EQ(selectors({{h1, 5, 0}, {v1, 10, 5}, {h2, 5, 10}, {v2, 0, 5}}, &ok), "1-- 1-- 1-- 1EC ");
    EXPECT_TRUE(ok);
    // A line that misses the one before starts the next contour; a lone
    // element is taken whole.
    // h1 and v1 meet only once: they stay open, v1 ending at its free end.
    EXPECT_EQ(selectors({{h1, 5, 0}, {v1, 10, 5}, {far, 35, 0}}, &ok), "1-- 1E- aE- ");
    EXPECT_TRUE(ok);
    EXPECT_EQ(selectors({{ring, 52, 0}}, &ok), "aEC ");
    // A full circle that meets v1 but not h1 cannot end the open contour.
    Zor_object* small = circle_of(10, 11, 0.5);
    const std::string upper = selectors({{h1, 5, 0}, {v1, 10, 5}, {small, 10, 11.5}}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(upper.substr(0, 4), "1-- ");
    EXPECT_EQ(upper.substr(8), "cE- ");
    // v1 ends at the cut point nearer to the circle's pick.
    const std::string lower = selectors({{h1, 5, 0}, {v1, 10, 5}, {small, 10, 10.5}});
    EXPECT_NE(upper.substr(4, 4), lower.substr(4, 4));
}

namespace {

// The dialog's path over four crossing lines picked near the middle of the
// square's sides: each new element's selector chosen by the picks, the
// contour closed when the entry is complete. The selectors chosen; the
// action, none when it was not made.
Zor_action* picked_square(bool plane, std::vector<const D2con_threeboolean*>& chosen)
{
    zor_node_rec* const node = plane ? &n_d2con_plane_onconstructi : &n_d2con_contour_onconstruc;
    Zor_action* action = d23bs_create_action(node, nullptr, 0, false, true);
    if (action == nullptr)
        return nullptr;
    auto* star = dynamic_cast<Zor_star*>(
        action->find_par(plane ? &n_d2con_plane_onconstructi_coc : &n_d2con_contour_onconstruc_coc));
    if (star == nullptr)
        return nullptr;
    const struct {
        double x1, y1, x2, y2, px, py;
    } sides[] = {{-2, 0, 12, 0, 5, 0}, {10, -2, 10, 12, 10, 5}, {12, 10, -2, 10, 5, 10}, {0, 12, 0, -2, 0, 5}};
    for (const auto& s : sides) {
        Zor_sequence* entry = coc_entry(action, star, line_of(s.x1, s.y1, s.x2, s.y2), 0, false, false, plane);
        if (entry == nullptr)
            return nullptr;
        Zor_par* element = entry->first();
        Zor_par* which = element != nullptr ? element->get_next() : nullptr;
        if (element == nullptr || which == nullptr || element->get_object() == nullptr)
            return nullptr;
        pick_par(element, s.px, s.py);
        EXPECT_TRUE(which->SELECT(action));
        chosen.push_back(dynamic_cast<const D2con_threeboolean*>(which->get_value()));
        if (chosen.back() == nullptr)
            return nullptr;
    }
    // The second side runs from its corner with the first towards its pick.
    EXPECT_EQ(chosen[0]->number, 1);
    EXPECT_TRUE(chosen[1]->flag3);
    EXPECT_FALSE(chosen[3]->flag1);
    star->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
    return action;
}

}  // namespace

TEST_F(D2conPickSelectors, PickedElementsGiveTheContourTheirPicksChoose)
{
    std::vector<const D2con_threeboolean*> chosen;
    Zor_action* action = picked_square(false, chosen);
    ASSERT_NE(action, nullptr);
    Zor_object* contour = d2con_execute_and_get_result(action, false, false);
    ASSERT_NE(contour, nullptr);
    EXPECT_TRUE(chosen[3]->flag1 && chosen[3]->flag2);
    EXPECT_EQ(chosen[3]->number, 1);
    const D2con_contour_rec* record = zor_record_of<D2con_contour>(contour);
    ASSERT_NE(record->first_part, nullptr);
    EXPECT_EQ(record->first_part->is_closed, 1);
    std::string ends;
    for (const contourelement_rec* e = record->first_part->first_element; e != nullptr; e = e->nxt)
        ends += rounded(e->beginpoint().x, e->beginpoint().y) + " ";
    EXPECT_EQ(ends, "0.000 0.000 10.000 0.000 10.000 10.000 0.000 10.000 ");
}

TEST_F(D2conPickSelectors, ThePicksChooseTheSelectorsOfAPlaneToo)
{
    std::vector<const D2con_threeboolean*> chosen;
    ASSERT_NE(picked_square(true, chosen), nullptr);
    EXPECT_TRUE(chosen[3]->flag1 && chosen[3]->flag2);
    EXPECT_EQ(chosen[3]->number, 1);
}
