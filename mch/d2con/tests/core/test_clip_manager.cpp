// The manager's lists: areas re-listed with their output flag, payloads
// released by their type on a discard and left alone on a clear.

#include "clip_fixture.h"

#include "d2con_core/s_clip_dump.h"

#include "basic_records/v_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks who releases the records that the manager's lists point to, and what the list dump
// prints. The tests read the record pools' use counts before and after and compare the
// differences, so records already in use do not disturb them. An area can sit in two lists at
// once, since add_areas shares the payload; one of the two must then be cleared and not discarded.
// clear_lists forgets the payloads, while discard_lists releases them according to the type given
// on append.
long areas_in_use() { return basic_record_pool<curve_rec>("curve_rec").records_in_use(); }
long parts_in_use() { return basic_record_pool<curve_part_rec>("curve_part_rec").records_in_use(); }

}  // namespace

TEST(D2conClipManager, AreasAreListedWithTheirOutputFlagAndTheSourceKeepsThem)
{
    clip_run run;
    clip_list masks;
    // append returns the new element, so its flag can be set at once; the second area keeps the
    // default of 1.
    masks.append(clip_rectangle_area(0, 0, 1, 1), ISGDGCurve_rec)->is_output = 0;
    masks.append(clip_rectangle_area(2, 2, 3, 3), ISGDGCurve_rec);
    run.manager.add_areas(masks);
    ASSERT_EQ(run.manager.area_list.count(), 2);
    EXPECT_EQ(run.manager.area_list.start->is_output, 0);
    EXPECT_EQ(run.manager.area_list.end->is_output, 1);
    EXPECT_EQ(run.manager.area_list.act, run.manager.area_list.end);
    EXPECT_EQ(run.manager.area_list.start->src, masks.start->src);
    EXPECT_EQ(masks.count(), 2);
    // The source's cursor has run off its end, so a caller has to set it again before using it.
    EXPECT_EQ(masks.act, nullptr);
    masks.clear();  // the payloads belong to the manager's list now
}

TEST(D2conClipManager, ADiscardReleasesPayloadsAndAClearLeavesThem)
{
    const long areas = areas_in_use(), parts = parts_in_use();
    // One area with two parts, the contour and its hole: this is the surplus counted until the
    // end.
    curve_rec* kept = clip_rectangle_area(0, 0, 1, 1, {{0.2, 0.2, 0.4, 0.4}});
    {
        clip_manager_D2con manager;
        manager.result_list.append(kept, ISGDGCurve_rec);
        manager.clear_lists();
        EXPECT_TRUE(manager.result_list.empty());
        EXPECT_EQ(areas_in_use(), areas + 1);

        manager.hidden_list.append(clip_rectangle_area(0, 0, 1, 1), ISGDGCurve_rec);
        manager.hidden_list.append(GDGLineNew(), ISGDGLine);
        manager.hidden_list.append(GDGArcNew(), ISGDGArc);
        manager.hidden_list.append(GDGEllipticNew(), ISGDGElliptic);
        // A null payload under each type in the range must be passed over quietly.
        for (int32_t type = ISGDGCurve_rec; type <= ISD2con_spline_rec; ++type)
            manager.hidden_list.append(nullptr, type);  // nothing to release
        manager.discard_lists();
        EXPECT_TRUE(manager.hidden_list.empty());
        EXPECT_EQ(areas_in_use(), areas + 1);
        // What was in hidden_list is gone; the two parts left are those of the kept area.
        EXPECT_EQ(parts_in_use(), parts + 2);
    }
    // The manager has been destroyed by now without touching the kept area, so this is its one
    // release.
    curve_rec::release(kept);
    EXPECT_EQ(areas_in_use(), areas);
    EXPECT_EQ(parts_in_use(), parts);
}

TEST(D2conClipManager, TheWindowAreaIsFreedOnceWhenTheListsAreClearedTwice)
{
    const long parts = parts_in_use();
    clip_manager_D2con manager;
    manager.window_area = clip_rectangle_part(0, 0, 10, 10);
    // With a hole, so the count also shows whether the whole tree is freed.
    manager.window_area->append_inner(clip_rectangle_part(1, 1, 2, 2));
    // Unlike list payloads, the window area belongs to the manager and goes even on a clear.
    manager.clear_lists();
    EXPECT_EQ(manager.get_window_area(), nullptr);
    EXPECT_EQ(parts_in_use(), parts);
    // The pointer was reset by the first call; a stale one would release the parts again here.
    manager.clear_lists();
    EXPECT_EQ(parts_in_use(), parts);
}

TEST(D2conClipManager, TheDumpShowsEachElementsTypeAndGeometryOneLevelDeeper)
{
    clip_list list;
    GDGLine* line = GDGLineNew();
    // The end point is (4, 6), but the dump prints the vector from the start, (3, 4).
    line->set_two_points(GDGVector(1, 2, 0), GDGVector(4, 6, 0));
    list.append(line, ISGDGLine);
    // A type the dump does not know, with no payload: it must be reported as invalid and the dump
    // must go on.
    list.append(nullptr, 42);
    testing::internal::CaptureStdout();
    d2con_clip_dump_list(list, "", "masks");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" masks\nstart "), std::string::npos) << out;
    EXPECT_NE(out.find("    elem_typ ISGDGLine\n"
                       "        GDGVector start   : 1.000000 2.000000 0.000000\n"
                       "        GDGVector s_vector: 3.000000 4.000000 0.000000\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("    elem_typ invalid enum elem_typ\n"), std::string::npos) << out;
    list.discard();
}
