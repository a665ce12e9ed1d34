// The records' script forms: what WRITE_TO_SYMBOL gives, what
// READ_FROM_SYMBOL takes and refuses, and what a refused value leaves.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/s_hooks.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_values/v_choice_records.h"
#include "d2con_values/v_endcond_rec.h"
#include "d2con_values/v_id_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_sketch_props_rec.h"
#include "d2con_values/v_var_rec.h"
#include "d2con_values/v_vp_options_rec.h"

#include "runtime/id_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {
// Writes the value into a fresh cell and gives that cell's text, so the tests can compare a whole
// script form at once. An object entry comes out as the bare word "object", whichever object it
// is; tests that care which one compare pointers after a read.
std::string written(Zor_value* value)
{
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, &dbm_no_reason);
    return rec_text(&cell);
}
}  // namespace

// The text drops a z of 0: (1, 2, 0) is written {1, 2}, while (1, 2, 3) keeps its third entry. A
// read undoes this by filling a missing z with 0.
TEST(D2con_script_forms, APointIsItsWorldAndTwoOrThreeCoordinates)
{
    rec_register();
    Rec_world world;
    Rec_other other;
    D2con_point_rec p;
    p.world = &world;
    p.set_point(GDGVector(1, 2, 0));
    EXPECT_EQ(written(&p), "{object, {1, 2}}");
    p.set_point(GDGVector(1, 2, 3));
    EXPECT_EQ(written(&p), "{object, {1, 2, 3}}");

    D2con_point_rec read;
    // One coordinate is an integer on purpose: 5 is taken where a real is wanted and gives y = 5.
    Kex_symbol_rec two = rec_group({rec_object(&world), rec_group({rec_real(4), rec_integer(5)})});
    ASSERT_TRUE(read.READ_FROM_SYMBOL(&two, &dbm_no_reason));
    EXPECT_EQ(read.world, &world);
    EXPECT_TRUE(read.get_point() == GDGVector(4, 5, 0));
    EXPECT_EQ(read.z, 0.0);

    // The world is taken before the point is read.
    const struct {
        const char* why;
        Kex_symbol_rec cell;
        bool world_taken;
    } refused[] = {
        {"a third element", rec_group({rec_object(&world), rec_group({rec_real(1), rec_real(2)}), rec_real(5)}), true},
        {"an object that is no world", rec_group({rec_object(&other), rec_group({rec_real(1), rec_real(2)})}), false},
        {"one coordinate", rec_group({rec_object(&world), rec_group({rec_real(1)})}), true},
        {"a text for a coordinate", rec_group({rec_object(&world), rec_group({rec_real(1), rec_string("2")})}), true},
        {"no group", rec_real(1), false},
    };
    // The table is const, so each pass copies its row and hands the read the copy's cell.
    for (auto r : refused) {
        SCOPED_TRACE(r.why);
        D2con_point_rec target;
        // (7, 8) occurs in none of the refused cells, so a coordinate stored before the refusal
        // would show up below.
        target.set_point(GDGVector(7, 8, 0));
        EXPECT_FALSE(target.READ_FROM_SYMBOL(&r.cell, &dbm_no_reason));
        EXPECT_TRUE(target.get_point() == GDGVector(7, 8, 0));
        // A refused read is not all or nothing here. When the first entry is a world, the target
        // keeps it although the read returns false; otherwise the world of the fresh record stays
        // null.
        EXPECT_EQ(target.world, r.world_taken ? &world : nullptr);
    }
}

TEST(D2con_script_forms, ALineIsItsWorldAndItsEndsAndCoincidingEndsAreRefused)
{
    rec_register();
    Rec_world world;
    D2con_line_rec l;
    l.world = &world;
    // The ends follow the world directly as two groups, without a group around both, and each end
    // drops a z of 0 by itself.
    l.set_two_points(GDGVector(0, 0, 0), GDGVector(3, 4, 0));
    EXPECT_EQ(written(&l), "{object, {0, 0}, {3, 4}}");

    D2con_line_rec read;
    Kex_symbol_rec cell = rec_group({rec_object(&world), rec_group({rec_real(1), rec_real(1)}),
                                     rec_group({rec_real(2), rec_real(1), rec_real(6)})});
    ASSERT_TRUE(read.READ_FROM_SYMBOL(&cell, &dbm_no_reason));
    // s_vec runs from the first end to the second: (2, 1, 6) minus (1, 1, 0) is (1, 0, 6). The
    // first end was given without z and counts as 0 there.
    EXPECT_TRUE(read.s_vec == GDGVector(1, 0, 6));

    Kex_symbol_rec same = rec_group({rec_object(&world), rec_group({rec_real(1), rec_real(1)}),
                                     rec_group({rec_real(1), rec_real(1)})});
    // The same record is read again, so its s_vec from the good read shows that a refused line
    // leaves the old direction in place.
    EXPECT_FALSE(read.READ_FROM_SYMBOL(&same, &dbm_no_reason));
    EXPECT_TRUE(read.s_vec == GDGVector(1, 0, 6));
}

TEST(D2con_script_forms, AWorldIsReadFromAnOriginAnAngleInDegreesAndAScale)
{
    rec_register();
    Rec_world base;
    D2con_world_rec w;
    // The outer group has a single entry, the group of the origin. The leading world, the angle
    // and the scale may all be left out; the angle then becomes 0 and the scale 1.
    Kex_symbol_rec origin_only = rec_group({rec_group({rec_real(2), rec_real(3)})});
    ASSERT_TRUE(w.READ_FROM_SYMBOL(&origin_only, &dbm_no_reason));
    EXPECT_TRUE(w.origin == GDGVector(2, 3, 0));
    EXPECT_EQ(w.a, 0.0);
    EXPECT_EQ(w.scale, 1.0);
    // A world that was read counts as rotated even when its angle is 0.
    EXPECT_TRUE(w.rotated);

    // The scale is given as -2 to show that its sign is dropped: the record holds 2 and writes 2.
    // The angle of 90 degrees is held as pi / 2 and written as 90 again.
    Kex_symbol_rec full = rec_group({rec_object(&base), rec_group({rec_real(1), rec_real(1)}), rec_real(90),
                                     rec_real(-2)});
    ASSERT_TRUE(w.READ_FROM_SYMBOL(&full, &dbm_no_reason));
    EXPECT_EQ(w.world, &base);
    // The object read goes into both world and base_world, so code that changes one on reading has
    // to keep the other in step.
    EXPECT_EQ(w.base_world, &base);
    EXPECT_EQ(w.scale, 2.0);
    EXPECT_NEAR(w.a, M_PI / 2, 1e-15);
    EXPECT_EQ(written(&w), "{object, {1, 1}, 90, 2}");
    // The derived matrices follow the definition.
    EXPECT_NEAR(w.scale_rotation_matrix.m[1][0], 2.0, 1e-12);

    // Four entries are allowed only with a world in front. Here extra has origin, angle, scale and
    // one more, which is too many, and tiny has the right shape but a scale too close to 0.
    Kex_symbol_rec tiny = rec_group({rec_group({rec_real(5), rec_real(5)}), rec_real(0), rec_real(0.000001)});
    Kex_symbol_rec extra = rec_group({rec_group({rec_real(5), rec_real(5)}), rec_real(0), rec_real(1), rec_real(1)});
    // Both cells go into the record that still holds the full read above. Their origin (5, 5)
    // differs from the stored (1, 1), so a value stored before the refusal would be seen.
    for (Kex_symbol_rec* bad : {&tiny, &extra}) {
        EXPECT_FALSE(w.READ_FROM_SYMBOL(bad, &dbm_no_reason));
        EXPECT_TRUE(w.origin == GDGVector(1, 1, 0));
        EXPECT_EQ(w.scale, 2.0);
    }
}

TEST(D2con_script_forms, ATransformationKeepsItsTypeThroughItsScriptForm)
{
    rec_register();
    for (bool identity : {true, false}) {
        SCOPED_TRACE(identity);
        D2con_transform_rec t;
        EXPECT_EQ(t.tsf_type, 2);
        if (identity)
            t.set_matrix(GDGMatrix::identity());
        Kex_symbol_rec cell;
        t.WRITE_TO_SYMBOL(&cell, &dbm_no_reason);
        D2con_transform_rec back;
        // 7 is expected in neither case, so the type checked below must have been set by the read
        // and cannot be left over.
        back.tsf_type = 7;
        ASSERT_TRUE(back.READ_FROM_SYMBOL(&cell, &dbm_no_reason));
        // The type that comes back depends on the matrix: an identity gives 0, and a
        // transformation left as it was constructed gives its starting type 2.
        EXPECT_EQ(back.tsf_type, identity ? 0 : 2);
        EXPECT_TRUE(back == t);
    }
}

TEST(D2con_script_forms, AnIdIsTwoObjectsOrAKindAnIdOf28DigitsAndTwoIntegers)
{
    rec_register();
    Rec_world a, b;
    D2con_id_rec id;
    // The short form is two objects with no kind in front. Both pointers must be the very objects
    // given, in the same order.
    Kex_symbol_rec objects = rec_group({rec_object(&a), rec_object(&b)});
    ASSERT_TRUE(id.READ_FROM_SYMBOL(&objects, &dbm_no_reason));
    EXPECT_EQ(id.first, &a);
    EXPECT_EQ(id.second, &b);
    EXPECT_EQ(written(&id), "{object, object}");
    // An id that names no element reads back from what it writes.
    D2con_id_rec none;
    Kex_symbol_rec none_form;
    none.WRITE_TO_SYMBOL(&none_form, &dbm_no_reason);
    // id still holds a and b from the read above, so the null pointers afterwards prove that the
    // read clears them.
    ASSERT_TRUE(id.READ_FROM_SYMBOL(&none_form, &dbm_no_reason)) << rec_text(&none_form);
    EXPECT_EQ(id.first, nullptr);
    EXPECT_EQ(id.second, nullptr);
    // A journal writes it as {nothing, nothing}: two cells without value.
    Kex_symbol_rec journalled = rec_group({Kex_symbol_rec{}, Kex_symbol_rec{}});
    // Set again because the previous read already left null; without this the check on first would
    // pass even if the read did nothing.
    id.first = &a;
    ASSERT_TRUE(id.READ_FROM_SYMBOL(&journalled, &dbm_no_reason));
    EXPECT_EQ(id.first, nullptr);
    EXPECT_EQ(id.second, nullptr);

    // Taken before the reads so that the later comparisons show that looking up an id does not add
    // its session to the manager, whether the id is accepted or refused.
    const int sessions = glob_id_manager.session_count();
    // A session no run made: the id names no object, and the read succeeds.
    Kex_symbol_rec unknown =
        rec_group({rec_string("between"), rec_string("0123456789abcdef01234567ABCD"), rec_integer(0), rec_integer(1)});
    // Success here means the form is right, not that an element was found: callers have to look at
    // first and second.
    ASSERT_TRUE(id.READ_FROM_SYMBOL(&unknown, &dbm_no_reason));
    EXPECT_EQ(id.first, nullptr);
    EXPECT_EQ(id.second, nullptr);
    EXPECT_EQ(glob_id_manager.session_count(), sessions);

    // The rows cover the kind word, the length of the id on both sides of 28 digits, a character
    // past f, and groups with too few entries.
    const struct {
        const char* why;
        Kex_symbol_rec cell;
    } refused[] = {
        {"another kind", rec_group({rec_string("across"), rec_string("0123456789abcdef01234567abcd"), rec_integer(0),
                                    rec_integer(1)})},
        {"27 digits", rec_group({rec_string("copy"), rec_string("0123456789abcdef01234567abc"), rec_integer(0),
                                 rec_integer(1)})},
        {"29 digits", rec_group({rec_string("copy"), rec_string("0123456789abcdef01234567abcde"), rec_integer(0),
                                 rec_integer(1)})},
        {"a letter that is no digit", rec_group({rec_string("copy"), rec_string("0123456789abcdef01234567abcg"),
                                                 rec_integer(0), rec_integer(1)})},
        {"one integer", rec_group({rec_string("copy"), rec_string("0123456789abcdef01234567abcd"), rec_integer(0)})},
        {"an empty group", rec_group({})},
        {"one object", rec_group({rec_object(&a)})},
    };
    for (auto r : refused) {
        SCOPED_TRACE(r.why);
        D2con_id_rec target;
        EXPECT_FALSE(target.READ_FROM_SYMBOL(&r.cell, &dbm_no_reason));
    }
    uint32_t number = 0;
    // The helper refuses a short id by itself too, without going through a record.
    EXPECT_FALSE(d2con_object_number_of_id("0123456789abcdef01234567abc", &number));
    EXPECT_EQ(glob_id_manager.session_count(), sessions);
}

// An id of a session the run knows names the object number of that session's
// index and the serial number, in either case of the digits.
TEST(D2con_script_forms, AnIdOfAKnownSessionGivesItsObjectNumber)
{
    rec_register();
    int32_t a = 0, b = 0, c = 0;
    glob_id_manager.current_session_words(&a, &b, &c);
    const int sessions = glob_id_manager.session_count();
    int index = -1;
    // The manager gives the words of the current session but not its index, so the index is
    // searched by comparing all three words. The loop ends at the first match.
    for (int i = 0; i < sessions && index < 0; ++i) {
        int32_t x = 0, y = 0, z = 0;
        if (glob_id_manager.get_session_words(i, &x, &y, &z) && x == a && y == b && z == c)
            index = i;
    }
    // Stops the test when no session matched, because a negative index would make the expected
    // number below meaningless.
    ASSERT_GE(index, 0);
    char id[40];
    // Three words of 8 digits and a serial number of 4 make the 28 digits, plus the closing null
    // within the 40 bytes. The casts make a negative word print as its 8-digit bit pattern. Two
    // words are in capitals and the rest in small letters, so both cases are read from one id.
    std::snprintf(id, sizeof id, "%08X%08X%08x%04x", static_cast<unsigned>(a), static_cast<unsigned>(b),
                  static_cast<unsigned>(c), 0x12ab);
    uint32_t number = 0;
    ASSERT_TRUE(d2con_object_number_of_id(id, &number));
    // The index sits in the upper 16 bits and the serial number in the lower 16: index 3 would
    // give 0x000312ab.
    EXPECT_EQ(number, (static_cast<uint32_t>(index) << 16) | 0x12abu);
    EXPECT_EQ(glob_id_manager.session_count(), sessions);
}

TEST(D2con_script_forms, TheSmallRecordsReadTheirGroupsEntryByEntry)
{
    rec_register();
    D2con_threeboolean three;
    Kex_symbol_rec cell = rec_group({rec_integer(4), rec_boolean(true), rec_boolean(false), rec_boolean(true)});
    ASSERT_TRUE(three.READ_FROM_SYMBOL(&cell, &dbm_no_reason));
    EXPECT_EQ(written(&three), "{4, true, false, true}");
    Kex_symbol_rec short_cell = rec_group({rec_integer(9), rec_boolean(false)});
    EXPECT_FALSE(three.READ_FROM_SYMBOL(&short_cell, &dbm_no_reason));
    // The entries are stored as they are read. The group ends too early and the read fails, yet 9
    // has already replaced the 4.
    EXPECT_EQ(three.number, 9);

    D2con_doubleint ints;
    EXPECT_EQ(written(&ints), "{1, 1}");

    // A mistyped entry is passed over; the record still becomes the
    // sketch properties in force.
    struct Received : D2con_values_core_interface {
        int count = 0;
        void sketch_props_given(const D2con_sketch_props_rec&) override { ++count; }
    } received;
    // Puts received in force as the interface for as long as the optional holds a value. It is
    // constructed in place, and reset() ends it before the viewport part of the test. Being
    // declared after received, it is also destroyed before it.
    std::optional<Zor_scoped_interface<D2con_values_core_interface>> installed(std::in_place, &received, "test");
    D2con_sketch_props_rec sketch;
    // The third entry is an integer where a boolean belongs, and the last two of the five are not
    // given at all; the read succeeds all the same.
    Kex_symbol_rec props = rec_group({rec_boolean(true), rec_boolean(false), rec_integer(3)});
    EXPECT_TRUE(sketch.READ_FROM_SYMBOL(&props, &dbm_no_reason));
    EXPECT_EQ(written(&sketch), "{true, false, false, true, 200}");
    // One read gives one call. Writing the record in between adds none.
    EXPECT_EQ(received.count, 1);
    installed.reset();

    // From the first missing entry on, the viewport options are false and 0.
    D2con_vp_options_rec options;
    // Set to values other than false and 0 first, so the checks after the short read show that
    // missing entries are cleared, not kept.
    options.set_own_world(1);
    options.grid_distance = 5;
    Kex_symbol_rec two = rec_group({rec_boolean(true), rec_boolean(true)});
    EXPECT_FALSE(options.READ_FROM_SYMBOL(&two, &dbm_no_reason));
    EXPECT_FALSE(options.get_own_world());
    EXPECT_EQ(options.grid_distance, 0.0);
    // The entries before the gap are stored although the read returns false.
    EXPECT_TRUE(options.drawthick);

    Rec_world world;
    // The complete group has seven entries: five booleans, the world of the grid and its distance.
    // It is written back in the same order.
    Kex_symbol_rec grid = rec_group({rec_boolean(false), rec_boolean(false), rec_boolean(true), rec_boolean(true),
                                     rec_boolean(false), rec_object(&world), rec_real(10)});
    ASSERT_TRUE(options.READ_FROM_SYMBOL(&grid, &dbm_no_reason));
    EXPECT_EQ(options.grid_world, &world);
    EXPECT_TRUE(options.get_grid_on());
    EXPECT_FALSE(options.get_snap_on());
    EXPECT_EQ(written(&options), "{false, false, true, true, false, object, 10}");
}

TEST(D2con_script_forms, AVariableIsReadOnlyWithOneOfItsFourKindLetters)
{
    rec_register();
    Rec_world world;
    D2con_var_rec v;
    v.world = &world;
    v.kind = 'a';
    v.value = 90;
    v.var_name = "alpha";
    v.text_height = 3.5;
    v.position = GDGVector(1, 2, 0);
    v.expression = "( x )";
    // Kind and name are written as quoted texts and the position drops its z of 0. The expression
    // does not appear.
    EXPECT_EQ(written(&v), "{object, 3.5, \"a\", 90, {1, 2}, \"alpha\"}");

    D2con_var_rec read;
    read.expression = "( kept )";
    // All four reads go into one record, so the last letter, s, and the values of that pass are
    // what the refusals further down must leave.
    for (const char* kind : {"r", "l", "a", "s"}) {
        Kex_symbol_rec cell = rec_group({rec_object(&world), rec_real(2), rec_string(kind), rec_real(-4),
                                         rec_group({rec_real(5), rec_real(6), rec_real(7)}), rec_string("n")});
        ASSERT_TRUE(read.READ_FROM_SYMBOL(&cell, &dbm_no_reason)) << kind;
        EXPECT_EQ(read.kind, kind[0]);
    }
    EXPECT_EQ(read.value, -4);
    EXPECT_EQ(read.text_height, 2);
    EXPECT_EQ(read.var_name, "n");
    EXPECT_TRUE(read.position == GDGVector(5, 6, 7));
    // The formula is not part of the script form.
    EXPECT_EQ(read.expression, "( kept )");

    // A refused group stores nothing: not even a wrong kind letter.
    const struct {
        const char* why;
        Kex_symbol_rec cell;
    } refused[] = {
        {"the kind x", rec_group({rec_object(&world), rec_real(9), rec_string("x"), rec_real(9),
                                  rec_group({rec_real(9), rec_real(9)}), rec_string("m")})},
        {"an empty kind", rec_group({rec_object(&world), rec_real(9), rec_string(""), rec_real(9),
                                     rec_group({rec_real(9), rec_real(9)}), rec_string("m")})},
        {"the name missing", rec_group({rec_object(&world), rec_real(9), rec_string("r"), rec_real(9),
                                        rec_group({rec_real(9), rec_real(9)})})},
        {"a real for the kind", rec_group({rec_object(&world), rec_real(9), rec_real(1), rec_real(9),
                                           rec_group({rec_real(9), rec_real(9)}), rec_string("m")})},
    };
    for (const auto& r : refused) {
        // The rows are const references here, so the cell is copied before its address is passed
        // on.
        Kex_symbol_rec cell = r.cell;
        EXPECT_FALSE(read.READ_FROM_SYMBOL(&cell, &dbm_no_reason)) << r.why;
        EXPECT_EQ(read.kind, 's') << r.why;
        EXPECT_EQ(read.value, -4) << r.why;
        EXPECT_EQ(read.var_name, "n") << r.why;
    }
}

TEST(D2con_script_forms, EndConditionsReadBackWhatTheyWrite)
{
    rec_register();
    D2con_endcond_rec fresh;
    EXPECT_TRUE(fresh.vector1 == GDGVector(0, 0, 1));
    const struct {
        const char* why;
        // A lambda without captures converts to this plain function pointer. The same filler is
        // used for the record that is written and for the one the result is compared with.
        void (*fill)(D2con_endcond_rec&);
        // A kind without data is written as a bare integer; a kind with data becomes a group that
        // starts with the kind.
        const char* form;
    } cases[] = {
        {"none", [](D2con_endcond_rec&) {}, "0"},
        {"linear", [](D2con_endcond_rec& e) { e.endcond_type = 3; }, "3"},
        {"natural", [](D2con_endcond_rec& e) { e.endcond_type = 6; }, "6"},
        {"explicit",
         [](D2con_endcond_rec& e) {
             e.endcond_type = 2;
             e.tangent = GDGVector(3, 4, 0);
         },
         "{2, {3, 4}}"},
        {"point lists",
         [](D2con_endcond_rec& e) {
             // One count stands for both lists, so they must have the same length: 2 is followed
             // by two points and two points.
             e.endcond_type = 7;
             e.points_a = {GDGVector(1, 2, 0), GDGVector(3, 4, 5)};
             e.points_b = {GDGVector(6, 7, 0), GDGVector(8, 9, 0)};
         },
         "{7, 2, {{1, 2}, {3, 4, 5}}, {{6, 7}, {8, 9}}}"},
        // Kinds 8 and 9 without a tangent, as their reader takes them.
        {"values",
         [](D2con_endcond_rec& e) {
             e.endcond_type = 8;
             // Set only to show that it gets lost: the form below holds the count and the two
             // lists of numbers, but no tangent.
             e.tangent = GDGVector(1, 1, 0);
             e.int_values = {4, -1};
             e.real_values = {0.5, 2};
         },
         "{8, 2, {4, -1}, {0.5, 2}}"},
        {"vectors",
         [](D2con_endcond_rec& e) {
             e.endcond_type = 9;
             e.vector1 = GDGVector(1, 0, 0);
             e.vector2 = GDGVector(0, 2, 0);
             e.real_value = 7;
         },
         "{9, {{1, 0}, {0, 2}, 7}}"},
    };
    for (const auto& c : cases) {
        D2con_endcond_rec e;
        c.fill(e);
        Kex_symbol_rec cell;
        e.WRITE_TO_SYMBOL(&cell, &dbm_no_reason);
        EXPECT_EQ(rec_text(&cell), c.form) << c.why;
        D2con_endcond_rec back;
        EXPECT_TRUE(back.READ_FROM_SYMBOL(&cell, &dbm_no_reason)) << c.why;
        D2con_endcond_rec expected;
        c.fill(expected);
        // The tangent of kind 8 is not written, so the record read back has the zero vector there
        // and the expectation is adjusted to match.
        if (expected.endcond_type == 8)
            expected.tangent = GDGVector(0, 0, 0);
        EXPECT_TRUE(back == expected) << c.why;
    }

    D2con_endcond_rec read;
    Kex_symbol_rec empty = rec_group({});
    // 5 is there to be overwritten: an empty group is accepted and means kind 0, with vector1 at
    // its starting value.
    read.endcond_type = 5;
    ASSERT_TRUE(read.READ_FROM_SYMBOL(&empty, &dbm_no_reason));
    EXPECT_EQ(read.endcond_type, 0);
    EXPECT_TRUE(read.vector1 == GDGVector(0, 0, 1));
    // A count must match what follows and must not be negative: 2 with one point in each list is
    // refused. A real 3 is no kind either, although an integer passes for a coordinate.
    const struct {
        const char* why;
        Kex_symbol_rec cell;
    } refused[] = {
        {"kind 2 without tangent", rec_integer(2)},
        {"an extra entry", rec_group({rec_integer(3), rec_integer(1)})},
        {"fewer points than counted", rec_group({rec_integer(7), rec_integer(2), rec_group({rec_group({rec_real(1), rec_real(2)})}),
                                                 rec_group({rec_group({rec_real(1), rec_real(2)})})})},
        {"a negative count", rec_group({rec_integer(8), rec_integer(-1), rec_group({}), rec_group({})})},
        {"a real for the kind", rec_real(3)},
    };
    for (const auto& r : refused) {
        Kex_symbol_rec cell = r.cell;
        EXPECT_FALSE(read.READ_FROM_SYMBOL(&cell, &dbm_no_reason)) << r.why;
    }
    // An unknown kind is none, with a line that says so.
    Mes_print_capture printed;
    Kex_symbol_rec twelve = rec_integer(12);
    // Unlike the malformed cells above, a well-formed integer outside the known kinds is no
    // failure: the read returns true and the kind is replaced by 0.
    EXPECT_TRUE(read.READ_FROM_SYMBOL(&twelve, &dbm_no_reason));
    EXPECT_EQ(read.endcond_type, 0);
    EXPECT_EQ(printed.take(), "ERROR: endcond_check_and_correct_enu - illegal endcond_type: 12.\n       Taken value "
                              "'endcond_none' (0) instead.\n");
}
