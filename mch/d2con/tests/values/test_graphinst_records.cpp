// The graphical instance's record and its position ids: the file form with
// its leading further steps and both position lists, the script form that
// writes every further count and empties the lists when read, the copy
// that keeps its own style, the capacity of the lists, and readers that
// refuse counts the writer never makes.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/v_gi_el_id_rec.h"
#include "d2con_values/v_graphinst_rec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> items_of(const Kex_symbol_rec* group)
{
    std::vector<std::string> items;
    element_pointer at = nullptr;
    if (!kex_group_get_first(group->deref(), &at))
        return items;
    do
        items.push_back(rec_text(at));
    while (kex_group_next(&at));
    return items;
}

GDGMatrix shift(double x, double y) { return GDGMatrixTranslation(GDGVector(x, y, 0)); }

// A 3 x 2 grid with its second further row in use (the first is not).
void fill(D2con_graphinst_rec& r, Zor_object* world, Zor_object* member)
{
    r.world = world;
    r.count1 = 3;
    r.step1 = shift(2, 0);
    r.count2 = 2;
    r.step2 = shift(0, 5);
    r.extra_counts = {0, 3, 0, 0, 0};
    r.extra_steps[1] = shift(1, 1);
    if (member != nullptr)
        r.members.store_object(member, false);
}

const D2con_gi_el_id first_id = {1, 0, -1, -1, -1, -1, -1};
const D2con_gi_el_id second_id = {-1, 1, -1, 2, -1, -1, -1};
}  // namespace

TEST(D2con_graphinst_rec, TheFileFormKeepsBothListsAndOnlyTheLeadingFurtherSteps)
{
    rec_register();
    // The member group's own form is the basic module's: an empty one here.
    D2con_graphinst_rec r;
    fill(r, nullptr, nullptr);
    ASSERT_TRUE(r.add_deleted_id(first_id));
    ASSERT_TRUE(r.add_dissolved_id(first_id, 7));
    ASSERT_TRUE(r.add_dissolved_id(second_id, 9));
    for (bool lsb : {false, true}) {
        SCOPED_TRACE(lsb ? "lsb first" : "msb first");
        const Rec_form form{lsb, false, 0, 2};
        const std::string bytes = rec_write(&r, form);
        D2con_graphinst_rec read;
        ASSERT_TRUE(rec_read(&read, bytes, form)) << rec_hex(bytes);
        EXPECT_EQ(read.count1, 3);
        EXPECT_EQ(read.count2, 2);
        EXPECT_TRUE(read.step1 == r.step1 && read.step2 == r.step2);
        // The first further count is 0: no further step is in use for the
        // file, so the second one's count is not kept.
        EXPECT_EQ(read.extra_counts, (std::array<int16_t, 5>{0, 0, 0, 0, 0}));
        ASSERT_EQ(read.element_count, 1);
        EXPECT_EQ(read.element_ids[0], first_id);
        ASSERT_EQ(read.valued_count, 2);
        EXPECT_EQ(read.valued_ids[0], first_id);
        EXPECT_EQ(read.valued_values[0], 7);
        EXPECT_EQ(read.valued_ids[1], second_id);
        EXPECT_EQ(read.valued_values[1], 9);
    }
    // With its first further row in use, both rows are written.
    r.extra_counts = {2, 3, 0, 0, 0};
    r.extra_steps[0] = shift(0, 1);
    D2con_graphinst_rec read;
    ASSERT_TRUE(rec_read(&read, rec_write(&r, Rec_form{}), Rec_form{}));
    EXPECT_EQ(read.extra_counts, (std::array<int16_t, 5>{2, 3, 0, 0, 0}));
    EXPECT_TRUE(read.extra_steps[1] == shift(1, 1));
}

TEST(D2con_graphinst_rec, AReaderRefusesListsAndFurtherStepsBeyondTheirCapacity)
{
    rec_register();
    D2con_graphinst_rec r;
    const std::string bytes = rec_write(&r, Rec_form{});
    // The record ends with the deleted and the dissolved counts (both 0);
    // before them the extra-step count, the group's version byte and its
    // body (the name flag and the end word).
    const std::size_t dissolved_at = bytes.size() - 4;
    const std::size_t deleted_at = bytes.size() - 8;
    const std::size_t extra_at = deleted_at - 5 - 1 - 4;
    auto with = [&](std::size_t at, uint8_t count) {
        std::string b = bytes;
        b[at + 3] = static_cast<char>(count);
        return b;
    };
    D2con_graphinst_rec read;
    ASSERT_TRUE(rec_read(&read, bytes, Rec_form{}));
    EXPECT_FALSE(rec_read(&read, with(deleted_at, 21), Rec_form{}));
    EXPECT_FALSE(rec_read(&read, with(dissolved_at, 21), Rec_form{}));
    EXPECT_FALSE(rec_read(&read, with(extra_at, 6), Rec_form{}));
    // Counts within the capacity that the bytes do not hold are refused
    // too, never read past the record.
    EXPECT_FALSE(rec_read(&read, with(dissolved_at, 20), Rec_form{}));
}

TEST(D2con_graphinst_rec, TheScriptFormWritesEveryFurtherCountAndReadingItEmptiesTheLists)
{
    rec_register();
    Rec_world world;
    Rec_line member(GDGVector(0, 0, 0), GDGVector(1, 0, 0));
    D2con_graphinst_rec r;
    fill(r, &world, &member);
    Kex_symbol_rec cell;
    r.WRITE_TO_SYMBOL(&cell, &dbm_no_reason);
    const std::vector<std::string> items = items_of(&cell);
    // world, count1, step1, count2, step2, the five further counts with the
    // matrix of the one in use, the members.
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], "object");
    EXPECT_EQ(items[1], "3");
    EXPECT_EQ(items[5], "0");
    EXPECT_EQ(items[6], "3");
    EXPECT_EQ(items[7], "{1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1}");
    EXPECT_EQ(items[8], "0");
    EXPECT_EQ(items[11], "{object}");

    D2con_graphinst_rec read;
    ASSERT_TRUE(read.add_deleted_id(first_id));
    ASSERT_TRUE(read.add_dissolved_id(second_id, 3));
    ASSERT_TRUE(read.READ_FROM_SYMBOL(&cell, &dbm_no_reason));
    EXPECT_EQ(read.element_count, 0);
    EXPECT_EQ(read.valued_count, 0);
    EXPECT_EQ(read.extra_counts[1], 3);
    EXPECT_TRUE(read.extra_steps[1] == shift(1, 1));
    EXPECT_EQ(read.members.count(), 1);
    EXPECT_EQ(read.world, &world);

    // An entry left over, or a further step's matrix missing: nothing of
    // the record's own is stored.
    D2con_graphinst_rec kept;
    kept.count1 = 9;
    Kex_symbol_rec longer = rec_group({rec_object(&world), rec_integer(2), rec_group({}), rec_integer(1)});
    EXPECT_FALSE(kept.READ_FROM_SYMBOL(&longer, &dbm_no_reason));
    EXPECT_EQ(kept.count1, 9);
}

TEST(D2con_graphinst_rec, ACopyTakesTheDepthButKeepsItsOwnStyle)
{
    rec_register();
    Rec_world world;
    Rec_line depth(GDGVector(0, 0, 0), GDGVector(1, 0, 0));
    Rec_line member(GDGVector(0, 0, 0), GDGVector(1, 0, 0));
    D2con_graphinst_rec source;
    fill(source, &world, &member);
    source.z_object = &depth;
    source.style.set_thickness(0.7);
    ASSERT_TRUE(source.add_dissolved_id(second_id, 4));
    D2con_graphinst_rec copy;
    copy.style.set_thickness(0.25);
    copy.COPY(&source, 0);
    EXPECT_EQ(copy.z_object, &depth);
    EXPECT_DOUBLE_EQ(copy.style.get_thickness(), 0.25);
    EXPECT_EQ(copy.members.count(), 1);
    ASSERT_EQ(copy.valued_count, 1);
    EXPECT_EQ(copy.valued_values[0], 4);
}

TEST(D2con_graphinst_rec, AFullPositionListRefusesTheNextIdAndLeavesTheOtherListAlone)
{
    D2con_graphinst_rec r;
    for (int16_t i = 0; i < D2con_graphinst_rec::list_capacity; ++i) {
        ASSERT_TRUE(r.add_deleted_id(d2con_position_id(-1, i, 0)));
        ASSERT_TRUE(r.add_dissolved_id(d2con_position_id(0, i, 1), i));
    }
    const D2con_gi_el_id next = {-1, 3, 3, -1, -1, -1, -1};
    EXPECT_FALSE(r.add_deleted_id(next));
    EXPECT_FALSE(r.add_dissolved_id(next, 99));
    EXPECT_EQ(r.element_count, 20);
    EXPECT_EQ(r.valued_count, 20);
    EXPECT_EQ(r.valued_ids[0], d2con_position_id(0, 0, 1));
    EXPECT_EQ(r.valued_values[19], 19);
    EXPECT_TRUE(r.lacks_deleted_id(next));
    EXPECT_FALSE(r.lacks_dissolved_id(d2con_position_id(0, 19, 1)));
}

TEST(D2con_gi_el_id_rec, ANewIdNamesNoPositionAndAReadStopsAtTheFirstWrongEntry)
{
    rec_register();
    D2con_gi_el_id_rec fresh;
    Kex_symbol_rec cell;
    fresh.WRITE_TO_SYMBOL(&cell, &dbm_no_reason);
    EXPECT_EQ(rec_text(&cell), "{-1, -1, -1, -1, -1, -1, -1}");
    EXPECT_EQ(d2con_position_id(2, 4, 1), (D2con_gi_el_id{-1, 1, -1, -1, 4, -1, -1}));

    D2con_gi_el_id_rec id;
    Kex_symbol_rec given = rec_group({rec_integer(2), rec_integer(0), rec_integer(-1), rec_integer(-1),
                                      rec_integer(-1), rec_integer(-1), rec_integer(-1)});
    ASSERT_TRUE(id.READ_FROM_SYMBOL(&given, &dbm_no_reason));
    EXPECT_EQ(id.ids, (D2con_gi_el_id{2, 0, -1, -1, -1, -1, -1}));
    // The numbers before a wrong one are kept; an eighth one is refused.
    Kex_symbol_rec wrong = rec_group({rec_integer(5), rec_string("x")});
    EXPECT_FALSE(id.READ_FROM_SYMBOL(&wrong, &dbm_no_reason));
    EXPECT_EQ(id.ids[0], 5);
    EXPECT_EQ(id.ids[1], 0);
    Kex_symbol_rec eight = rec_group({rec_integer(1), rec_integer(1), rec_integer(1), rec_integer(1), rec_integer(1),
                                      rec_integer(1), rec_integer(1), rec_integer(1)});
    EXPECT_FALSE(id.READ_FROM_SYMBOL(&eight, &dbm_no_reason));

    D2con_gi_el_id_rec read;
    const std::string bytes = rec_write(&id, Rec_form{true});
    ASSERT_EQ(bytes.size(), 7u * 4u);
    ASSERT_TRUE(rec_read(&read, bytes, Rec_form{true}));
    EXPECT_EQ(read.ids, id.ids);
}
