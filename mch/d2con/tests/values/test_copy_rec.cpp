// The copy record: the matrix its setters build (translation, line mirror,
// point mirror, rotation in that order), the refused translation, the
// record carried by a mirroring map and by the copy events, its script form
// and its file form.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/v_copy_rec.h"

#include "dbm/zor_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {
// Drives the copy record through its setters, the copy events, script symbols and file bytes. A
// test fills a record, sends a chosen point through its matrix and compares the printed result, so
// a wrong order of steps or a wrong centre shows as a different text. Each test calls rec_register
// first. The records hold the addresses of local worlds, which must outlive them.
constexpr double pi = 3.141592653589793;

GDGVector image(const copy_rec& c, const GDGVector& p)
{
    return GDGMatrixTransformPoint(c.matrix, p);
}

std::string text_of(const GDGVector& p)
{
    char buffer[96];
    // Adding 0.0 turns a negative zero, which would print as -0, into a plain one. Six digits drop
    // a rounding residue next to a larger number (9 + 6e-17 prints as 9), but a residue standing
    // alone would still print.
    std::snprintf(buffer, sizeof buffer, "(%.6g %.6g %.6g)", p.x + 0.0, p.y + 0.0, p.z + 0.0);
    return buffer;
}

// A world shows in this text as the word object or as null, so two different worlds give the same
// text. A test that cares which one it is must compare the pointer.
std::string written(Zor_value* value)
{
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, &dbm_no_reason);
    return rec_text(&cell);
}

// An event node of that name (the record tells its events by name).
zor_node_rec& stand_in_event(const char* name)
{
    // The nodes live for the whole process behind pointers, so a returned reference stays valid
    // when later names are added. A name asked for again gives the same node.
    static std::map<std::string, std::unique_ptr<zor_node_rec>> nodes;
    std::unique_ptr<zor_node_rec>& node = nodes[name];
    if (node == nullptr) {
        node = std::make_unique<zor_node_rec>();
        node->name = name;
    }
    return *node;
}

void turn_world(Rec_world& world, double angle)
{
    world.geo.set_angle(angle);
    world.geo.rotated = true;
    world.geo.update();
}
}  // namespace

TEST(D2con_copy_rec, EachSetterBuildsItsStepsInTheirOrder)
{
    rec_register();
    const GDGVector a(0, 0, 0), b(10, 0, 0);
    const struct {
        const char* why;
        std::function<void(copy_rec&)> set;
        // The low bits add up from the steps: 1 translation, 2 rotation, 4 line mirror, 8 point
        // mirror. A translation with a line mirror is 5, with a rotation as well 7.
        uint8_t kind;
        GDGVector from;
        const char* to;
    } cases[] = {
        {"translation", [&](copy_rec& c) { (void)c.set_translate(a, GDGVector(10, 5, 0), nullptr); }, 1,
         GDGVector(1, 1, 0), "(11 6 0)"},
        {"mirror at the x axis of b", [&](copy_rec& c) { c.set_translate_mirror_axis(a, b, nullptr, true, false); }, 5,
         GDGVector(1, 1, 0), "(11 -1 0)"},
        {"mirror at the y axis of b", [&](copy_rec& c) { c.set_translate_mirror_axis(a, b, nullptr, false, true); }, 5,
         GDGVector(1, 1, 0), "(9 1 0)"},
        // z lies as far beyond b's as before it: 2 * 1 - 3.
        {"mirror at the point b",
         [&](copy_rec& c) { c.set_translate_mirror_axis(a, GDGVector(10, 0, 1), nullptr, true, true); }, 9,
         GDGVector(1, 1, 2), "(9 -1 -1)"},
        // Neither flag is no mirror at all, never a line of two equal points.
        {"mirror with neither flag",
         [&](copy_rec& c) { c.set_translate_mirror_axis(a, b, nullptr, false, false); }, 1, GDGVector(1, 1, 0),
         "(11 1 0)"},
        {"translation and rotation", [&](copy_rec& c) { c.set_translate_rotate(a, b, nullptr, pi / 2); }, 3,
         GDGVector(1, 1, 0), "(9 1 0)"},
        {"translation, mirror at a line, rotation",
         [&](copy_rec& c) {
             // The point (1, 1, 0) moves by 10 to (11, 1, 0), and the line x = 0 takes it to (-11,
             // 1, 0); mirroring first would give (9, 1, 0). The angle of 0 turns nothing, yet the
             // kind still holds the rotation bit.
             c.set_translate_rotate_mirror_line(a, b, nullptr, GDGVector(0, 0, 0), GDGVector(0, 1, 0), 0.0);
         },
         7, GDGVector(1, 1, 0), "(-11 1 0)"},
        {"rotation about a point", [&](copy_rec& c) { c.set_rotate(GDGVector(1, 1, 0), nullptr, pi); }, 2,
         GDGVector(2, 1, 0), "(0 1 0)"},
        {"length and angle", [&](copy_rec& c) { c.set_length_angle(a, nullptr, pi / 2, 10.0); }, 1,
         GDGVector(1, 1, 0), "(1 11 0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        copy_rec r;
        r.kind = 0xA0;  // the upper bits stay
        // Leaves the bits of another kind behind, so a setter that merely added its own would
        // fail: a plain translation must end as 0xA1.
        r.set_kind(copy_rec::rotation | copy_rec::mirror_p);
        c.set(r);
        EXPECT_EQ(r.kind, 0xA0 | c.kind);
        EXPECT_EQ(text_of(image(r, c.from)), c.to);
    }
}

TEST(D2con_copy_rec, AnAxisMirrorFollowsTheTurnOfTheSecondWorld)
{
    rec_register();
    Rec_world plain, turned;
    turn_world(turned, pi / 2);
    copy_rec c;
    // The axis is kept as two points: m1 at the second point, m2 1000 units from it along the
    // second world's own x axis. Unturned that is (5 + 1000, 5); after a quarter turn it is (5, 5
    // + 1000).
    c.set_translate_mirror_axis(GDGVector(0, 0, 0), GDGVector(5, 5, 0), &plain, true, false);
    EXPECT_EQ(text_of(c.m2), "(1005 5 0)");
    c.set_translate_mirror_axis(GDGVector(0, 0, 0), GDGVector(5, 5, 0), &turned, true, false);
    EXPECT_EQ(text_of(c.m1), "(5 5 0)");
    EXPECT_EQ(text_of(c.m2), "(5 1005 0)");
    // (1, 1, 0) moves by 5 to (6, 6, 0), and the line x = 5 takes its x to 2 * 5 - 6 = 4.
    EXPECT_EQ(text_of(image(c, GDGVector(1, 1, 0))), "(4 6 0)");

    // The world correction turns about the second point by the difference.
    D2con_copy_rec v;
    // set_shift is given the second world alone, so the first is set by hand. The correction needs
    // both angles.
    v.world = &plain;
    v.set_shift(GDGVector(0, 0, 0), GDGVector(5, 5, 0), &turned);
    v.adjust_to_target_world();
    // The shift brings (1, 0, 0) to (6, 5, 0), one unit right of the centre (5, 5, 0), and the
    // quarter turn puts it one unit above. The origin lands on the centre itself and stays there.
    EXPECT_EQ(text_of(image(v, GDGVector(1, 0, 0))), "(5 6 0)");
    EXPECT_EQ(text_of(image(v, GDGVector(0, 0, 0))), "(5 5 0)");
}

TEST(D2con_copy_rec, ATranslationBetweenEqualPointsIsRefusedAndChangesNothing)
{
    rec_register();
    copy_rec c;
    // Starts from a filled record, so that a refusal which had already stored its kind, points or
    // matrix would be seen.
    c.set_rotate(GDGVector(1, 1, 0), nullptr, 1.0);
    const GDGMatrix before = c.matrix;
    Rec_capture printed;
    EXPECT_FALSE(c.set_translate(GDGVector(2, 2, 0), GDGVector(2, 2, 0), nullptr));
    EXPECT_NE(printed.text.find("Begin- and endpoint are the same"), std::string::npos) << printed.text;
    EXPECT_EQ(c.kind, copy_rec::rotation);
    EXPECT_TRUE(c.matrix == before);
    EXPECT_EQ(text_of(c.p1), "(1 1 0)");
    // The constructions' own shift takes them as the identity.
    c.set_shift(GDGVector(2, 2, 0), GDGVector(2, 2, 0), nullptr);
    EXPECT_TRUE(c.matrix == GDGMatrix::identity());
}

TEST(D2con_copy_rec, AMirroringMapNegatesTheAngleIntoAFullTurn)
{
    rec_register();
    const GDGMatrix mirror = GDGMatrixSet(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    const GDGMatrix shift = GDGMatrixTranslation(GDGVector(3, 0, 0));
    const struct {
        double angle;
        const GDGMatrix* by;
        // A mirror reverses the sense of a turn: pi / 2 becomes -pi / 2 and, with a full turn
        // added, 3 * pi / 2. Zero stays zero and does not become a full turn.
        double expected;
    } cases[] = {
        {pi / 2, &mirror, 3 * pi / 2},
        {-pi / 2, &mirror, pi / 2},
        {0.0, &mirror, 0.0},
        {pi / 2, &shift, pi / 2},
    };
    for (const auto& c : cases) {
        D2con_copy_rec source;
        source.set_rotate(GDGVector(1, 1, 0), nullptr, c.angle);
        D2con_copy_rec carried;
        carried.transform(source, *c.by);
        EXPECT_NEAR(carried.angle, c.expected, 1e-12) << c.angle;
        EXPECT_EQ(carried.kind, copy_rec::rotation);
    }
    // The centre is carried, and the matrix derived anew: a turn about (1, -1).
    D2con_copy_rec source;
    source.set_rotate(GDGVector(1, 1, 0), nullptr, pi / 2);
    D2con_copy_rec carried;
    carried.transform(source, mirror);
    EXPECT_EQ(text_of(carried.p2), "(1 -1 0)");
    // The point lies one unit right of the centre (1, -1), and three quarters of a turn put it one
    // unit below. With the angle not negated it would land at (1, 0).
    EXPECT_EQ(text_of(image(carried, GDGVector(2, -1, 0))), "(1 -2 0)");
}

TEST(D2con_copy_rec, TheScriptFormReadsBackEveryShapeItWrites)
{
    rec_register();
    Rec_world world;
    D2con_copy_rec fresh;
    EXPECT_EQ(written(&fresh), "{null, {0, 0}, null}");

    const struct {
        const char* why;
        std::function<void(D2con_copy_rec&)> set;
        const char* form;
    } cases[] = {
        {"rotation", [&](D2con_copy_rec& c) { c.set_rotate(GDGVector(1, 2, 0), &world, pi / 2); },
         "{object, {1, 2}, object, 90}"},
        {"translation", [&](D2con_copy_rec& c) { c.set_shift(GDGVector(1, 2, 0), GDGVector(4, 6, 0), &world); },
         "{object, {1, 2}, {4, 6}, object}"},
        {"mirror along x", [&](D2con_copy_rec& c) {
             c.set_translate_mirror_axis(GDGVector(0, 0, 0), GDGVector(4, 6, 0), &world, true, false);
         },
         "{object, {0, 0}, {4, 6}, object, true, false}"},
        {"mirror along y", [&](D2con_copy_rec& c) {
             c.set_translate_mirror_axis(GDGVector(0, 0, 0), GDGVector(4, 6, 0), &world, false, true);
         },
         "{object, {0, 0}, {4, 6}, object, false, true}"},
        {"point mirror", [&](D2con_copy_rec& c) {
             c.set_translate_mirror_axis(GDGVector(0, 0, 0), GDGVector(4, 6, 0), &world, true, true);
         },
         "{object, {0, 0}, {4, 6}, object, true, true}"},
        {"translation and rotation",
         [&](D2con_copy_rec& c) { c.set_translate_rotate(GDGVector(0, 0, 0), GDGVector(4, 6, 0), &world, pi); },
         "{object, {0, 0}, {4, 6}, object, 180}"},
        {"translation, line mirror and rotation", [&](D2con_copy_rec& c) {
             c.set_translate_rotate_mirror_line(GDGVector(0, 0, 0), GDGVector(4, 6, 0), &world, GDGVector(0, 0, 0),
                                                GDGVector(0, 1, 0), pi);
         },
         "{object, {0, 0}, {4, 6}, object, 180, {0, 0}, {0, 1}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        D2con_copy_rec r;
        r.world = &world;
        c.set(r);
        ASSERT_EQ(written(&r), c.form);
        Kex_symbol_rec cell;
        r.WRITE_TO_SYMBOL(&cell, &dbm_no_reason);
        D2con_copy_rec read;
        ASSERT_TRUE(read.READ_FROM_SYMBOL(&cell, &dbm_no_reason));
        EXPECT_EQ(read.kind, r.kind);
        EXPECT_TRUE(read.p1 == r.p1 && read.p2 == r.p2);
        // The form holds degrees, so the angle goes through two conversions, pi / 2 to 90 and
        // back, and needs a small tolerance.
        EXPECT_NEAR(read.angle, r.angle, 1e-12);
        EXPECT_EQ(read.world2, &world);
        // The script form has no matrix in it, so the reader has to build one from the points, the
        // angle and the flags.
        EXPECT_TRUE(read.matrix == r.matrix);
    }

    // An angle and a distance: along the world's rotation plus the angle.
    Kex_symbol_rec distance =
        rec_group({rec_object(&world), rec_group({rec_real(1), rec_real(1)}), rec_object(&world), rec_real(90), rec_real(3)});
    // After one point and the second world, a single number is a rotation angle, but two numbers
    // are an angle and a length. Here a length of 3 at 0 + 90 degrees leads from (1, 1, 0) to (1,
    // 4, 0).
    D2con_copy_rec read;
    ASSERT_TRUE(read.READ_FROM_SYMBOL(&distance, &dbm_no_reason));
    EXPECT_EQ(read.kind, copy_rec::translation);
    EXPECT_EQ(text_of(read.p2), "(1 4 0)");

    const struct {
        const char* why;
        Kex_symbol_rec cell;
    } refused[] = {
        {"an entry too many", rec_group({rec_object(&world), rec_group({rec_real(1), rec_real(1)}), rec_object(&world),
                                         rec_real(90), rec_real(3), rec_real(4)})},
        {"a lone boolean", rec_group({rec_object(&world), rec_group({rec_real(1), rec_real(1)}),
                                      rec_group({rec_real(2), rec_real(1)}), rec_object(&world), rec_boolean(true)})},
        {"a text for the angle", rec_group({rec_object(&world), rec_group({rec_real(1), rec_real(1)}),
                                            rec_object(&world), rec_string("90")})},
        {"no world after the point", rec_group({rec_object(&world), rec_group({rec_real(1), rec_real(1)}),
                                                rec_real(90)})},
        {"equal points", rec_group({rec_object(&world), rec_group({rec_real(1), rec_real(1)}),
                                    rec_group({rec_real(1), rec_real(1)}), rec_object(&world)})},
    };
    for (auto r : refused) {
        SCOPED_TRACE(r.why);
        Rec_capture printed;
        D2con_copy_rec target;
        // The target already holds a rotation, so a reader that stored parts before it met the bad
        // element would leave another kind or centre.
        target.set_rotate(GDGVector(7, 8, 0), nullptr, 1.0);
        EXPECT_FALSE(target.READ_FROM_SYMBOL(&r.cell, &dbm_no_reason));
        EXPECT_EQ(target.kind, copy_rec::rotation);
        EXPECT_EQ(text_of(target.p1), "(7 8 0)");
    }
}

TEST(D2con_copy_rec, TheFileFormKeepsEveryFieldAndVersionZeroHasNoPresenceByte)
{
    rec_register();
    D2con_copy_rec r;
    r.set_translate_rotate_mirror_line(GDGVector(1, 2, 3), GDGVector(4, 5, 6), nullptr, GDGVector(0, 0, 0),
                                       GDGVector(0, 1, 0), 0.5);
    for (bool lsb : {false, true}) {
        const Rec_form form{lsb, false, 1, 2};
        const std::string bytes = rec_write(&r, form);
        D2con_copy_rec read;
        ASSERT_TRUE(rec_read(&read, bytes, form)) << rec_hex(bytes);
        EXPECT_TRUE(read == r);
        EXPECT_EQ(read.kind, r.kind);

        // After the presence byte: four points, the angle, the kind byte and
        // the matrix.
        const std::size_t tail = 4 * 24 + 8 + 1 + 16 * 8;
        // Guards the unsigned subtraction below, which would wrap round to a huge index on a short
        // block.
        ASSERT_GT(bytes.size(), tail);
        // The tail is 96 + 8 + 1 + 128 = 233 bytes, so the presence byte stands 234 bytes from the
        // end. It is zero because the setter was given no world.
        const std::size_t at = bytes.size() - tail - 1;
        EXPECT_EQ(bytes[at], '\0');
        // Version 0 has a reference of four bytes in the place of that one byte, which makes its
        // block three bytes longer.
        const std::string old = bytes.substr(0, at) + std::string(4, '\0') + bytes.substr(at + 1);
        D2con_copy_rec read_old;
        ASSERT_TRUE(rec_read(&read_old, old, Rec_form{lsb, false, 0, 2})) << rec_hex(old);
        EXPECT_TRUE(read_old == r);
        // Version 1 does not take the plain reference.
        D2con_copy_rec refused;
        EXPECT_FALSE(rec_read(&refused, old, form));
    }
    // A derived vector is written in the short form: its action makes it.
    const std::string short_form = rec_write(&r, Rec_form{false, true, 1, 2});
    D2con_copy_rec read;
    ASSERT_TRUE(rec_read(&read, short_form, Rec_form{false, true, 1, 2}));
    // The short form leaves the definition out, so the record reads back with no kind set.
    EXPECT_EQ(read.kind, 0);
}

TEST(D2con_copy_rec, RecordsCompareByTheirDefinitionNotByTheirColour)
{
    rec_register();
    D2con_copy_rec a, b;
    a.set_rotate(GDGVector(1, 1, 0), nullptr, 1.0);
    b.set_rotate(GDGVector(1, 1, 0), nullptr, 1.0);
    b.color = 3;
    b.flags = 0x10;
    EXPECT_TRUE(a == b);
    // The angle counts down to a billionth of a radian, although six printed digits would show
    // both angles alike.
    b.set_rotate(GDGVector(1, 1, 0), nullptr, 1.0 + 1e-9);
    EXPECT_FALSE(a == b);
}

TEST(D2con_copy_rec, ACopiedVectorGoesToTheCommandsWorldAndKeepsATargetOfItsOwn)
{
    rec_register();
    Rec_world from, to, elsewhere;
    D2con_copy_rec command;
    command.world = &from;
    command.set_shift(GDGVector(0, 0, 0), GDGVector(5, 0, 0), &to);

    // Both worlds of the source were the same: both become the command's.
    D2con_copy_rec source;
    source.world = &from;
    source.set_shift(GDGVector(1, 1, 0), GDGVector(2, 1, 0), &from);
    D2con_copy_event event;
    event.source = &source;
    event.command = &command;
    D2con_copy_rec copied;
    ASSERT_TRUE(copied.handle_node_event(&stand_in_event("group_copy"), &event));
    EXPECT_EQ(copied.world, &to);
    EXPECT_EQ(copied.world2, &to);
    EXPECT_EQ(text_of(copied.p1), "(6 1 0)");
    EXPECT_TRUE(event.ok);

    // A source that carries elsewhere keeps that target.
    source.world2 = &elsewhere;
    // The first world still follows the command. The second no longer equals the source's first
    // world, so it is left alone.
    ASSERT_TRUE(copied.handle_node_event(&stand_in_event("vector_copyvector"), &event));
    EXPECT_EQ(copied.world, &to);
    EXPECT_EQ(copied.world2, &elsewhere);

    // A mirror keeps both worlds of the source.
    event.mirror = GDGMatrixSet(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    // This event goes by its own mirror matrix and not by the command, which is still set: x
    // changes its sign, and the command's target world is not taken over.
    ASSERT_TRUE(copied.handle_node_event(&stand_in_event("vector_mirrorvector"), &event));
    EXPECT_EQ(copied.world, &from);
    EXPECT_EQ(copied.world2, &elsewhere);
    EXPECT_EQ(text_of(copied.p1), "(-1 1 0)");
    EXPECT_FALSE(copied.handle_node_event(&stand_in_event("redefine"), &event));
}
