// The contour record: its parts and elements, their file and script forms,
// the sorting of its elements into chains, its copies and its dumps.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/s_hooks.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_values/v_contour_rec.h"

#include "basic_records/v_pattern.h"
#include "dbm/zor_node.h"
#include "kex/kex_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Each piece ends in a space so that adjacent literals join into one list of hex pairs. A piece
// added without that space would run into its neighbour.
#define Z8 "00 00 00 00 00 00 00 00 "
#define B_THREE "40 08 00 00 00 00 00 00 "
#define L_THREE "00 00 00 00 00 00 08 40 "
#define B_FOUR "40 10 00 00 00 00 00 00 "
#define L_FOUR "00 00 00 00 00 00 10 40 "
#define B_NEW_DRAWABLE "00 00 00 00 01 00 00 00 01 00 00 00 00 00 "
#define L_NEW_DRAWABLE "00 00 00 00 00 00 00 01 01 00 00 00 00 00 "
#define B_NEW_GEOMETRY "00 00 00 01 00 3f e0 00 00 00 00 00 00 00 00 00 01 00 "
#define L_NEW_GEOMETRY "01 00 00 00 00 00 00 00 00 00 00 e0 3f 01 00 00 00 00 "
// The box (0, 0, 0) to (3, 4, 0).
#define B_BOX Z8 Z8 Z8 B_THREE B_FOUR Z8
// The little-endian box keeps the order of its six values and turns only the bytes within each
// one.
#define L_BOX Z8 Z8 Z8 L_THREE L_FOUR Z8

// The pool hands back one running count for the record type, so the tests take a value before
// their work and compare differences or equality afterwards instead of expecting a fixed number.
long elements_in_use() { return basic_record_pool<contourelement_rec>("contourelement_rec").records_in_use(); }
long parts_in_use() { return basic_record_pool<contourpart_rec>("contourpart_rec").records_in_use(); }

// A part of elements on these objects with these direction flags, linked
// in order.
contourpart_rec* part_of(std::initializer_list<std::pair<Zor_object*, int32_t>> elements)
{
    // The caller owns the part: it either passes it to append_part or gives it back with
    // contourpart_rec::release. Nothing here works out the box or is_closed, so a chain that meets
    // its own start still reads as open until update_closed, a read or a sort has run.
    auto* part = new contourpart_rec;
    part->init(nullptr, nullptr);
    contourelement_rec* last = nullptr;
    for (const auto& [object, sorted] : elements) {
        auto* e = new contourelement_rec;
        // The object is given twice, as the element and as its source, and tests that need another
        // source overwrite original later. The first element gets a null predecessor.
        e->link(part, last, object, object);
        // In the flags, 1 and 2 start a chain forward or reversed, 3 and 4 continue one forward or
        // reversed, and 0 means that no direction has been set yet.
        e->sorted = sorted;
        last = e;
    }
    return part;
}

// The elements' objects and flags over all parts, a part ending in '|'.
std::string chains(const contourpart_rec* first, const std::vector<Zor_object*>& names)
{
    // An object is shown by its index in names, so "1:4" is the second name running reversed. An
    // object that is not in names adds no text, which makes the comparison with the expected
    // string fail.
    std::string text;
    for (const contourpart_rec* p = first; p != nullptr; p = p->nxt) {
        const contourelement_rec* previous = nullptr;
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt) {
            // The text follows nxt only, so the back links are checked here; a cut or a removal
            // that forgets prv fails even if the text is right.
            EXPECT_EQ(e->prv, previous);
            previous = e;
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == e->el)
                    text += std::to_string(i) + ":" + std::to_string(e->sorted) + " ";
        }
        text += p->is_closed != 0 ? "closed|" : "open|";
    }
    return text;
}

// The triangle (0,0) (3,0) (3,4).
struct Triangle {
    Rec_line a{GDGVector(0, 0, 0), GDGVector(3, 0, 0)};
    Rec_line b{GDGVector(3, 0, 0), GDGVector(3, 4, 0)};
    Rec_line c{GDGVector(3, 4, 0), GDGVector(0, 0, 0)};
    Rec_world world;
    Triangle()
    {
        // The lines point at the world inside this very struct, so a copied Triangle would hold
        // lines that still refer to the first one's world. The tests use it in place.
        for (Rec_line* l : {&a, &b, &c})
            l->geo.world = &world;
    }
    std::vector<Zor_object*> names() { return {&a, &b, &c}; }
};
}  // namespace

TEST(D2con_contour_record, FileBlocksInBothByteOrdersReadBackToTheSameBytes)
{
    rec_register();
    const struct {
        const char* name;
        bool with_part;
        bool derived;
        const char* big;
        const char* little;
    } cases[] = {
        {"no parts", false, false, B_NEW_DRAWABLE B_NEW_GEOMETRY Z8 Z8 Z8 Z8 Z8 Z8 "00 00 00 00",
         L_NEW_DRAWABLE L_NEW_GEOMETRY Z8 Z8 Z8 Z8 Z8 Z8 "00 00 00 00"},
        {"one open part of two elements without objects", true, false,
         B_NEW_DRAWABLE B_NEW_GEOMETRY B_BOX "00 00 00 01 " B_BOX "00 00 00 00 02 00 00 00 01 00 00 00 04",
         L_NEW_DRAWABLE L_NEW_GEOMETRY L_BOX "01 00 00 00 " L_BOX "00 02 00 00 00 00 00 01 00 00 00 04 00"},
        {"derived", true, true, "00 00 00 00 01 00 00 00 00", "00 00 00 00 00 00 00 01 00"},
    };
    for (const auto& c : cases) {
        for (bool lsb : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lsb ? " lsb" : " msb"));
            D2con_contour_rec contour;
            if (c.with_part) {
                // Null objects keep the expected bytes free of references to real objects. With no
                // geometry to measure, the box is set by hand on the part and then copied to the
                // contour.
                contourpart_rec* part = part_of({{nullptr, 1}, {nullptr, 4}});
                part->set_box(GDGVector(0, 0, 0), GDGVector(3, 4, 0));
                contour.append_part(part);
                contour.box = part->box;
            }
            // The third value is 1 here and 0 in the test of old records, which is the form whose
            // references come without presence bytes.
            const Rec_form form{lsb, c.derived, 1, 2};
            bool written = false;
            const std::string bytes = rec_write(&contour, form, &written);
            EXPECT_TRUE(written);
            EXPECT_EQ(rec_hex(bytes), rec_hex(rec_bytes(lsb ? c.little : c.big)));
            D2con_contour_rec back;
            ASSERT_TRUE(rec_read(&back, bytes, form));
            // Writing the record that was read and comparing the bytes catches a field that
            // reading drops, without naming the fields. The derived form carries no parts, so its
            // count is 0 although the contour written had one.
            EXPECT_EQ(rec_hex(rec_write(&back, form)), rec_hex(bytes));
            EXPECT_EQ(back.count_parts(), c.with_part && !c.derived ? 1 : 0);
        }
    }
}

TEST(D2con_contour_record, OldRecordsReadTheirReferencesWithoutPresenceBytes)
{
    rec_register();
    const std::string old = rec_bytes(B_NEW_DRAWABLE B_NEW_GEOMETRY B_BOX "00 00 00 01 " B_BOX
                                      "01 00 00 00 01 00 00 00 00 00 00 00 00 00 03");
    D2con_contour_rec back;
    ASSERT_TRUE(rec_read(&back, old, Rec_form{false, false, 0, 2}));
    ASSERT_EQ(back.count_parts(), 1);
    EXPECT_EQ(back.first_part->is_closed, 1);
    ASSERT_EQ(back.first_part->count_elements(), 1);
    EXPECT_EQ(back.first_part->first_element->sorted, 3);
    EXPECT_EQ(back.first_part->first_element->el, nullptr);
}

// Counts that the bytes cannot hold are refused before a part or an element
// is made for them.
TEST(D2con_contour_record, NegativeAndImpossibleCountsAndCutRecordsAreRefused)
{
    rec_register();
    const struct {
        const char* why;
        const char* bytes;
    } refused[] = {
        {"negative part count", B_NEW_DRAWABLE B_NEW_GEOMETRY B_BOX "ff ff ff ff"},
        {"a billion parts", B_NEW_DRAWABLE B_NEW_GEOMETRY B_BOX "3b 9a ca 00 " B_BOX "00 00 00 00 00"},
        {"negative element count", B_NEW_DRAWABLE B_NEW_GEOMETRY B_BOX "00 00 00 01 " B_BOX "00 80 00 00 00"},
        {"a billion elements", B_NEW_DRAWABLE B_NEW_GEOMETRY B_BOX "00 00 00 01 " B_BOX "00 3b 9a ca 00 00 00 00 01"},
        {"box cut short", B_NEW_DRAWABLE B_NEW_GEOMETRY Z8 Z8},
        {"element cut short", B_NEW_DRAWABLE B_NEW_GEOMETRY B_BOX "00 00 00 01 " B_BOX "00 00 00 00 02 00 00 00 01 00 00"},
        {"presence byte 2", B_NEW_DRAWABLE B_NEW_GEOMETRY B_BOX "00 00 00 01 " B_BOX "00 00 00 00 01 02 00 00 01"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.why);
        // The counts are taken anew for each case, so that a leak in one case does not make the
        // following ones fail too.
        const long elements = elements_in_use();
        const long parts = parts_in_use();
        // The record lives on the heap so that it can be destroyed before the last two checks.
        // Parts made before a refusal may stay in it until then, and the counts must be back where
        // they were once it is gone.
        auto back = std::make_unique<D2con_contour_rec>();
        EXPECT_FALSE(rec_read(back.get(), rec_bytes(r.bytes), Rec_form{false, false, 1, 2}));
        // The stricter check is chosen by words in the label, so changing "billion" or "negative"
        // in a label silently switches it off for that case.
        if (std::string(r.why).find("billion") != std::string::npos ||
            std::string(r.why).find("negative") != std::string::npos) {
            // One part is tolerated because an element count is met only inside a part. No element
            // may be made in these cases, since a billion of them would exhaust memory long before
            // the bytes ran out.
            EXPECT_LE(parts_in_use() - parts, 1);
            EXPECT_EQ(elements_in_use(), elements);
        }
        back.reset();
        EXPECT_EQ(parts_in_use(), parts);
        EXPECT_EQ(elements_in_use(), elements);
    }
}

TEST(D2con_contour_record, TheScriptFormReadsBackIntoClosedPartsWithTheirBoxAndWorld)
{
    Triangle t;
    D2con_contour_rec contour;
    // The three flags describe a closed triangle, but part_of leaves is_closed and the boxes
    // alone. The written text therefore says false and shows zero boxes.
    contour.append_part(part_of({{&t.a, 1}, {&t.b, 3}, {&t.c, 3}}));
    contour.world = &t.world;
    Kex_symbol_rec written;
    contour.WRITE_TO_SYMBOL(&written, &dbm_no_reason);
    EXPECT_EQ(rec_text(&written),
              "{object, {0, 0}, {0, 0}, 1, {{0, 0}, {0, 0}, false, {1, object, object}, {3, object, object}, {3, object, "
              "object}}}");
    D2con_contour_rec back;
    // Reading works out the closed state and the box from the elements and does not take them from
    // the text: from "false" and zero boxes it gets a closed part whose box reaches (3, 4).
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&written, &dbm_no_reason));
    EXPECT_EQ(chains(back.first_part, t.names()), "0:1 1:3 2:3 closed|");
    EXPECT_EQ(back.world, &t.world);
    EXPECT_EQ(back.box.max.x, 3.0);
    EXPECT_EQ(back.box.max.y, 4.0);
    // Two chains in one part are split where the second starts.
    Rec_line d{GDGVector(10, 0, 0), GDGVector(11, 0, 0)};
    // The cell declares one part, whose second element carries flag 2 and so starts a chain of its
    // own. The result has two parts, which means the count in the text is not the count of parts
    // after reading. The null source must arrive as a null original.
    Kex_symbol_rec two = rec_group({rec_object(&t.world), rec_group({rec_real(0), rec_real(0)}),
                                    rec_group({rec_real(0), rec_real(0)}), rec_integer(1),
                                    rec_group({rec_group({rec_real(0), rec_real(0)}), rec_group({rec_real(0), rec_real(0)}),
                                               rec_boolean(false),
                                               rec_group({rec_integer(1), rec_object(&t.a), rec_object(&t.a)}),
                                               rec_group({rec_integer(2), rec_object(&d), rec_object(nullptr)})})});
    D2con_contour_rec split;
    ASSERT_TRUE(split.READ_FROM_SYMBOL(&two, &dbm_no_reason));
    EXPECT_EQ(chains(split.first_part, {&t.a, &d}), "0:1 open|1:2 open|");
    EXPECT_EQ(split.first_part->nxt->first_element->original, nullptr);
}

TEST(D2con_contour_record, BadScriptFormsFailAndGiveTheirPartsBack)
{
    Triangle t;
    Rec_other other;
    Rec_spline spline;
    // A well-formed element has three entries: the flag, the object and its source.
    auto element = [](int32_t sorted, Zor_object* o) { return rec_group({rec_integer(sorted), rec_object(o), rec_object(o)}); };
    auto form = [&](Kex_symbol_rec part) {
        return rec_group({rec_object(&t.world), rec_group({rec_real(0), rec_real(0)}),
                          rec_group({rec_real(0), rec_real(0)}), rec_integer(1), part});
    };
    auto part = [](std::initializer_list<Kex_symbol_rec> elements) {
        // A part starts with its two box corners and the closed flag, and its elements follow as
        // further entries of the same group. The flag says true even for the chain with a gap, so
        // that claim alone must not make the read succeed.
        Kex_symbol_rec g = rec_group({rec_group({rec_real(0), rec_real(0)}), rec_group({rec_real(0), rec_real(0)}),
                                      rec_boolean(true)});
        for (const Kex_symbol_rec& e : elements)
            kex_store_group_symbol(&g, &e);
        return g;
    };
    const struct {
        const char* why;
        Kex_symbol_rec cell;
        // Malformed cells fail without the "Contour not created" message. It is expected only when
        // the elements themselves are readable but do not form a chain: a ends at (3,0) while c
        // starts at (3,4), or an element has flag 0.
        bool reports_84;
    } cases[] = {
        {"flag 5", form(part({element(1, &t.a), element(5, &t.b)})), false},
        {"negative flag", form(part({element(-1, &t.a)})), false},
        {"object of another type", form(part({element(1, &other)})), false},
        {"spline element", form(part({element(1, &spline)})), false},
        {"no world", rec_group({rec_object(&t.a), rec_group({rec_real(0), rec_real(0)}), rec_group({rec_real(0), rec_real(0)})}), false},
        {"element of four entries", form(part({rec_group({rec_integer(1), rec_object(&t.a), rec_object(&t.a), rec_integer(0)})})), false},
        {"chain with a gap", form(part({element(1, &t.a), element(3, &t.c)})), true},
        {"element without direction", form(part({element(1, &t.a), element(0, &t.b)})), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const long elements = elements_in_use();
        const long parts = parts_in_use();
        Rec_capture printed;
        {
            // The inner scope destroys the record and the cell before the counts are compared, so
            // parts still held by the failed record are given back first.
            D2con_contour_rec back;
            // The table is const and READ_FROM_SYMBOL takes a pointer to a changeable cell, so
            // each case works on a copy.
            Kex_symbol_rec cell = c.cell;
            EXPECT_FALSE(back.READ_FROM_SYMBOL(&cell, &dbm_no_reason));
        }
        EXPECT_EQ(printed.text.find("Contour not created") != std::string::npos, c.reports_84) << printed.text;
        EXPECT_EQ(parts_in_use(), parts);
        EXPECT_EQ(elements_in_use(), elements);
    }
}

TEST(D2con_contour_record, ADeepCopySharesTheObjectsButNotTheElements)
{
    Triangle t;
    auto original = std::make_unique<D2con_contour_rec>();
    original->append_part(part_of({{&t.a, 1}, {&t.b, 3}}));
    original->append_part(part_of({{&t.c, 2}}));
    original->world = &t.world;
    // Copying a record onto itself must leave it as it was. A copy that released its own parts
    // before reading the source would find nothing left to copy here.
    original->COPY(original.get(), 0);
    EXPECT_EQ(chains(original->first_part, t.names()), "0:1 1:3 open|2:2 open|");
    D2con_contour_rec copy;
    copy.COPY(original.get(), 0);
    EXPECT_EQ(chains(copy.first_part, t.names()), "0:1 1:3 open|2:2 open|");
    EXPECT_NE(copy.first_part, original->first_part);
    EXPECT_NE(copy.first_part->first_element, original->first_part->first_element);
    EXPECT_EQ(copy.world, &t.world);
    // The original goes away while the copy is still in use. If the two shared elements, the next
    // line would walk released records; the line objects belong to the Triangle and stay alive.
    original.reset();
    EXPECT_EQ(chains(copy.first_part, t.names()), "0:1 1:3 open|2:2 open|");
}

TEST(D2con_contour_record, SortedPartsChainTheElementsOnceAndTurnThoseThatRunAgainst)
{
    Triangle t;
    Rec_line far1{GDGVector(10, 0, 0), GDGVector(11, 0, 0)};
    Rec_line far2{GDGVector(12, 0, 0), GDGVector(11, 0, 0)};
    // c is listed twice and b runs against the chain.
    D2con_contour_rec contour;
    // This side runs from (3,4) to (3,0), so the chain coming from a at (3,0) meets its end and
    // not its start.
    Rec_line b_reversed{GDGVector(3, 4, 0), GDGVector(3, 0, 0)};
    contour.append_part(part_of({{&t.a, 0}, {&t.c, 0}, {&b_reversed, 0}, {&t.c, 0}}));
    contour.append_part(part_of({{&far1, 0}, {&far2, 0}}));
    // The returned parts are new ones that belong to the caller, which is why they are released
    // below while the contour keeps its own.
    const std::vector<contourpart_rec*> parts = d2con_sorted_parts(contour);
    ASSERT_EQ(parts.size(), 2u);
    const std::vector<Zor_object*> names = {&t.a, &b_reversed, &t.c, &far1, &far2};
    // The sorted parts come as separate entries of a vector, and chains follows nxt, so they are
    // linked here for printing.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        parts[i]->nxt = parts[i + 1];
    // From a, flag 1, the chain reaches (3,0), takes the turned side with flag 4 to (3,4), then c
    // with flag 3 back to (0,0), so it is closed. The second c is dropped. far2 runs from 12 to 11
    // and is turned to continue from far1's end at 11.
    EXPECT_EQ(chains(parts[0], names), "0:1 1:4 2:3 closed|3:1 4:4 open|");
    EXPECT_EQ(parts[0]->box.max.y, 4.0);
    EXPECT_EQ(parts[1]->box.min.x, 10.0);
    for (contourpart_rec* p : parts)
        contourpart_rec::release(p);
    // Sorting leaves its source untouched: the flags are still 0 and c is still listed twice.
    EXPECT_EQ(chains(contour.first_part, names), "0:0 2:0 1:0 2:0 open|3:0 4:0 open|");
}

TEST(D2con_contour_record, AnOpenChainIsReportedOnlyWhenSortedContoursMustClose)
{
    Rec_line a{GDGVector(0, 0, 0), GDGVector(1, 0, 0)};
    Rec_line b{GDGVector(1, 0, 0), GDGVector(1, 1, 0)};
    D2con_contour_rec contour;
    contour.append_part(part_of({{&a, 0}, {&b, 0}}));
    for (bool must_close : {false, true}) {
        SCOPED_TRACE(must_close);
        // A local class cannot read the loop variable of the function around it, so the setting
        // goes through a member that is filled after the object is made.
        struct Close : D2con_values_core_interface {
            bool must_close = false;
            bool check_open_contour() override { return must_close; }
        } core;
        core.must_close = must_close;
        // The scoped installation is declared after core and so is destroyed before it in each
        // round; the installed pointer does not outlive the object it points to.
        const Zor_scoped_interface<D2con_values_core_interface> installed(&core, "test");
        kex_clear_error_queue();
        std::vector<contourpart_rec*> parts = d2con_sorted_parts(contour);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(chains(parts[0], {&a, &b}), "0:1 1:3 open|");
        // The open chain comes back as a part in both rounds. The check adds one entry to the
        // error queue and does not withhold the result, so the parts must be released either way.
        EXPECT_EQ(kex_error_queue_length(), must_close ? 1 : 0);
        if (must_close) {
            EXPECT_NE(std::string(kex_error_queue_text(0)).find("Contour/Plane open"), std::string::npos);
        }
        contourpart_rec::release(parts[0]);
    }
    kex_clear_error_queue();
}

TEST(D2con_contour_record, PartsAreCutWhereAChainStarts)
{
    Rec_line l[4] = {{GDGVector(0, 0, 0), GDGVector(1, 0, 0)}, {GDGVector(1, 0, 0), GDGVector(2, 0, 0)},
                     {GDGVector(5, 0, 0), GDGVector(6, 0, 0)}, {GDGVector(7, 0, 0), GDGVector(6, 0, 0)}};
    contour_rec c;
    // The third element has flag 1 and starts a chain, so the cut falls between the second and the
    // third. The fourth line runs from 7 to 6 and is reversed, which puts the end of the second
    // part at its start point, x = 7.
    c.append_part(part_of({{&l[0], 1}, {&l[1], 3}, {&l[2], 1}, {&l[3], 4}}));
    contourpart_rec::split_at_first_elements(c.first_part);
    EXPECT_EQ(chains(c.first_part, {&l[0], &l[1], &l[2], &l[3]}), "0:1 1:3 open|2:1 3:4 open|");
    ASSERT_EQ(c.count_parts(), 2);
    // The new part must be linked both ways, and chains checks prv only among elements.
    EXPECT_EQ(c.first_part->nxt->prv, c.first_part);
    EXPECT_EQ(c.first_part->nxt->endpoint().x, 7.0);
    c.release_parts();
}

TEST(D2con_contour_record, ADuplicateAndALoopInAChainAreRemoved)
{
    Rec_line a{GDGVector(0, 0, 0), GDGVector(1, 0, 0)};
    Rec_line b{GDGVector(1, 0, 0), GDGVector(2, 0, 0)};
    // Duplicates are recognised by their object and not by the flag: the second a has flag 4 where
    // the first has 1. The first occurrence stays, which leaves a with 1 and b with 3.
    contourpart_rec* part = part_of({{&a, 1}, {&b, 3}, {&a, 4}, {&b, 3}});
    Rec_capture printed;
    contourelement_rec::remove_duplicates(part->first_element);
    EXPECT_EQ(printed.text, "");
    EXPECT_EQ(chains(part, {&a, &b}), "0:1 1:3 open|");
    // The last element points back at the first.
    part->first_element->nxt->nxt = part->first_element;
    // The call must notice the ring, print the message and cut the chain open again. The two
    // elements remain, and the part can then be released like one with a proper end.
    contourelement_rec::remove_duplicates(part->first_element);
    EXPECT_EQ(printed.text, "*** problem with nxt/prv pointers of contourelement_rec ... looping ??\n");
    EXPECT_EQ(part->count_elements(), 2);
    contourpart_rec::release(part);
}

TEST(D2con_contour_record, ElementCodesAndEndsFollowTheObjectAndTheDirection)
{
    Rec_line limited{GDGVector(0, 0, 0), GDGVector(2, 0, 0)};
    Rec_line endless{GDGVector(0, 0, 0), GDGVector(0, 2, 0)};
    // Only the limit differs from the other line, and it changes the code from 5 to 4.
    endless.geo.constr_type = line_rec::not_limited;
    Rec_spline spline;
    contourelement_rec e;
    const struct {
        Zor_object* object;
        int32_t code;
        const char* printed;
    } codes[] = {{&limited, 5, ""}, {&endless, 4, ""}, {&spline, 0, "elem_type: spline\n"}, {nullptr, 0, "elem_type: unknown\n"}};
    // An object without a code gives 0 and prints its type, and a null object is reported as
    // unknown. For known objects nothing may be printed.
    for (const auto& c : codes) {
        Rec_capture printed;
        e.el = c.object;
        EXPECT_EQ(e.elem_type(), c.code);
        EXPECT_EQ(printed.text, c.printed);
    }
    e.el = &limited;
    for (int32_t sorted : {0, 1, 2, 3, 4}) {
        e.sorted = sorted;
        // Flags 1 and 3 run forward and the rest run reversed, including 0. An element whose
        // direction has not been set therefore begins at its object's end, here x = 2.
        const bool forward = sorted == 1 || sorted == 3;
        EXPECT_EQ(e.beginpoint().x, forward ? 0.0 : 2.0) << sorted;
        EXPECT_EQ(e.endpoint().x, forward ? 2.0 : 0.0) << sorted;
    }
    EXPECT_EQ(e.midpoint().x, 1.0);
    const GDGVector foot = e.project_point(GDGVector(1.5, 1, 0));
    EXPECT_DOUBLE_EQ(foot.x, 1.5);
    EXPECT_DOUBLE_EQ(foot.y, 0.0);
    // A spline has no projection here, so the result is a default vector. A caller cannot tell it
    // from a real foot point at the origin.
    e.el = &spline;
    EXPECT_EQ(e.project_point(GDGVector(1.5, 1, 0)), GDGVector());
    // The middle of the second element of a part, and none past its end.
    contourpart_rec* part = part_of({{&endless, 1}, {&limited, 3}});
    // The index counts from 0: element 1 is the line from (0,0) to (2,0) with its middle at x = 1,
    // and element 0 is the one to (0,2) with its middle at y = 1. An index past the end gives a
    // default vector.
    EXPECT_EQ(part->element_midpoint(1).x, 1.0);
    EXPECT_EQ(part->element_midpoint(0).y, 1.0);
    EXPECT_EQ(part->element_midpoint(2), GDGVector());
    contourpart_rec::release(part);
}

TEST(D2con_contour_record, TheDumpShowsPartsElementsAndDirections)
{
    Rec_line a{GDGVector(0, 0, 0), GDGVector(3, 4, 0)};
    contour_rec c;
    c.append_part(part_of({{&a, 2}}));
    // part_of sets no boxes, so without this call the dump would not show the line's extent.
    c.update_box(true);
    Rec_capture printed;
    c.print("k");
    // The line is printed in its own direction, from (0,0) to (3,4), although flag 2 makes the
    // element run the other way. The direction appears only in the "sorted" entry.
    EXPECT_EQ(printed.text,
              "contour_rec  k=\n"
              "===========  has 1 contourparts\n"
              "             has box ( 0.000000, 0.000000, 0.000000 ) ( 3.000000, 4.000000, 0.000000 )\n"
              "contourpart_rec  k=\n"
              "                 has box ( 0.000000, 0.000000, 0.000000 ) ( 3.000000, 4.000000, 0.000000 )\n"
              "                 is_closed: false\n"
              "                 has 1 contourelements\n"
              "contourelement_rec  k=\n"
              "                    is of type line\n"
              "GDGLine   = \n"
              "GDGVector          start = ( 0.000000, 0.000000, 0.000000 )\n"
              "GDGVector          s_vec = ( 3.000000, 4.000000, 0.000000 )\n"
              "GDGVector          endv  = ( 3.000000, 4.000000, 0.000000 )\n"
              "                    sorted = first_reverse\n");
    c.release_parts();
}

TEST(D2con_contour_record, AMirrorTurnsTheDirectionOfArcsButNotOfFullCirclesOrLines)
{
    GDGMatrix mirror = GDGMatrix::identity();
    // Negating x turns left into right, while the shift below fills the translation column and
    // keeps the orientation.
    mirror.m[0][0] = -1.0;
    GDGMatrix shift = GDGMatrix::identity();
    shift.m[0][3] = 5.0;
    const struct {
        const char* why;
        double sweep;
        const GDGMatrix* m;
        int32_t before;
        int32_t after;
    } cases[] = {
        {"mirrored arc", 1.5, &mirror, contourelement_rec::further_forward, contourelement_rec::further_reverse},
        {"mirrored first arc", 1.5, &mirror, contourelement_rec::first_reverse, contourelement_rec::first_normal},
        {"mirrored full circle", 6.283185307179586, &mirror, contourelement_rec::further_forward,
         contourelement_rec::further_forward},
        {"shifted arc", 1.5, &shift, contourelement_rec::further_forward, contourelement_rec::further_forward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a new circle because transform changes the object itself, not just the
        // element.
        Rec_circle circle(GDGVector(1, 0, 0), 2.0, 0.0, c.sweep);
        contourelement_rec e;
        e.el = &circle;
        e.sorted = c.before;
        e.transform(*c.m);
        // The change stays within the pair: a further element stays a further one and a first
        // element stays first, so mirroring does not alter where chains start.
        EXPECT_EQ(e.sorted, c.after);
    }
    Rec_line line{GDGVector(1, 0, 0), GDGVector(3, 0, 0)};
    contourelement_rec e;
    e.el = &line;
    e.sorted = contourelement_rec::further_forward;
    e.transform(mirror);
    // A line's two ends are mirrored with their order kept, so its flag still holds. The end moves
    // from x = 3 to x = -3.
    EXPECT_EQ(e.sorted, contourelement_rec::further_forward);
    EXPECT_DOUBLE_EQ(e.orig_endpoint().x, -3.0);
}

TEST(D2con_contour_record, ASharedObjectIsTransformedOnceForAGroup)
{
    GDGMatrix shift = GDGMatrix::identity();
    shift.m[0][3] = 5.0;
    Rec_line line{GDGVector(0, 0, 0), GDGVector(1, 0, 0)};
    contourelement_rec e;
    e.el = &line;
    e.sorted = contourelement_rec::first_normal;
    // With a null group the call does nothing and the start stays at 0.
    e.transform_once(shift, nullptr);
    EXPECT_EQ(line.geo.start.x, 0.0);
    // An empty group collects nothing: every element is transformed.
    std::vector<Zor_object*> empty;
    // Each of the two calls shifts by 5, so the start goes from 0 to 10, and the group stays
    // empty.
    e.transform_once(shift, &empty);
    e.transform_once(shift, &empty);
    EXPECT_EQ(line.geo.start.x, 10.0);
    EXPECT_TRUE(empty.empty());
    Rec_line other{GDGVector(0, 0, 0), GDGVector(1, 0, 0)};
    // The group needs at least one entry before it remembers objects. The first call below finds
    // the line missing, shifts it from 10 to 15 and adds it; the second finds it and leaves it
    // alone. The group then holds two objects.
    std::vector<Zor_object*> group = {&other};
    e.transform_once(shift, &group);
    e.transform_once(shift, &group);
    EXPECT_EQ(line.geo.start.x, 15.0);
    EXPECT_EQ(group.size(), 2u);
}

TEST(D2con_contour_record, ElementsBecomeLibraryObjectsInContourDirection)
{
    Rec_circle arc(GDGVector(0, 0, 0), 1.0, 0.0, 1.5707963267948966);
    Rec_circle full(GDGVector(0, 0, 0), 1.0, 0.0, 6.283185307179586);
    const struct {
        Zor_object* object;
        int32_t sorted;
        double start_x;
    } cases[] = {{&arc, 3, 1.0}, {&arc, 4, 0.0}, {&full, 2, 1.0}};
    // The quarter arc runs from (1,0) to (0,1), so it starts at x = 1 forward and at x = 0
    // reversed. A full circle begins and ends at the same point, so its start stays at x = 1 when
    // reversed.
    for (const auto& c : cases) {
        contourelement_rec e;
        e.el = c.object;
        e.sorted = c.sorted;
        GDGObject o = e.make_GDGObject();
        GDGCurve curve;
        GDGCurveAppendObject(&curve, &o);
        // The library object and the curve are each destructed by hand. The start point is read
        // from the curve after the object is gone, so it must not depend on it.
        GDGObjectDestruct(&o);
        ASSERT_EQ(curve.count, 1u);
        EXPECT_NEAR(curve.object_start_point(0).x, c.start_x, 1e-12) << c.sorted;
        GDGCurveDestruct(&curve);
    }
    // A quarter circle and its chord close a part.
    Rec_line chord{GDGVector(0, 1, 0), GDGVector(1, 0, 0)};
    contour_rec c;
    auto* part = new contourpart_rec;
    part->init(nullptr, nullptr);
    c.append_part(part);
    auto* first = new contourelement_rec;
    first->link(part, nullptr, &arc, &arc);
    first->sorted = contourelement_rec::first_normal;
    auto* second = new contourelement_rec;
    second->link(part, first, &chord, &chord);
    second->sorted = contourelement_rec::further_forward;
    // This must come after both elements are linked and have their flags, because the ends depend
    // on them. The arc goes from (1,0) to (0,1) and the chord from there back to (1,0), which
    // closes the part.
    part->update_closed();
    EXPECT_EQ(part->is_closed, 1);
    EXPECT_EQ(first->elem_type(), 3);
    c.update_box(true);
    EXPECT_NEAR(c.box.max.x, 1.0, 1e-12);
    EXPECT_NEAR(c.box.max.y, 1.0, 1e-12);
    c.release_parts();
}

TEST(D2con_contour_record, AFigureEightCrossesItselfAndATriangleDoesNot)
{
    Triangle t;
    D2con_contour_rec triangle;
    triangle.append_part(part_of({{&t.a, 1}, {&t.b, 3}, {&t.c, 3}}));
    const GDGVector p[] = {GDGVector(0, 0, 0), GDGVector(2, 2, 0), GDGVector(2, 0, 0), GDGVector(0, 2, 0)};
    // The first and third sides are the diagonals from (0,0) to (2,2) and from (2,0) to (0,2),
    // which cross at (1,1). The triangle's sides meet only at their corners, and that does not
    // count as crossing.
    Rec_line s0{p[0], p[1]}, s1{p[1], p[2]}, s2{p[2], p[3]}, s3{p[3], p[0]};
    D2con_contour_rec eight;
    eight.append_part(part_of({{&s0, 1}, {&s1, 3}, {&s2, 3}, {&s3, 3}}));
    Kex_symbol_rec result;
    ASSERT_TRUE(rec_get_attribute(&triangle, "D2con_contour_rec", "selfintersect", &result));
    EXPECT_EQ(rec_text(&result), "false");
    ASSERT_TRUE(rec_get_attribute(&eight, "D2con_contour_rec", "selfintersect", &result));
    EXPECT_EQ(rec_text(&result), "true");
    EXPECT_TRUE(eight.first_part->is_selfintersecting());
}

// The values that "parts_sorted" gives own their parts and give them back.
TEST(D2con_contour_record, SortedPartsAsScriptValuesGiveTheirPartsBack)
{
    Triangle t;
    Rec_line far{GDGVector(10, 0, 0), GDGVector(11, 0, 0)};
    D2con_contour_rec contour;
    // The far line stands between the triangle's sides, so sorting has to gather c, a and b across
    // it. This gives two parts with four elements in total.
    contour.append_part(part_of({{&t.c, 0}, {&far, 0}, {&t.a, 0}, {&t.b, 0}}));
    // The counts are taken after the contour is built, so the differences below are only what the
    // attribute made.
    const long parts = parts_in_use();
    const long elements = elements_in_use();
    {
        // The values must be destroyed before the last checks, since destroying them is what gives
        // the parts back.
        Kex_symbol_rec result;
        ASSERT_TRUE(rec_get_attribute(&contour, "D2con_contour_rec", "parts_sorted", &result));
        EXPECT_EQ(rec_text(&result), "{object, object}");
        EXPECT_EQ(parts_in_use() - parts, 2);
        EXPECT_EQ(elements_in_use() - elements, 4);
        Kex_symbol_rec list;
        ASSERT_TRUE(rec_get_attribute(&contour, "D2con_contour_rec", "list", &list));
        EXPECT_EQ(rec_text(&list), "{object, object, object, object}");
    }
    EXPECT_EQ(parts_in_use(), parts);
    EXPECT_EQ(elements_in_use(), elements);
}

namespace {
// An attribute of the element type read on an element cell.
std::string element_attribute(Kex_symbol_rec* element, const char* name)
{
    // A declaration without a return function is passed over. An unknown name gives a text of its
    // own, so the comparison shows it instead of the helper failing on a null pointer.
    for (Kex_attrib_decl* a = d2con_cont_elem_type()->attribs; a != nullptr; a = a->nxt)
        if (std::string(a->name) == name && a->attribreturn != nullptr) {
            Kex_symbol_rec result;
            a->attribreturn(element, name, &result);
            return rec_text(&result);
        }
    return "no attribute";
}
}  // namespace

TEST(D2con_contour_record, ElementsTellTheirKindDirectionAndSourceAndRef2IsAnError)
{
    Rec_line line{GDGVector(0, 0, 0), GDGVector(1, 0, 0)};
    Rec_spline spline;
    Rec_circle circle(GDGVector(0, 0, 0), 1.0, 0.0, 1.0);
    D2con_contour_rec contour;
    contour.append_part(part_of({{&line, 1}, {&circle, 4}, {&spline, 3}}));
    contour.first_part->first_element->original = nullptr;
    Kex_symbol_rec list;
    ASSERT_TRUE(rec_get_attribute(&contour, "D2con_contour_rec", "list", &list));
    std::vector<std::string> seen;
    element_pointer at = nullptr;
    for (kex_group_get_first(&list, &at); at != nullptr; kex_group_next(&at))
        seen.push_back(element_attribute(at, "etype") + " " + element_attribute(at, "order") + " " +
                       element_attribute(at, "ref1"));
    EXPECT_EQ(seen, (std::vector<std::string>{"1 true null", "2 false object", "0 true object"}));
    kex_clear_error_queue();
    kex_group_get_first(&list, &at);
    // Reading ref2 still gives a value, "-", next to the one error, so a caller has to look at the
    // queue to notice the failure.
    EXPECT_EQ(element_attribute(at, "ref2"), "-");
    ASSERT_EQ(kex_error_queue_length(), 1);
    EXPECT_NE(std::string(kex_error_queue_text(0)).find("Attribute 'ref2' of cont_elem not yet implemented"),
              std::string::npos);
    kex_clear_error_queue();
}

TEST(D2con_contour_record, ElementsAndPartsAreFoundByTypeObjectOrSource)
{
    // The searches take the object's own type number, which is a different numbering from both
    // elem_type and etype.
    constexpr int32_t line_type = 4, circle_type = 10;
    Rec_line l1{GDGVector(0, 0, 0), GDGVector(1, 0, 0)}, l2{GDGVector(1, 0, 0), GDGVector(2, 0, 0)};
    Rec_line l3{GDGVector(5, 0, 0), GDGVector(6, 0, 0)}, source{GDGVector(9, 9, 0), GDGVector(9, 8, 0)};
    Rec_circle c1(GDGVector(3, 0, 0), 1.0, 3.141592653589793, -3.141592653589793);
    // A line that the contour does not hold.
    Rec_line stray{GDGVector(20, 0, 0), GDGVector(21, 0, 0)};
    contour_rec c;
    c.append_part(part_of({{&l1, 1}, {&c1, 3}, {&l2, 3}}));
    c.append_part(part_of({{&l3, 1}}));
    c.first_part->nxt->first_element->original = &source;
    EXPECT_EQ(c.count_elements_of_type(line_type), 3);
    EXPECT_EQ(c.count_elements_of_type(circle_type), 1);
    Zor_object *el = nullptr, *original = nullptr;
    // Positions count from 1, only among elements of the asked type, and run on across parts. The
    // lines are l1, l2 and l3, so the third is in the second part although the circle stands
    // between the first two.
    ASSERT_TRUE(c.find_element_of_type(line_type, 3, &el, &original));
    EXPECT_EQ(el, &l3);
    EXPECT_EQ(original, &source);
    EXPECT_FALSE(c.find_element_of_type(circle_type, 2, &el, &original));
    // A failed search clears the result, so the l3 found before must not remain in it.
    EXPECT_EQ(el, nullptr);
    const struct {
        const char* why;
        Zor_object* el;
        Zor_object* original;
        int32_t type;
        bool found;
        int32_t index;
        // A part of 0 means that no part is expected to be found; real part numbers start at 1.
        int32_t part;
    } picks[] = {
        {"by its object", &l2, nullptr, line_type, true, 2, 1},
        {"the circle among circles", &c1, nullptr, circle_type, true, 1, 1},
        {"the circle among lines", &c1, nullptr, line_type, false, 0, 1},
        {"an unknown object by its source", &stray, &source, line_type, true, 3, 2},
        {"by a source of another type", nullptr, &source, circle_type, false, 0, 2},
        {"nothing known", &stray, &stray, line_type, false, 0, 0},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.why);
        int32_t index = 0, part = 0;
        // The object is tried together with its source: stray is not in the contour, but source
        // leads to l3, the third line. The type must match too, so the circle is not found among
        // lines.
        EXPECT_EQ(c.index_of_element(p.el, p.original, p.type, &index), p.found);
        if (p.found) {
            EXPECT_EQ(index, p.index);
        }
        // The search for a part takes no type, so it finds part 1 for the circle in the very case
        // where the search by line type fails.
        EXPECT_EQ(c.index_of_part(p.el, p.original, &part), p.part != 0);
        if (p.part != 0) {
            EXPECT_EQ(part, p.part);
        }
    }
    c.release_parts();
}

// Both records answer the box and value events from their own box.
TEST(D2con_contour_record, TheBoxEventGivesTheRecordsBoxAndTheValueEventIsAnswered)
{
    D2con_contour_rec contour;
    contour.box.min = GDGVector(1, 2, 0);
    contour.box.max = GDGVector(3, 5, 0);
    // The empty braces clear the other fields of each event, so only the name decides how it is
    // answered.
    zor_node_rec box{}, val{}, other{};
    box.name = "box";
    val.name = "val";
    other.name = "length";
    boxing_rec got;
    EXPECT_TRUE(contour.handle_node_event(&box, &got));
    EXPECT_EQ(got.max.y, 5.0);
    EXPECT_EQ(got.min.x, 1.0);
    // The box event accepts a null result and still counts as handled. False is kept for a name
    // that the record does not know, such as "length".
    EXPECT_TRUE(contour.handle_node_event(&box, nullptr));
    EXPECT_TRUE(contour.handle_node_event(&val, nullptr));
    EXPECT_FALSE(contour.handle_node_event(&other, nullptr));
}
