// The plane record: its area tree with nesting and orientation, its file
// and script forms with the fill data, and its one-level islands.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/s_hooks.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_values/v_plane_rec.h"

#include "basic_records/v_pattern.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// The expected bytes are hex text, joined by the compiler from adjacent literals, so each piece
// ends in a blank. B_ pieces have the most significant byte first, L_ pieces the least
// significant. Zeros look alike in both orders, so Z8 and BOX0 serve both.
#define Z8 "00 00 00 00 00 00 00 00 "
#define B_NEW_DRAWABLE "00 00 00 00 01 00 00 00 01 00 00 00 00 00 "
#define L_NEW_DRAWABLE "00 00 00 00 00 00 00 01 01 00 00 00 00 00 "
#define B_NEW_GEOMETRY "00 00 00 01 00 3f e0 00 00 00 00 00 00 00 00 00 01 00 "
#define L_NEW_GEOMETRY "01 00 00 00 00 00 00 00 00 00 00 e0 3f 01 00 00 00 00 "
#define BOX0 Z8 Z8 Z8 Z8 Z8 Z8
// Undefined colour, not hidden, single hatch.
#define B_FILL "01 00 00 00 00 00 00 00 01 "
// Nine bytes: four of colour, one for hidden and four of hatch kind. Only the colour and the hatch
// kind change with the byte order.
#define L_FILL "00 00 00 01 00 01 00 00 00 "
// Everything in front of the area count, so a test only has to add the count and the areas.
#define B_HEAD B_NEW_DRAWABLE B_NEW_GEOMETRY BOX0 B_FILL Z8 Z8

// The pool is shared by the whole program, so tests compare this count with one taken earlier
// instead of with zero.
long areas_in_use() { return basic_record_pool<planepart_rec>("planepart_rec").records_in_use(); }
long elements_in_use() { return basic_record_pool<contourelement_rec>("contourelement_rec").records_in_use(); }

// The square with its script form.
struct Square : Rec_square {
    using Rec_square::Rec_square;
    // Builds the script form of one area: two box corners, the orientation, the group of elements,
    // then any inner areas straight behind it.
    Kex_symbol_rec script_area(std::initializer_list<Kex_symbol_rec> inner = {}) const
    {
        Kex_symbol_rec elements;
        kex_init_group_return(&elements);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The first line opens the chain with 1 and the others continue it with 3. The line
            // itself serves as both objects of the entry.
            Kex_symbol_rec e = rec_group({rec_integer(i == 0 ? 1 : 3), rec_object(lines[i].get()), rec_object(lines[i].get())});
            kex_store_group_symbol(&elements, &e);
        }
        // The corners and the orientation are given as zero. The reader works them out from the
        // lines, as the box and orientation checks of the nesting test show.
        Kex_symbol_rec area = rec_group({rec_group({rec_real(0), rec_real(0)}), rec_group({rec_real(0), rec_real(0)}),
                                         rec_integer(0), elements});
        for (const Kex_symbol_rec& i : inner)
            kex_store_group_symbol(&area, &i);
        return area;
    }
};

// The areas are appended one by one behind the five leading entries, without a group around them.
Kex_symbol_rec plane_form(Zor_object* world, double dist, double alfa, std::initializer_list<Kex_symbol_rec> areas)
{
    Kex_symbol_rec form = rec_group({rec_object(world), rec_group({rec_real(0), rec_real(0)}),
                                     rec_group({rec_real(0), rec_real(0)}), rec_real(dist), rec_real(alfa)});
    for (const Kex_symbol_rec& a : areas)
        kex_store_group_symbol(&form, &a);
    return form;
}

std::string text_of(Zor_value* value, const char* name)
{
    Kex_symbol_rec result;
    EXPECT_TRUE(rec_get_attribute(value, "D2con_plane_rec", name, &result)) << name;
    return rec_text(&result);
}

// Walks the linked attribute declarations of the area's script type and calls the one with this
// name. A missing attribute gives a text instead of a failure here, so the caller's comparison
// shows it.
std::string area_attribute(Kex_symbol_rec* area, const char* name)
{
    Kex_object_type* type = d2con_plane_part_type();
    for (Kex_attrib_decl* a = type->attribs; a != nullptr; a = a->nxt)
        if (std::string(a->name) == name) {
            Kex_symbol_rec result;
            a->attribreturn(area, name, &result);
            return rec_text(&result);
        }
    return "no attribute";
}
}  // namespace

TEST(D2con_plane_record, FileBlocksInBothByteOrdersReadBackToTheSameBytes)
{
    rec_register();
    // In the second case the area has orientation 00 01 (left), one element, then one inner area
    // with 00 02 (right) and two zero counts. The element is two 16-bit numbers, 0 and the sorted
    // value 3, so it reads 00 00 03 00 in the little form, not 03 00 00 00.
    const struct {
        const char* name;
        bool with_areas;
        const char* big;
        const char* little;
    } cases[] = {
        {"no areas", false, B_HEAD "00 00 00 00",
         L_NEW_DRAWABLE L_NEW_GEOMETRY BOX0 L_FILL Z8 Z8 "00 00 00 00"},
        // An area of one element holding an inner area without elements.
        {"an area with an island", true,
         B_HEAD "00 00 00 01 " BOX0 "00 01 00 00 00 01 00 00 00 03 00 00 00 01 " BOX0 "00 02 00 00 00 00 00 00 00 00",
         L_NEW_DRAWABLE L_NEW_GEOMETRY BOX0 L_FILL Z8 Z8 "01 00 00 00 " BOX0 "01 00 01 00 00 00 00 00 03 00 01 00 00 00 " BOX0
                                                         "02 00 00 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases)
        for (bool lsb : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lsb ? " lsb" : " msb"));
            D2con_plane_rec plane;
            if (c.with_areas) {
                auto* outer = new planepart_rec;
                outer->orientation = planepart_rec::left;
                auto* e = new contourelement_rec;
                e->sorted = 3;
                outer->append_element(e);
                auto* inner = new planepart_rec;
                inner->orientation = planepart_rec::right;
                outer->append_inner(inner);
                // The plane owns the whole tree from here on and gives it back when it is
                // destroyed, so the test releases nothing.
                plane.append_planepart(outer);
            }
            const Rec_form form{lsb, false, 1, 2};
            const std::string bytes = rec_write(&plane, form);
            EXPECT_EQ(rec_hex(bytes), rec_hex(rec_bytes(lsb ? c.little : c.big)));
            D2con_plane_rec back;
            ASSERT_TRUE(rec_read(&back, bytes, form));
            // Writing the read record again compares the whole tree and the fill at once, without
            // a check for each field.
            EXPECT_EQ(rec_hex(rec_write(&back, form)), rec_hex(bytes));
        }
}

TEST(D2con_plane_record, AStoredHatchKindOutsideTheKnownOnesIsNotTaken)
{
    rec_register();
    D2con_plane_rec back;
    // The fill bytes are colour 00 ff 00 00, hidden 01 and hatch kind 3. The unknown kind does not
    // fail the read: the record keeps its single hatch and takes the other fields.
    ASSERT_TRUE(rec_read(&back, rec_bytes(B_NEW_DRAWABLE B_NEW_GEOMETRY BOX0 "00 ff 00 00 01 00 00 00 03 " Z8 Z8 "00 00 00 00"),
                         Rec_form{false, false, 1, 2}));
    EXPECT_EQ(back.fill_style.get_hatch(), D23bs_fillstyle_rec::hatch_single);
    EXPECT_TRUE(back.fill_style.get_hidden());
    EXPECT_EQ(back.fill_color, 0x00ff0000u);
    // Red is in bits 16 to 23 of the colour, so 0x00ff0000 is {255, 0, 0}.
    EXPECT_EQ(text_of(&back, "fill_rgb"), "{255, 0, 0}");
    EXPECT_EQ(text_of(&back, "hatch"), "\"hatch_single\"");
}

TEST(D2con_plane_record, NegativeImpossibleAndTooDeepCountsAreRefused)
{
    rec_register();
    // Areas nested deeper than the record allows, each without elements.
    std::string deep = B_HEAD;
    // Each round adds a count of one, a box, an orientation and no elements. The next round's
    // count then serves as this area's inner count, so the areas nest. Counting from 0 up to
    // max_depth + 1 gives max_depth + 2 levels.
    for (int i = 0; i <= D2con_plane_rec::max_depth + 1; ++i)
        deep += "00 00 00 01 " BOX0 "00 00 00 00 00 00 ";
    // The inner count of the innermost area, which ends the chain.
    deep += "00 00 00 00";
    // The counts are signed: ff ff ff fe is -2. 3b 9a ca 00 is 1000000000, far more than the bytes
    // behind it can hold, so the reader must not create areas or elements on the strength of the
    // count.
    const struct {
        const char* why;
        std::string bytes;
    } refused[] = {
        {"negative area count", B_HEAD "ff ff ff fe"},
        {"a billion areas", B_HEAD "3b 9a ca 00 " BOX0 "00 00 00 00 00 00 00 00 00 00"},
        {"a billion elements", B_HEAD "00 00 00 01 " BOX0 "00 00 3b 9a ca 00 00 00 00 01"},
        {"negative inner count", B_HEAD "00 00 00 01 " BOX0 "00 00 00 00 00 00 ff ff ff ff"},
        {"fill cut short", B_NEW_DRAWABLE B_NEW_GEOMETRY BOX0 "01 00 00"},
        {"too deep", deep},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.why);
        const long areas = areas_in_use();
        {
            D2con_plane_rec back;
            EXPECT_FALSE(rec_read(&back, rec_bytes(r.bytes), Rec_form{false, false, 1, 2}));
            // At most one area may exist after a refused count. The deep case is left out because
            // its levels are well formed and areas may be built before the limit is reached.
            if (std::string(r.why) != "too deep") {
                EXPECT_LE(areas_in_use() - areas, 1);
            }
        }
        // The record is destroyed by now, so this also shows that a partly read tree is given
        // back.
        EXPECT_EQ(areas_in_use(), areas);
    }
}

TEST(D2con_plane_record, TheScriptFormNestsOrientsAndKeepsTheHatchDistanceAndAngle)
{
    Rec_world world;
    world.geo.set_origin_and_scale(GDGVector(0, 0, 0), 2.0);
    world.geo.scale_x = 2.0;
    world.geo.set_angle(0.5);
    Square outer(0, 0, 10, true, &world);
    Square hole(2, 2, 4, true, &world);
    D2con_plane_rec plane;
    // The hole comes first and at the top level: nesting puts it inside.
    Kex_symbol_rec form = plane_form(&world, 1.5, 30.0, {hole.script_area(), outer.script_area()});
    ASSERT_TRUE(plane.READ_FROM_SYMBOL(&form, &dbm_no_reason));
    // The script gives the distance in world units and the angle in degrees, while the record
    // holds them scaled and turned by the world: 1.5 times 2 is 3, and 30 degrees are about 0.5236
    // radians, plus 0.5 for the world's own angle.
    EXPECT_DOUBLE_EQ(plane.dist, 3.0);
    EXPECT_DOUBLE_EQ(plane.alfa, 30.0 * 0.017453292519943295 + 0.5);
    ASSERT_EQ(plane.count_planeparts(), 1);
    planepart_rec* top = plane.first_planepart;
    EXPECT_EQ(top->first_element->el, outer.lines[0].get());
    ASSERT_EQ(top->count_inner(), 1);
    EXPECT_EQ(top->orientation, planepart_rec::left);
    // Both squares run the same way round, but the filled side of a hole is outside its boundary,
    // so it gets the opposite orientation.
    EXPECT_EQ(top->first_inner->orientation, planepart_rec::right);
    EXPECT_EQ(plane.box.max.x, 10.0);
    EXPECT_EQ(plane.world, &world);
    // Only the length is compared. It matches four entries, so the list holds the outer lines and
    // not those of the hole.
    EXPECT_EQ(text_of(&plane, "list").size(), std::string("{object, object, object, object}").size());
    // Written and read again: the same distance and angle.
    Kex_symbol_rec written;
    // Reading scales and turns the values by the world again, so writing must undo this first.
    // Otherwise the distance would come back as 6 instead of 3.
    plane.WRITE_TO_SYMBOL(&written, &dbm_no_reason);
    D2con_plane_rec back;
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&written, &dbm_no_reason));
    EXPECT_DOUBLE_EQ(back.dist, plane.dist);
    EXPECT_DOUBLE_EQ(back.alfa, plane.alfa);
    EXPECT_EQ(back.first_planepart->count_inner(), 1);
}

TEST(D2con_plane_record, ConcentricAreasNestAsDeepAsTheFileReadsAndNoDeeper)
{
    rec_register();
    Rec_world world;
    // Innermost first: each square takes the ones before it inside.
    std::vector<std::unique_ptr<Square>> squares;
    // Square i has its corner at (-i, -i) and side 2i, so all are centred on the origin with sides
    // 2, 4, 6 and so on. One more is made than the permitted depth.
    for (int i = 1; i <= D2con_plane_rec::max_depth + 1; ++i)
        squares.push_back(std::make_unique<Square>(-i, -i, 2.0 * i, true, &world));
    // Takes the first count squares, the smallest ones, so the nesting depth of the form equals
    // count.
    const auto form_of = [&](std::size_t count) {
        Kex_symbol_rec form = plane_form(&world, 1, 0, {});
        for (std::size_t i = 0; i < count; ++i) {
            Kex_symbol_rec area = squares[i]->script_area();
            kex_store_group_symbol(&form, &area);
        }
        return form;
    };
    const long areas = areas_in_use();
    {
        Kex_symbol_rec deepest = form_of(static_cast<std::size_t>(D2con_plane_rec::max_depth));
        D2con_plane_rec plane;
        ASSERT_TRUE(plane.READ_FROM_SYMBOL(&deepest, &dbm_no_reason));
        EXPECT_EQ(planepart_rec::nesting_depth(plane.first_planepart), D2con_plane_rec::max_depth);
        // The outermost square is the top level.
        EXPECT_EQ(plane.first_planepart->first_element->el, squares[D2con_plane_rec::max_depth - 1]->lines[0].get());
    }
    {
        // A file of as many levels is read.
        std::string bytes = B_HEAD;
        // This loop makes exactly max_depth levels. The script and file readers must agree on the
        // limit, or a plane made by a script could be written but not read back.
        for (int i = 0; i < D2con_plane_rec::max_depth; ++i)
            bytes += "00 00 00 01 " BOX0 "00 00 00 00 00 00 ";
        bytes += "00 00 00 00";
        D2con_plane_rec back;
        ASSERT_TRUE(rec_read(&back, rec_bytes(bytes), Rec_form{false, false, 1, 2}));
        EXPECT_EQ(planepart_rec::nesting_depth(back.first_planepart), D2con_plane_rec::max_depth);
    }
    EXPECT_EQ(areas_in_use(), areas);
    {
        // All the squares together are one level more than permitted.
        Kex_symbol_rec too_deep = form_of(squares.size());
        Rec_capture printed;
        D2con_plane_rec plane;
        EXPECT_FALSE(plane.READ_FROM_SYMBOL(&too_deep, &dbm_no_reason));
        EXPECT_NE(printed.text.find("Plane not created"), std::string::npos) << printed.text;
    }
    EXPECT_EQ(areas_in_use(), areas);
}

TEST(D2con_plane_record, OpenAreasAreDroppedAndAPlaneWithoutAreasIsRefused)
{
    Rec_world world;
    Square outer(0, 0, 10, true, &world);
    Square other(20, 0, 10, false, &world);
    // Without its fourth side the square is an open chain.
    other.lines.pop_back();
    Kex_symbol_rec open_one = plane_form(&world, 1, 0, {outer.script_area(), other.script_area()});
    {
        Rec_capture printed;
        D2con_plane_rec plane;
        ASSERT_TRUE(plane.READ_FROM_SYMBOL(&open_one, &dbm_no_reason));
        // The message goes out for the dropped area, while the read itself succeeds with the
        // closed square alone.
        EXPECT_NE(printed.text.find("Plane not created"), std::string::npos) << printed.text;
        EXPECT_EQ(plane.count_planeparts(), 1);
    }
    // Taken after the first plane is gone, so the counts below cover only the refused reads.
    const long areas = areas_in_use();
    const long elements = elements_in_use();
    Kex_symbol_rec only_open = plane_form(&world, 1, 0, {other.script_area()});
    Kex_symbol_rec no_elements =
        plane_form(&world, 1, 0, {rec_group({rec_group({rec_real(0), rec_real(0)}), rec_group({rec_real(0), rec_real(0)}),
                                             rec_integer(0), rec_group({})})});
    Kex_symbol_rec orientation_3 =
        plane_form(&world, 1, 0, {rec_group({rec_group({rec_real(0), rec_real(0)}), rec_group({rec_real(0), rec_real(0)}),
                                             rec_integer(3), rec_group({})})});
    // A null message means that the printed text is not checked for that case.
    const struct {
        const char* why;
        Kex_symbol_rec* cell;
        const char* message;
    } refused[] = {{"only an open area", &only_open, "Plane without valid planeparts"},
                   {"an area without elements", &no_elements, nullptr},
                   {"orientation 3", &orientation_3, nullptr}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.why);
        Rec_capture printed;
        {
            D2con_plane_rec plane;
            EXPECT_FALSE(plane.READ_FROM_SYMBOL(r.cell, &dbm_no_reason));
        }
        if (r.message != nullptr) {
            EXPECT_NE(printed.text.find(r.message), std::string::npos) << printed.text;
        }
        EXPECT_EQ(areas_in_use(), areas);
        EXPECT_EQ(elements_in_use(), elements);
    }
}

TEST(D2con_plane_record, PointsAreInsideOnlyWithinTheBoundary)
{
    Rec_world world;
    Square square(0, 0, 10, false, &world);
    planepart_rec* area = square.area();
    // The point (11, 5) is level with the square but beyond its right side, so a test of the
    // height alone would take it as inside. The point (0.5, 9.5) lies close to a corner, still
    // inside.
    const struct {
        GDGVector p;
        bool inside;
    } cases[] = {{GDGVector(5, 5, 0), true}, {GDGVector(0.5, 9.5, 0), true}, {GDGVector(11, 5, 0), false},
                 {GDGVector(-1, -1, 0), false}};
    for (const auto& c : cases)
        EXPECT_EQ(area->contains_point(c.p), c.inside) << c.p.x << " " << c.p.y;
    // A clockwise outer boundary lies on the right.
    area->set_orientation(0);
    EXPECT_EQ(area->orientation, planepart_rec::right);
    // The area was never given to a plane, so the test releases it itself.
    planepart_rec::release(area);
}

TEST(D2con_plane_record, OneIslandPartsMovesIslandsInHolesToTheTopLevel)
{
    Rec_world world;
    Square outer(0, 0, 10, true, &world);
    Square hole(1, 1, 8, true, &world);
    Square island(3, 3, 2, true, &world);
    D2con_plane_rec plane;
    // The squares span 0 to 10, 1 to 9 and 3 to 5. They are given out of order, so the nesting
    // must come from the geometry: the island lies in the hole and the hole in the outer square.
    Kex_symbol_rec form = plane_form(&world, 1, 0, {island.script_area(), outer.script_area(), hole.script_area()});
    ASSERT_TRUE(plane.READ_FROM_SYMBOL(&form, &dbm_no_reason));
    ASSERT_EQ(plane.count_planeparts(), 1);
    ASSERT_EQ(plane.first_planepart->first_inner->count_inner(), 1);
    EXPECT_EQ(plane.first_planepart->first_inner->first_inner->orientation, planepart_rec::left);
    Kex_symbol_rec parts;
    ASSERT_TRUE(rec_get_attribute(&plane, "D2con_plane_rec", "oneislandparts", &parts));
    // Two parts: the outer square with its hole, and the island on its own.
    EXPECT_EQ(rec_text(&parts), "{object, object}");
    // The record itself keeps its tree.
    EXPECT_EQ(plane.first_planepart->first_inner->count_inner(), 1);
    Kex_symbol_rec own;
    ASSERT_TRUE(rec_get_attribute(&plane, "D2con_plane_rec", "parts", &own));
    element_pointer at = nullptr;
    kex_group_get_first(&own, &at);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(area_attribute(at, "orientation"), "\"left\"");
    EXPECT_EQ(area_attribute(at, "inner"), "{object}");
    // Five entries are the outer square's four lines and one for the hole. The lines of the hole
    // are not spread out.
    EXPECT_EQ(area_attribute(at, "list_all"), "{object, object, object, object, object}");
    // The change is made in the plane and seen through the script value, so "parts" refers to the
    // plane's own areas and does not copy them. 0 is the orientation that has not been set.
    plane.first_planepart->orientation = 0;
    EXPECT_EQ(area_attribute(at, "orientation"), "\"orientation field not filled!\"");
}

TEST(D2con_plane_record, ADeepCopyCopiesTheTreeAndTheFill)
{
    Rec_world world;
    Square outer(0, 0, 10, true, &world);
    Square hole(2, 2, 4, true, &world);
    auto plane = std::make_unique<D2con_plane_rec>();
    Kex_symbol_rec form = plane_form(&world, 1, 0, {outer.script_area(), hole.script_area()});
    ASSERT_TRUE(plane->READ_FROM_SYMBOL(&form, &dbm_no_reason));
    plane->fill_color = 0x00123456;
    plane->fill_style.set_hatch(D23bs_fillstyle_rec::hatch_cross);
    D2con_plane_rec copy;
    copy.COPY(plane.get(), 0);
    // The source is destroyed before the copy is examined, so a shared area or element would be
    // caught.
    plane.reset();
    ASSERT_EQ(copy.count_planeparts(), 1);
    EXPECT_EQ(copy.first_planepart->count_inner(), 1);
    // The areas and elements are copied, but the copied elements still point at the same line
    // objects.
    EXPECT_EQ(copy.first_planepart->first_inner->first_element->el, hole.lines[0].get());
    EXPECT_EQ(copy.fill_color, 0x00123456u);
    EXPECT_EQ(copy.fill_style.get_hatch(), D23bs_fillstyle_rec::hatch_cross);
    EXPECT_EQ(copy.world, &world);
}

TEST(D2con_plane_record, ASelfIntersectingBoundaryIsRefusedUnlessTheSettingPermitsIt)
{
    Rec_world world;
    // A bow tie: its second and fourth sides cross at (1, 1).
    const GDGVector p[] = {GDGVector(0, 0, 0), GDGVector(2, 2, 0), GDGVector(2, 0, 0), GDGVector(0, 2, 0)};
    // Side i runs from p[i] to p[(i + 1) % 4], so the last one closes the chain at p[0]. The sides
    // from (0, 0) to (2, 2) and from (2, 0) to (0, 2) cross at (1, 1).
    std::vector<std::unique_ptr<Rec_line>> sides;
    Kex_symbol_rec elements;
    kex_init_group_return(&elements);
    for (int i = 0; i < 4; ++i) {
        sides.push_back(std::make_unique<Rec_line>(p[i], p[(i + 1) % 4]));
        sides.back()->geo.world = &world;
        Kex_symbol_rec e = rec_group({rec_integer(i == 0 ? 1 : 3), rec_object(sides.back().get()), rec_object(nullptr)});
        kex_store_group_symbol(&elements, &e);
    }
    Kex_symbol_rec area = rec_group({rec_group({rec_real(0), rec_real(0)}), rec_group({rec_real(0), rec_real(0)}),
                                     rec_integer(0), elements});
    Kex_symbol_rec form = plane_form(&world, 1, 0, {area});
    const long areas = areas_in_use();
    for (bool permitted : {false, true}) {
        SCOPED_TRACE(permitted);
        struct Permit : D2con_values_core_interface {
            bool permit = false;
            bool permit_selfintersect() override { return permit; }
        } core;
        core.permit = permitted;
        // Installed for this round only. It is declared after core and therefore destroyed before
        // it, so the installed pointer never outlives its object.
        const Zor_scoped_interface<D2con_values_core_interface> installed(&core, "test");
        Rec_capture printed;
        {
            D2con_plane_rec plane;
            EXPECT_EQ(plane.READ_FROM_SYMBOL(&form, &dbm_no_reason), permitted);
            EXPECT_EQ(plane.count_planeparts(), permitted ? 1 : 0);
            EXPECT_EQ(printed.text.find("Self intersecting planes are not allowed") != std::string::npos, !permitted)
                << printed.text;
            if (permitted) {
                // Permission lets the plane be created, but it still reports that it crosses
                // itself.
                EXPECT_EQ(text_of(&plane, "selfintersect"), "true");
            }
        }
        EXPECT_EQ(areas_in_use(), areas);
    }
    // A square with a hole does not cross itself.
    Square outer(0, 0, 10, true, &world);
    Square hole(2, 2, 4, true, &world);
    D2con_plane_rec plane;
    Kex_symbol_rec holed = plane_form(&world, 1, 0, {outer.script_area(), hole.script_area()});
    ASSERT_TRUE(plane.READ_FROM_SYMBOL(&holed, &dbm_no_reason));
    EXPECT_EQ(text_of(&plane, "selfintersect"), "false");
}

// The values that "oneislandparts" gives own their areas and give them back.
TEST(D2con_plane_record, OneIslandPartsAsScriptValuesGiveTheirAreasBack)
{
    Rec_world world;
    Square outer(0, 0, 10, true, &world);
    Square hole(1, 1, 8, true, &world);
    Square island(3, 3, 2, true, &world);
    D2con_plane_rec plane;
    Kex_symbol_rec form = plane_form(&world, 1, 0, {outer.script_area(), hole.script_area(), island.script_area()});
    ASSERT_TRUE(plane.READ_FROM_SYMBOL(&form, &dbm_no_reason));
    // The plane's own three areas and twelve elements are already in these counts, so the
    // differences below are those of the script values alone.
    const long areas = areas_in_use();
    const long elements = elements_in_use();
    {
        Kex_symbol_rec parts;
        ASSERT_TRUE(rec_get_attribute(&plane, "D2con_plane_rec", "oneislandparts", &parts));
        // The outer square, the hole and the island are each copied, with four elements apiece: 3
        // areas and 12 elements.
        EXPECT_EQ(areas_in_use() - areas, 3);
        EXPECT_EQ(elements_in_use() - elements, 12);
    }
    // The script value has gone out of scope, and its copies have gone with it.
    EXPECT_EQ(areas_in_use(), areas);
    EXPECT_EQ(elements_in_use(), elements);
}

TEST(D2con_plane_record, OpenChainsGoAndChainsAreCutIntoAreas)
{
    Rec_world world;
    Square closed_one(0, 0, 2, true, &world);
    Rec_line open1{GDGVector(5, 0, 0), GDGVector(6, 0, 0)};
    Rec_line open2{GDGVector(6, 0, 0), GDGVector(7, 1, 0)};
    Square last(10, 0, 2, true, &world);
    // Taken before any element is made, so the later comparison covers the removed open chain as
    // well as both squares.
    const long elements = elements_in_use();
    // One area holding: an open chain, a closed square, another closed one.
    planepart_rec* area = closed_one.area();
    planepart_rec* tail = last.area();
    auto* o1 = new contourelement_rec;
    o1->el = &open1;
    o1->sorted = contourelement_rec::first_normal;
    auto* o2 = new contourelement_rec;
    o2->el = &open2;
    o2->sorted = contourelement_rec::further_forward;
    // The chain is linked both ways, so each join needs its prv and its nxt set.
    o2->prv = o1;
    o1->nxt = o2;
    o2->nxt = area->first_element;
    area->first_element->prv = o2;
    area->first_element = o1;
    contourelement_rec* end = area->last_element();
    end->nxt = tail->first_element;
    tail->first_element->prv = end;
    // Its elements belong to the first area now. Without this, releasing tail would take them away
    // from it.
    tail->first_element = nullptr;
    planepart_rec::release(tail);
    // Two open elements and two squares of four. Removing the open chain leaves 8.
    ASSERT_EQ(area->count_elements(), 10);
    area->remove_open_chains();
    EXPECT_EQ(area->count_elements(), 8);
    EXPECT_EQ(area->first_element->el, closed_one.lines[0].get());
    // The new first element must not point back at a removed one.
    EXPECT_EQ(area->first_element->prv, nullptr);
    // An element marked as the first of a chain begins a new area, so the eight elements become
    // two linked areas of four.
    area->split_at_first_elements();
    ASSERT_NE(area->nxt, nullptr);
    EXPECT_EQ(area->count_elements(), 4);
    EXPECT_EQ(area->nxt->count_elements(), 4);
    EXPECT_EQ(area->nxt->prv, area);
    EXPECT_EQ(area->nxt->first_element->el, last.lines[0].get());
    // Releases the area and the one linked behind it, where release() is used for a single area.
    planepart_rec::release_chain(area);
    EXPECT_EQ(elements_in_use(), elements);
    // A contour part becomes an area of undirected elements.
    auto* part = new contourpart_rec;
    part->init(nullptr, nullptr);
    auto* e = new contourelement_rec;
    e->link(part, nullptr, &open1, &open2);
    // Given a direction on purpose: the area made from the part must not take it over, so its
    // element is expected to be not_sorted.
    e->sorted = contourelement_rec::first_reverse;
    planepart_rec* made = d2con_make_planepart(*part);
    ASSERT_EQ(made->count_elements(), 1);
    EXPECT_EQ(made->first_element->el, &open1);
    EXPECT_EQ(made->first_element->original, &open2);
    EXPECT_EQ(made->first_element->sorted, contourelement_rec::not_sorted);
    // The area and the contour part have separate elements, so each is released on its own.
    planepart_rec::release(made);
    contourpart_rec::release(part);
}

TEST(D2con_plane_record, TheDumpShowsTheFillAndEveryArea)
{
    Rec_line a{GDGVector(0, 0, 0), GDGVector(2, 0, 0)};
    plane_rec plane;
    // The bytes 10, 20 and 30 are printed in decimal as 16, 32 and 48.
    plane.fill_color = 0x00102030;
    plane.dist = 1.5;
    auto* outer = new planepart_rec;
    auto* e = new contourelement_rec;
    e->el = &a;
    e->sorted = contourelement_rec::first_normal;
    outer->append_element(e);
    outer->orientation = planepart_rec::left;
    // An untouched area shows what the dump prints for an unset orientation and for empty lists.
    outer->append_inner(new planepart_rec);
    plane.append_planepart(outer);
    Rec_capture printed;
    plane.print("p");
    // The whole text is compared, blanks included. An area prints its box, orientation and
    // elements first, then its inner count and the inner areas in the same form, under the same
    // name.
    EXPECT_EQ(printed.text,
              "plane_rec  p=\n"
              "=========  has 1 planeparts\n"
              "           has box ( 0.000000, 0.000000, 0.000000 ) ( 0.000000, 0.000000, 0.000000 )\n"
              "           has fill_color r: 16 g: 32 b: 48\n"
              "           has hidden: false\n"
              "           has hatch_type: hatch_single\n"
              "           has hatch line distance 1.500000\n"
              "           has hatch line angle (radians) 0.000000\n"
              "planepart_rec  p=\n"
              "               has box ( 0.000000, 0.000000, 0.000000 ) ( 0.000000, 0.000000, 0.000000 )\n"
              "               has orientation: left\n\n"
              "               has 1 contourelements\n"
              "contourelement_rec  p=\n"
              "                    is of type line\n"
              "GDGLine   = \n"
              "GDGVector          start = ( 0.000000, 0.000000, 0.000000 )\n"
              "GDGVector          s_vec = ( 2.000000, 0.000000, 0.000000 )\n"
              "GDGVector          endv  = ( 2.000000, 0.000000, 0.000000 )\n"
              "                    sorted = first_normal\n"
              "planepart_rec  p=\n"
              "               has 1 inner planeparts\n"
              "planepart_rec  p=\n"
              "               has box ( 0.000000, 0.000000, 0.000000 ) ( 0.000000, 0.000000, 0.000000 )\n"
              "               has orientation: orient_no\n\n"
              "               has 0 contourelements\n"
              "planepart_rec  p=\n"
              "               has 0 inner planeparts\n");
    // This plain plane_rec is made to give its areas back by an explicit call, before it goes out
    // of scope.
    plane.release_planeparts();
}
