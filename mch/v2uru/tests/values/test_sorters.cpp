// The sorts along lines: their orders, their ties (this module's own
// procedure, not the C library's), the three passes of the flock sort.

#include "v2r_fixture.h"

#include "v2uru_values/s_sorters.h"

#include "d23bs_values/s_table_nested.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_point_rec.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Zor_object* point_object(double x, double y)
{
    v2r_register();
    Zor_object* o = dbm_create_object(dbm_get_active_basket(), &n_d2con_point);
    d23bs_record_of_object<D2con_point_rec>(o)->set_point({x, y, 0.0});
    return o;
}

// The y of each vector, which names it.
std::vector<int> names(const std::vector<GDGVector>& v)
{
    std::vector<int> n;
    for (const GDGVector& p : v)
        n.push_back(static_cast<int>(p.y));
    return n;
}

}  // namespace

TEST(V2uru_sorters, VectorsSortByTheirDistanceAlongTheDirectionTiesAsTheProcedureLeavesThem)
{
    struct Case {
        std::vector<double> x;
        double reference;
        std::vector<int> order;
    };
    const Case cases[] = {
        // Keys 3 1 1 3 1: one partition step and the insertion sort; a
        // stable sort would give 1 2 4 0 3.
        {{3, -1, 1, -3, 1}, 0, {2, 4, 1, 3, 0}},
        // Four elements: the insertion sort alone (the sentinel first).
        {{4, 3, 2, 1}, 0, {3, 2, 1, 0}},
        {{2, -2, 5}, 0, {0, 1, 2}},
        // Points on both sides of the reference count by their distance
        // (keys 2 2 0 4 4 1; traced by hand through the procedure).
        {{12, 8, 10, 14, 6, 11}, 10, {2, 5, 1, 0, 3, 4}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<GDGVector> v;
        for (std::size_t i = 0; i < c.x.size(); ++i)
            v.emplace_back(c.x[i], static_cast<double>(i), 0.0);
        GDGVectorOnLineSort(0.0, {c.reference, 0, 0}, v.data(), v.size());
        EXPECT_EQ(names(v), c.order);
    }
    // A direction across: the x distance does not count.
    std::vector<GDGVector> v = {{0, 5, 0}, {100, 1, 0}, {-50, 3, 0}};
    GDGVectorOnLineSort(M_PI / 2.0, {0, 0, 0}, v.data(), v.size());
    EXPECT_EQ(names(v), (std::vector<int>{1, 3, 5}));
}

TEST(V2uru_sorters, AFlockRunsFromOneEndToTheOther)
{
    for (const std::vector<double>& xs : {std::vector<double>{5, 1, 9, 3, 7}, std::vector<double>{2, 8, 4, 6, 0, 10, 1},
                                          std::vector<double>{3, 1, 2}}) {
        std::vector<D2con_flock_entry> flock;
        for (double x : xs)
            flock.push_back({point_object(x, 0.5 * x), nullptr});
        D2conOnLineFlockSort(0.3, flock.data(), flock.size());
        std::vector<double> sorted;
        for (const D2con_flock_entry& e : flock)
            sorted.push_back(v2uru_point_of_object(e.point).x);
        const bool rising = std::is_sorted(sorted.begin(), sorted.end());
        const bool falling = std::is_sorted(sorted.rbegin(), sorted.rend());
        EXPECT_TRUE(rising || falling) << ::testing::PrintToString(sorted);
    }
    std::vector<D2con_flock_entry> from;
    for (double x : {4.0, -1.0, 2.0})
        from.push_back({point_object(x, 0), point_object(0, x)});
    D2conToLineSort(0.0, {1, 0, 0}, from.data(), from.size());
    EXPECT_DOUBLE_EQ(v2uru_point_of_object(from[0].point).x, 2.0);
    EXPECT_DOUBLE_EQ(v2uru_point_of_object(from[0].partner).y, 2.0) << "the partner travels with its point";
}

TEST(V2uru_sorters, IntegersAscendAndEqualOnesCompareEqual)
{
    std::vector<int32_t> v = {5, -3, 5, 0, 12, -3, 7};
    IntSort sort(v.data(), v.size());
    EXPECT_EQ(v, (std::vector<int32_t>{-3, -3, 0, 5, 5, 7, 12}));
    const int32_t five = 5, other = 5, six = 6;
    EXPECT_EQ(sort.compare(&five, &other), 0);
    EXPECT_LT(sort.compare(&five, &six), 0);
    EXPECT_GT(sort.compare(&six, &five), 0);
    EXPECT_EQ(Sort().compare(&five, &six), 0);
}
