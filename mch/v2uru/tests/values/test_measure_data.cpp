// The measure data: witness lines and their manipulations, comparison,
// transformation, and the file form with the layouts of versions 0 to 5.

#include "v2r_fixture.h"

#include "v2uru_values/s_measure_data.h"

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace {
using Measure = V2r_part<measure_rec>;

// The control data of a new record with that kind (with the separator
// byte from version 5 on).
void control_bytes(V2r_bytes& b, int kind, bool separator)
{
    // The order of these calls is the file layout, so a field added or moved here shifts all that
    // follows it. The kind is the one value that varies.
    b.i16(kind).i16(2).i8(0).i8(0).i8(0).i8(0).i8(0).i8(0).i8(1).i8(0).real(0.0).i8(0).i8(0).real(1.0).i8(2).i8(0);
    b.real(1.0).text("");
    if (separator)
        b.i8(0);
}

// What a stored record holds in its counts and kinds.
struct Stored {
    // The defaults make a record that can be read. A damage case changes one of them and leaves
    // the others valid, so a failed read is due to that field. The points and arcs written below
    // do not follow these counts.
    int npoints = 2;
    int64_t manipulators = 1;
    int manipulator_type = 2;
    int warc = 1;
};

// A stored record of that version: control kind 5 and, where the version
// stores its own, kind 0; a straight first witness line with one gap, no
// second one, one bend, one witness arc.
std::string record_of_version(int version, const Stored& stored = {})
{
    V2r_bytes b;
    control_bytes(b, 5, version >= 5);
    // Four empty entries: version 0 stores each as a four-byte zero, the later versions as a
    // single zero byte.
    for (int i = 0; i < 4; ++i) {
        if (version == 0)
            b.i32(0);
        else
            b.i8(0);
    }
    // From version 2 on this kind counts, not the 5 in the control data. That is why the same
    // record reads as plc1plc2 here and as angle2lines in versions 0 and 1.
    if (version >= 2)
        b.i16(0);
    b.vector(1, 2, 0).i8(0).i8('a');
    // The older layouts have one more number here. 99.0 stands out from the values around it: a
    // reader that took it for the next field would give ref_angle 99 instead of 0.5.
    if (version < 3)
        b.real(99.0);
    b.real(0.5).i8(1).real(0.25).real(10.0).real(3.0).real(4.0);
    // Point p is (p, 10p), so a reader that is off by one point shows at once: p5.y must be 50.
    for (int p = 1; p <= 5; ++p)
        b.vector(p, 10.0 * p, 0);
    // Four points follow the count whatever it says; for a straight line the last two are zeros.
    b.i16(stored.npoints).vector(0, 0, 0).vector(0, 8, 0).vector(0, 0, 0).vector(0, 0, 0);
    b.i16(1).i16(1).i16(0).i16(0);
    // Room for three gaps is stored, two ends each, even though just one gap is counted. End p is
    // (0, p), so clip_points[5].y reads as 5.
    for (int p = 0; p < 6; ++p)
        b.vector(0, p, 0);
    // The absent second witness line is two zero counts with no points behind them.
    b.i16(0).i16(0);
    b.i32(stored.manipulators).i16(stored.manipulator_type).i32(1).real(2.0).real(3.0).real(45.0);
    // Three points for one arc. The reader has room for six and sets the second arc's three to 0.
    b.i16(stored.warc).vector(1, 1, 0).vector(2, 1, 0).vector(1, 2, 0);
    // A tail that the layouts before version 3 still carry. It has to be consumed, or version 2
    // would stop in front of leftover bytes.
    if (version < 3)
        b.vector(0, 0, 0).real(0.0).text("old").vector(0, 0, 0).vector(0, 0, 0).i8(1).i8(0);
    if (version >= 4)
        b.i8(1);
    return b.bytes;
}

measure_rec straight_with_gaps()
{
    measure_rec m;
    m.kind = measure_kind::plc1plc2;
    m.p1 = {0, 0, 0};
    m.p2 = {10, 0, 0};
    m.p4 = {0, 5, 0};
    m.p5 = {10, 5, 0};
    m.a = 0.3;
    m.witness1.set_points(m.p1, m.p4);
    // The first witness line runs from (0, 0) to (0, 5), so this gap lies between y = 1 and y =
    // 1.5.
    m.witness1.add_clip(1.0, 0.5);
    m.witness2.set_points(m.p2, m.p5);
    // append() changes the chain and not the witness lines. The second line thus stays straight
    // although the chain holds a bend for it.
    ClipWit::append(m.manipulators, std::make_unique<ClipWit>(1, 1.0, 0.5));
    ClipWit::append(m.manipulators, std::make_unique<BendWit>(2, 2.0, 1.0, 30.0));
    m.warc = 2;
    // arc_points() gives room to write in, while a new record has no arc array at all. Two arcs
    // need six points; point 4 is (4, 8), which the transformation test uses.
    for (int i = 0; i < 6; ++i)
        m.arc_points()[i] = GDGVector(i, 2 * i, 0);
    m.control.unitcomment = "mm";
    return m;
}
}  // namespace

TEST(V2uru_measure_data, ANewRecordHasNoKindNoWitnessLinesAndDraws)
{
    const measure_rec m;
    EXPECT_EQ(m.kind, measure_kind::nokind);
    EXPECT_EQ(m.angle_mode, 'v');
    EXPECT_EQ(m.witness1.npoints, 0);
    // The gap and arc arrays are null until something needs them, so code that reads them has to
    // look at the counts or the pointer first.
    EXPECT_EQ(m.witness1.clip_points, nullptr);
    EXPECT_EQ(ClipWit::count(m.manipulators), 0);
    EXPECT_EQ(m.warc, 0);
    EXPECT_EQ(m.warc_points, nullptr);
    EXPECT_TRUE(m.draw);
}

TEST(V2uru_measure_data, GapsGoIntoStraightWitnessLinesOnlyAndThreeAtMost)
{
    witness_line_rec w;
    w.set_points(GDGVector(0, 0, 0), GDGVector(0, 10, 0));
    // The gaps come unsorted as start and length: 6 to 7, 2 to 3, 8 to 8.5. The fourth, 4 to 5,
    // would lie free between the others but is dropped because three are already there.
    w.add_clip(6.0, 1.0);
    w.add_clip(2.0, 1.0);
    w.add_clip(8.0, 0.5);
    w.add_clip(4.0, 1.0);
    EXPECT_EQ(w.nclips, 3);
    // The ends follow one another from the line's start.
    const double expected[] = {2, 3, 6, 7, 8, 8.5};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(w.clip_points[i].y, expected[i], 1e-12) << i;
    witness_line_rec bent;
    bent.set_points(GDGVector(0, 0, 0), GDGVector(0, 10, 0));
    // The bend steps from (0, 4) to (2, 4). The rest of the line shifts by the same (2, 0), so the
    // end (0, 10) becomes (2, 10).
    bent.insert_bend(GDGVector(0, 4, 0), GDGVector(2, 4, 0), 0, 4);
    EXPECT_EQ(bent.npoints, 4);
    EXPECT_DOUBLE_EQ(bent.points[3].x, 2.0);
    EXPECT_DOUBLE_EQ(bent.points[3].y, 10.0);
    bent.add_clip(1.0, 1.0);
    EXPECT_EQ(bent.nclips, 0);
    EXPECT_NE(bent.clip_points, nullptr) << "the arrays are made all the same";
    GDGVector foot;
    // The expected foot (1, 4) is on the middle piece. The last piece, from (2, 4) to (2, 10), is
    // just as near to (1, 5), so the order in which pieces are tried can matter here.
    ASSERT_TRUE(bent.foot_on_line(GDGVector(1, 5, 0), &foot));
    EXPECT_NEAR(foot.x, 1.0, 1e-12);
    EXPECT_NEAR(foot.y, 4.0, 1e-12);
    // The foot would be (0, -4), before the line's start at (0, 0). It is refused, not moved to
    // the nearer end.
    EXPECT_FALSE(w.foot_on_line(GDGVector(3, -4, 0), &foot));
}

TEST(V2uru_measure_data, ManipulatorChainsCopyCountAndCompare)
{
    // a and b are the heads of their chains and are not counted themselves. The elements hang from
    // next and are numbered from 1, so 0 and count + 1 give null.
    ClipWit a, b;
    ClipWit::append(a, std::make_unique<ClipWit>(1, 1.0, 2.0));
    ClipWit::append(a, std::make_unique<BendWit>(2, 3.0, 4.0, 45.0));
    EXPECT_EQ(ClipWit::count(a), 2);
    EXPECT_STREQ(ClipWit::element(a, 2)->keyword(), "bend");
    EXPECT_EQ(ClipWit::element(a, 0), nullptr);
    EXPECT_EQ(ClipWit::element(a, 3), nullptr);
    ClipWit::copy_list(b, a);
    EXPECT_TRUE(ClipWit::equal(a, b));
    // The cast relies on the order of the appends: the second element is the BendWit.
    static_cast<BendWit*>(b.next->next.get())->angle = 90.0;
    EXPECT_TRUE(ClipWit::equal(a, b)) << "a bend's angle takes no part";
    // This also shows that b owns its elements: if they were shared with a, both lengths would
    // change together and the chains would stay equal.
    b.next->len2 = 2.5;
    EXPECT_FALSE(ClipWit::equal(a, b));
    ClipWit::clear(b);
    EXPECT_FALSE(ClipWit::equal(a, b));
    // A long chain is destroyed element by element.
    ClipWit c;
    // Keeping the last element saves a walk along the chain for each append. Left to nested
    // unique_ptr destructors, 200000 elements would mean as many nested calls when c goes, enough
    // to use up the stack.
    ClipWit* last = &c;
    for (int i = 0; i < 200000; ++i) {
        last->next = std::make_unique<ClipWit>(1, i, i);
        last = last->next.get();
    }
}

TEST(V2uru_measure_data, ComparisonLeavesOutTheCentreAndTheGaps)
{
    v2r_register();
    measure_rec a = straight_with_gaps(), b = straight_with_gaps();
    EXPECT_TRUE(a == b);
    b.p3 = {7, 7, 0};
    b.witness1.add_clip(3.0, 1.0);
    EXPECT_TRUE(a == b);
    // A shift of one compared point is noticed, so the equality above comes from the two parts
    // left out and not from a comparison that is too loose.
    b.p4.x += 0.5;
    EXPECT_FALSE(a == b);
}

TEST(V2uru_measure_data, TextReferencesCompareByTheirValues)
{
    v2r_register();
    measure_rec a, b;
    EXPECT_TRUE(a == b) << "both missing";
    a.pre = v2r_string_object("R");
    EXPECT_FALSE(a == b) << "one missing";
    EXPECT_FALSE(b == a);
    b.pre = v2r_string_object("R");
    EXPECT_TRUE(a == b) << "equal texts of two objects";
    b.pre = v2r_string_object("S");
    EXPECT_FALSE(a == b);
    b.pre = v2r_length_object(1.0);
    // The capture starts just before the comparison. Values of different classes must be told
    // apart without a message about an illegal argument.
    V2r_capture printed;
    EXPECT_FALSE(a == b) << "values of two classes";
    EXPECT_FALSE(printed.has("illegal argument")) << printed.text;
}

TEST(V2uru_measure_data, TransformationsTurnTheDirectionAndThePoints)
{
    measure_rec m = straight_with_gaps();
    const double r = 0.5;
    m.transform(GDGMatrixRotationZ(r));
    EXPECT_NEAR(m.a, 0.3 + r, 1e-12);
    // p2 starts at (10, 0) and the first gap end at (0, 1), so after the turn their x values are
    // 10 cos r and -sin r.
    EXPECT_NEAR(m.p2.x, 10 * std::cos(r), 1e-12);
    EXPECT_NEAR(m.witness1.clip_points[0].x, -std::sin(r), 1e-12);
    // Point 4 is (4, 8) before the turn and belongs to the second arc, so this also shows that
    // both arcs are carried along.
    EXPECT_NEAR(m.arc_points()[4].y, 4 * std::sin(r) + 8 * std::cos(r), 1e-12);
    // A mirror at the x axis after the rotation: a becomes r - a.
    measure_rec n = straight_with_gaps();
    // The scaling, the right-hand factor, acts first on a direction: 0.3 becomes -0.3, and the
    // turn by 0.5 makes it 0.2. The other order would give -0.8.
    const GDGMatrix mirror = GDGMatrixMultiply(GDGMatrixRotationZ(r), GDGMatrixScaling(1, -1, 1));
    n.transform(mirror);
    EXPECT_NEAR(n.a, r - 0.3, 1e-12);
    EXPECT_NEAR(n.trans.x, 0.0, 0.0) << "the text offset stays";
}

TEST(V2uru_measure_data, AWrittenRecordReadsBackEqualAndToTheSameBytes)
{
    v2r_register();
    for (bool lsb : {false, true}) {
        Measure m;
        m.part = straight_with_gaps();
        const std::string bytes = v2r_write(&m, {lsb});
        Measure back;
        // The layout version comes from the caller, here 5.
        ASSERT_TRUE(v2r_read(&back, bytes, {lsb, false, 5})) << v2r_hex(bytes);
        EXPECT_TRUE(back.part == m.part);
        // The comparison leaves the gaps out, so they are checked apart; the equal bytes below
        // cover the remaining fields.
        EXPECT_EQ(back.part.witness1.nclips, 1);
        EXPECT_EQ(ClipWit::count(back.part.manipulators), 2);
        EXPECT_EQ(v2r_write(&back, {lsb}), bytes);
        // Read again into the same record: the chain is replaced, not doubled.
        ASSERT_TRUE(v2r_read(&back, bytes, {lsb, false, 5}));
        EXPECT_EQ(ClipWit::count(back.part.manipulators), 2);
    }
}

TEST(V2uru_measure_data, EveryStoredVersionReadsItsOwnLayout)
{
    v2r_register();
    for (int version = 0; version <= 5; ++version) {
        Measure m;
        // A new record has draw set. Clearing it first makes it visible whether the read touched
        // it.
        m.part.draw = false;
        ASSERT_TRUE(v2r_read(&m, record_of_version(version), {false, false, version})) << version;
        const measure_rec& r = m.part;
        EXPECT_EQ(r.kind, version >= 2 ? measure_kind::plc1plc2 : measure_kind::angle2lines) << version;
        EXPECT_EQ(r.angle_mode, 'a');
        EXPECT_DOUBLE_EQ(r.ref_angle, 0.5) << version;
        EXPECT_TRUE(r.oblique);
        EXPECT_DOUBLE_EQ(r.a, 0.25) << version;
        EXPECT_DOUBLE_EQ(r.line_dist, 4.0);
        EXPECT_DOUBLE_EQ(r.p5.y, 50.0);
        EXPECT_EQ(r.witness1.npoints, 2);
        EXPECT_EQ(r.witness1.nclips, 1);
        EXPECT_DOUBLE_EQ(r.witness1.clip_points[5].y, 5.0);
        EXPECT_EQ(r.witness2.npoints, 0);
        ASSERT_EQ(ClipWit::count(r.manipulators), 1);
        EXPECT_STREQ(ClipWit::element(r.manipulators, 1)->keyword(), "bend");
        ASSERT_EQ(r.warc, 1);
        EXPECT_DOUBLE_EQ(r.warc_points[2].y, 2.0);
        EXPECT_DOUBLE_EQ(r.warc_points[5].y, 0.0) << "the second arc's points are 0";
        EXPECT_EQ(r.draw, version >= 4) << "before version 4 draw keeps its value";
    }
    // A record of one version is not one of another.
    Measure m;
    // Version 2 bytes hold the extra number and the old tail, which layout 3 does not expect.
    // Version 4 bytes lack the separator that layout 5 takes from the control data, so all later
    // fields are one byte off.
    EXPECT_FALSE(v2r_read(&m, record_of_version(2), {false, false, 3}));
    EXPECT_FALSE(v2r_read(&m, record_of_version(4), {false, false, 5}));
}

TEST(V2uru_measure_data, DamagedCountsAndKindsFailTheRead)
{
    v2r_register();
    struct Case {
        const char* what;
        Stored stored;
    };
    const Case cases[] = {
        {"five witness points", {.npoints = 5}},
        {"a negative point count", {.npoints = -1}},
        {"a negative manipulator count", {.manipulators = -1}},
        {"a manipulator count past the payload", {.manipulators = 0x10000000}},
        {"a manipulator of type 3", {.manipulator_type = 3}},
        {"three witness arcs", {.warc = 3}},
        {"a negative arc count", {.warc = -32768}},
    };
    Measure check;
    // The undamaged record must read first; otherwise the failures below could have another cause
    // than the damage.
    ASSERT_TRUE(v2r_read(&check, record_of_version(5), {false, false, 5}));
    for (const Case& c : cases) {
        Measure m;
        EXPECT_FALSE(v2r_read(&m, record_of_version(5, c.stored), {false, false, 5})) << c.what;
    }
    // Every cut of a record fails, none reads past it.
    Measure good;
    good.part = straight_with_gaps();
    const std::string bytes = v2r_write(&good);
    // n stops one short of the full size, so each proper beginning of the record is tried, the
    // empty one included.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        Measure m;
        EXPECT_FALSE(v2r_read(&m, bytes.substr(0, n), {false, false, 5})) << n;
    }
}

TEST(V2uru_measure_data, WitnessLinesOfEveryShapeWriteTheirFourPointsAgainAsRead)
{
    v2r_register();
    using Witness = V2r_part<witness_line_rec>;
    struct Case {
        const char* what;
        int npoints;
        GDGVector third, fourth;
        bool bend_block;
    };
    const Case cases[] = {
        {"straight", 2, {0, 0, 0}, {0, 0, 0}, false},
        {"bent", 4, {2, 4, 0}, {2, 10, 0}, true},
        {"straight with values stored past its two points", 2, {3.5, 4, 0}, {7, -1, 0}, true},
        {"straight with a negative zero past its points", 2, {-0.0, 0, 0}, {0, 0, 0}, true},
        {"one point", 1, {0, 0, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        V2r_bytes b;
        // The first two points are the same in all cases; the count and the last two points make
        // the difference.
        b.i16(c.npoints).vector(0, 0, 0).vector(0, 4, 0);
        b.vector(c.third.x, c.third.y, c.third.z).vector(c.fourth.x, c.fourth.y, c.fourth.z).i16(0);
        Witness w;
        ASSERT_TRUE(v2r_read(&w, b.bytes)) << c.what;
        // The last two points have a block of their own, made when one of them holds something.
        // Negative zero counts as something: it equals 0.0 in a comparison but has its sign bit
        // set, and without the block it would be written as plain zero.
        EXPECT_EQ(w.part.points.has_bend_block(), c.bend_block) << c.what;
        EXPECT_EQ(v2r_write(&w), b.bytes) << c.what;
        const witness_line_rec copy = w.part;
        EXPECT_TRUE(copy == w.part) << c.what;
        Witness copied;
        copied.part = copy;
        EXPECT_EQ(v2r_write(&copied), b.bytes) << c.what;
        // A straight line assigned over it leaves zeros behind.
        witness_line_rec over = w.part;
        // The assignment has to drop the old line's bend block, or its third and fourth points
        // would show through behind the new straight line.
        over = witness_line_rec();
        over.set_points(GDGVector(1, 1, 0), GDGVector(2, 2, 0));
        EXPECT_TRUE(std::as_const(over.points)[2] == GDGVector()) << c.what;
        EXPECT_TRUE(std::as_const(over.points)[3] == GDGVector()) << c.what;
    }
}

TEST(V2uru_measure_data, AMovedStraightWitnessLineMovesAllFourStoredPoints)
{
    v2r_register();
    Measure m;
    m.part.witness1.set_points(GDGVector(0, 0, 0), GDGVector(0, 10, 0));
    // Without a bend block the last two points are not stored but taken as zero. The
    // transformation below must therefore make room for them once they are no longer zero.
    ASSERT_FALSE(m.part.witness1.points.has_bend_block());
    m.part.transform(GDGMatrixTranslation(GDGVector(5, 6, 0)));
    const witness_points& p = m.part.witness1.points;
    EXPECT_TRUE(std::as_const(p)[1] == GDGVector(5, 16, 0));
    // The file holds four points: the two zeros past the line move too.
    EXPECT_TRUE(std::as_const(p)[2] == GDGVector(5, 6, 0));
    EXPECT_TRUE(std::as_const(p)[3] == GDGVector(5, 6, 0));
    Measure back;
    const std::string bytes = v2r_write(&m, {false});
    ASSERT_TRUE(v2r_read(&back, bytes, {false, false, 5}));
    // The moved points must also get through the file, which shows that they were really stored
    // and not just worked out for the check above.
    EXPECT_TRUE(std::as_const(back.part.witness1.points)[3] == GDGVector(5, 6, 0));
    EXPECT_EQ(v2r_write(&back, {false}), bytes);
}
