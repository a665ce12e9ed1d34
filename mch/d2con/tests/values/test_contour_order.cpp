// Contour chains oriented in their given order: directions, chains that
// close, the question about open chains (asked only with the open-contour
// check on and an interface that asks) and the contour that a refusal
// leaves without parts.

#include "rec_fixture.h"

#include "d2con_values/s_contour_order.h"
#include "d2con_values/s_hooks.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_values/v_contour_rec.h"

#include "basic_records/v_pattern.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

long elements_in_use() { return basic_record_pool<contourelement_rec>("contourelement_rec").records_in_use(); }

// The flags of the chain, "|" after each element that a chain ends with.
std::string flags(const contourelement_rec* first)
{
    std::string text;
    for (const contourelement_rec* e = first; e != nullptr; e = e->nxt) {
        text += std::to_string(e->sorted);
        if (e->nxt == nullptr || e->nxt->starts_chain())
            text += "|";
    }
    return text;
}

// The questions asked, by element object, and the answer given.
struct Questions {
    static std::vector<Zor_object*> asked;
    static bool refuse;
    static bool ask(contourelement_rec* element, bool)
    {
        asked.push_back(element->el);
        return refuse;
    }
};
std::vector<Zor_object*> Questions::asked;
bool Questions::refuse = false;

class D2conContourOrder : public testing::Test {
protected:
    // The open-contour check is set to "close", and the user's answers
    // are Questions'.
    struct Must_close : D2con_values_core_interface {
        bool check_open_contour() override { return true; }
    };
    struct Asking : D2con_values_display_interface {
        bool refuse_open_chain(contourelement_rec* element, bool is_contour) override
        {
            return Questions::ask(element, is_contour);
        }
    };
    void SetUp() override
    {
        Questions::asked.clear();
        Questions::refuse = false;
    }
    Must_close must_close_;
    Asking asking_;
    Zor_scoped_interface<D2con_values_core_interface> core_{&must_close_, "test"};
    std::optional<Zor_scoped_interface<D2con_values_display_interface>> display_{std::in_place, &asking_, "test"};

    // The triangle (0,0) (3,0) (3,4) with its first side given from (3,0)
    // to (0,0), and a line far away.
    Rec_line a{GDGVector(3, 0, 0), GDGVector(0, 0, 0)};
    Rec_line b{GDGVector(3, 0, 0), GDGVector(3, 4, 0)};
    Rec_line c{GDGVector(3, 4, 0), GDGVector(0, 0, 0)};
    Rec_line far{GDGVector(10, 0, 0), GDGVector(12, 0, 0)};
};

}  // namespace

// A chain whose first element runs reversed closes like one that starts
// forward: only the far line, which is open, is asked about.
TEST_F(D2conContourOrder, AChainStartingReversedClosesAndOnlyTheOpenLineIsAskedAbout)
{
    contourpart_rec* part = d2con_part_of({&a, &b, &c, &far});
    EXPECT_TRUE(d2con_sort_chain_in_order(part->first_element, true));
    EXPECT_EQ(flags(part->first_element), "233|1|");
    EXPECT_EQ(Questions::asked, (std::vector<Zor_object*>{&far}));
    contourpart_rec::release(part);
}

TEST_F(D2conContourOrder, TwoElementsMeetingAtBothEndsCloseAndTheNextStartsAChain)
{
    Rec_line back{GDGVector(0, 0, 0), GDGVector(3, 0, 0)};
    contourpart_rec* part = d2con_part_of({&a, &back, &b, &c});
    EXPECT_TRUE(d2con_sort_chain_in_order(part->first_element, true));
    // b and c meet but do not come back to b's start.
    EXPECT_EQ(flags(part->first_element), "13|13|");
    EXPECT_EQ(Questions::asked, (std::vector<Zor_object*>{&c}));
    contourpart_rec::release(part);
}

TEST_F(D2conContourOrder, WithoutAnInterfaceThatAsksOpenChainsAreMade)
{
    display_.reset();
    D2con_contour_rec record;
    ASSERT_TRUE(d2con_contour_finish(record, d2con_part_of({&a, &far}), true));
    ASSERT_NE(record.first_part, nullptr);
    ASSERT_NE(record.first_part->nxt, nullptr);
    EXPECT_EQ(record.first_part->nxt->nxt, nullptr);
    EXPECT_EQ(record.first_part->is_closed, 0);
    record.release_parts();
}

TEST_F(D2conContourOrder, ARefusedOpenChainLeavesNoPartsAndAClosedOneIsInstalled)
{
    const long before = elements_in_use();
    Questions::refuse = true;
    D2con_contour_rec refused;
    EXPECT_FALSE(d2con_contour_finish(refused, d2con_part_of({&a, &b, &far}), true));
    EXPECT_EQ(refused.first_part, nullptr);
    EXPECT_EQ(elements_in_use(), before);
    // Not asking (a later execution) makes the same contour open.
    D2con_contour_rec later;
    EXPECT_TRUE(d2con_contour_finish(later, d2con_part_of({&a, &b, &far}), false));
    later.release_parts();
    D2con_contour_rec triangle;
    ASSERT_TRUE(d2con_contour_finish(triangle, d2con_part_of({&a, &b, &c}), true));
    EXPECT_TRUE(Questions::asked.size() == 1 && Questions::asked[0] == &b) << Questions::asked.size();
    ASSERT_NE(triangle.first_part, nullptr);
    EXPECT_EQ(triangle.first_part->is_closed, 1);
    EXPECT_EQ(flags(triangle.first_part->first_element), "233|");
    triangle.release_parts();
    // Parts without elements only: false, and nothing asked.
    D2con_contour_rec empty;
    Questions::asked.clear();
    EXPECT_FALSE(d2con_contour_finish(empty, d2con_part_of({}), true));
    EXPECT_EQ(empty.first_part, nullptr);
    EXPECT_TRUE(Questions::asked.empty());
}
