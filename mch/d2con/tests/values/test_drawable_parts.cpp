// The drawable and construction parts of the records: comparing drawable
// parts by world value and colour, reporting the world reference, asking
// objects for their drawable part, and the construction part's version word
// taken whatever it holds.

#include "rec_fixture.h"

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_point_rec.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(D2con_drawable_parts, ComparedByWorldValueAndColourNotFlags)
{
    rec_register();
    // The first two worlds are different objects with equal geometry, so a comparison of the
    // pointers alone would call their parts unequal.
    Rec_world near, same_place, elsewhere;
    near.geo.set_origin_and_scale(GDGVector(1, 2, 0), 1);
    same_place.geo.set_origin_and_scale(GDGVector(1, 2, 0), 1);
    elsewhere.geo.set_origin_and_scale(GDGVector(5, 2, 0), 1);

    g2d_drawable alone;
    EXPECT_TRUE(alone == alone);  // itself, even without world

    g2d_drawable a, b;
    a.world = &near;
    b.world = &same_place;
    a.color = b.color = 3;
    // The flag is set on one side only and must not count in the comparison.
    a.set_flags(0x80, true);
    EXPECT_TRUE(a == b);
    b.color = 4;
    EXPECT_FALSE(a == b);
    b.color = 3;
    b.world = &elsewhere;
    EXPECT_FALSE(a == b);
    // A world on one side only makes the parts unequal, although a part without a world still
    // equals itself.
    b.world = nullptr;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.is_pickable());
    EXPECT_EQ(g2d_drawable::get_version(), 0);
    EXPECT_EQ(g2d_construction::get_version(), 0);
}

// The callback gets the address of the reference, not the object, so the test can check which
// member was reported.
void collect(Zor_object** place, void* data)
{
    static_cast<std::vector<Zor_object**>*>(data)->push_back(place);
}

TEST(D2con_drawable_parts, FindObjectReportsTheWorldPlaceOnlyWhenSet)
{
    rec_register();
    g2d_drawable part;
    std::vector<Zor_object**> places;
    part.find_object(&collect, &places);
    EXPECT_TRUE(places.empty());
    Rec_world world;
    part.world = &world;
    part.find_object(&collect, &places);
    ASSERT_EQ(places.size(), 1u);
    // The reported place is the member itself, not a copy of the pointer.
    EXPECT_EQ(places[0], &part.world);
}

TEST(D2con_drawable_parts, AnObjectThatIgnoresTheRequestHasNoDrawablePart)
{
    rec_register();
    Rec_other other;
    EXPECT_EQ(d2con_object_query_drawable(&other), nullptr);
    EXPECT_EQ(d2con_object_query_drawable(nullptr), nullptr);
}

TEST(D2con_drawable_parts, TheConstructionVersionIsTakenWhateverItHolds)
{
    rec_register();
    D2con_point_rec point;
    point.set_point(GDGVector(1.5, -2, 0.25));
    const Rec_form derived{false, true, 0, 2};
    std::string bytes = rec_write(&point, derived);
    // The nine-byte short drawable part, then the construction part's word.
    ASSERT_GT(bytes.size(), 13u);
    EXPECT_EQ(rec_hex(bytes.substr(9, 4)), rec_hex(rec_bytes("00 00 00 00")));
    // The word is replaced by a non-zero one. The read must still succeed and find the point right
    // behind it, so the four bytes are consumed but their value is not checked.
    bytes.replace(9, 4, rec_bytes("12 34 56 78"));
    D2con_point_rec back;
    ASSERT_TRUE(rec_read(&back, bytes, derived));
    EXPECT_TRUE(back.get_point() == GDGVector(1.5, -2, 0.25));
}

TEST(D2con_drawable_parts, ARecordCutInsideItsConstructionPartIsRefusedAndKeepsItsValue)
{
    rec_register();
    D2con_point_rec point;
    point.set_point(GDGVector(1.5, -2, 0.25));
    const Rec_form derived{false, true, 0, 2};
    const std::string bytes = rec_write(&point, derived);
    ASSERT_GT(bytes.size(), 13u);
    // The construction word fills bytes 9 to 12. A cut at 9 drops it whole, while cuts at 10 and
    // 12 leave one and three of its bytes.
    for (std::size_t cut : {9u, 10u, 12u}) {
        D2con_point_rec back;
        // This value differs from the written point, so a refused read that had stored anything
        // would show.
        back.set_point(GDGVector(7, 8, 9));
        EXPECT_FALSE(rec_read(&back, bytes.substr(0, cut), derived)) << cut;
        EXPECT_TRUE(back.get_point() == GDGVector(7, 8, 9)) << cut;
    }
}

}  // namespace
