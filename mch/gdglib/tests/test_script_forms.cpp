/*
 * Takes vectors and matrices to script lists and back through a group symbol. Writing a vector
 * depends on the global fut_3d_is_active, so the fixture clears it before each test and the test
 * that sets it clears it again. Reading is judged by both the returned flag and the target, which
 * must keep its old value when a list is refused.
 */
#include "gdg_test_support.h"

#include "gdglib/gdg_io_kex.h"
#include "kex/kex.h"
#include "runtime/fut.h"

#include <initializer_list>

namespace {

class ScriptForms : public GdgTest {
protected:
    void SetUp() override
    {
        GdgTest::SetUp();
        fut_3d_is_active = false;
    }
};

Kex_symbol_rec group_of(std::initializer_list<double> values)
{
    Kex_symbol_rec g;
    kex_init_group_return(&g);
    for (const double v : values) {
        Kex_symbol_rec cell;
        kex_return_real(&cell, v);
        kex_store_group_symbol(&g, &cell);
    }
    return g;
}

TEST_F(ScriptForms, VectorsListZOnlyWhenItMatters)
{
    struct Case {
        // The two small z values bracket the threshold: 0.00001 still counts as flat and gives two
        // entries, 0.00002 gives three.
        GDGVector v;
        int length;
    } cases[] = {{{1, 2, 0}, 2}, {{1, 2, 0.00001}, 2}, {{1, 2, 0.00002}, 3}};
    for (const Case& c : cases) {
        // The call may change the vector it is given, so the const case is copied first.
        GDGVector v = c.v;
        Kex_symbol_rec out;
        gdg_vector_to_kex_list(v, &out);
        EXPECT_EQ(kex_group_length(&out), c.length) << c.v.z;
    }
    GDGVector tiny{1e-7, 2, 0};
    Kex_symbol_rec out;
    gdg_vector_to_kex_list(tiny, &out);
    EXPECT_EQ(tiny.x, 0.0); // the caller's vector is cleaned too
    // With the flag set, even a z of exactly zero is written.
    fut_3d_is_active = true;
    GDGVector flat{1, 2, 0};
    gdg_vector_to_kex_list(flat, &out);
    EXPECT_EQ(kex_group_length(&out), 3);
    fut_3d_is_active = false;
}

TEST_F(ScriptForms, VectorsReadFromTwoOrThreeReals)
{
    // Starting from 9 shows that two reals set z to 0 rather than leaving it.
    GDGVector v{9, 9, 9};
    Kex_symbol_rec two = group_of({1, 2});
    ASSERT_TRUE(gdg_vector_from_kex_list(v, &two));
    expect_point(v, 1, 2, 0);
    Kex_symbol_rec three = group_of({1, 2, 3});
    ASSERT_TRUE(gdg_vector_from_kex_list(v, &three));
    expect_point(v, 1, 2, 3);
    for (const auto values : {std::initializer_list<double>{1}, std::initializer_list<double>{1, 2, 3, 4},
                              std::initializer_list<double>{}}) {
        Kex_symbol_rec g = group_of(values);
        EXPECT_FALSE(gdg_vector_from_kex_list(v, &g));
    }
    expect_point(v, 1, 2, 3); // unchanged by the failed reads
    Kex_symbol_rec text;
    kex_return_string(&text, "1, 2");
    EXPECT_FALSE(gdg_vector_from_kex_list(v, &text));
    Kex_symbol_rec mixed = group_of({1});
    Kex_symbol_rec word;
    kex_return_string(&word, "x");
    kex_store_group_symbol(&mixed, &word);
    EXPECT_FALSE(gdg_vector_from_kex_list(v, &mixed));
    Kex_symbol_rec integers;
    kex_init_group_return(&integers);
    for (int k : {4, 5}) {
        Kex_symbol_rec cell;
        kex_return_integer(&cell, k);
        kex_store_group_symbol(&integers, &cell);
    }
    EXPECT_TRUE(gdg_vector_from_kex_list(v, &integers));
    expect_point(v, 4, 5, 0);
}

TEST_F(ScriptForms, MatricesAreSixteenReals)
{
    // A translation times a rotation is not symmetric, so rows and columns swapped on one side of
    // the round trip would show.
    const GDGMatrix m = GDGMatrixMultiply(GDGMatrixTranslation({1, 2, 3}), GDGMatrixRotationZ(0.5));
    Kex_symbol_rec out;
    m.to_kex_list(&out);
    EXPECT_EQ(kex_group_length(&out), 16);
    GDGMatrix back;
    ASSERT_TRUE(back.from_kex_list(&out));
    EXPECT_TRUE(GDGMatrixEqual(back, m, 15));

    Kex_symbol_rec fifteen = group_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    Kex_symbol_rec seventeen = group_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    EXPECT_FALSE(back.from_kex_list(&fifteen));
    EXPECT_FALSE(back.from_kex_list(&seventeen));
    EXPECT_TRUE(GDGMatrixEqual(back, m, 15));
}

} // namespace
