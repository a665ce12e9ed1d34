// The debug dumps of the tracing records: nesting by four blanks, records
// named by address, lists walked with their cursor kept.

#include "obj_fixture.h"
#include "trace_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {
// Sets up small tracing records by hand, has the dump functions print them and compares the
// captured text with the expected lines, blanks included. Since the dumps name records by address,
// the expected text is put together at run time from the addresses of the very records that were
// dumped.
std::string hex(const void* p)
{
    char text[16];
    // Keeps the low 32 bits, without a prefix or leading zeros, to match the addresses in the
    // dumps; null gives "0".
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p)));
    return text;
}
}  // namespace

TEST(D2conTraceDump, AnElementWithItsCutPoints)
{
    trace_candidates c{trace_line(0, 0, 4, 0), trace_line(1, -1, 1, 1)};
    // Only the first line is filled, which yields one element that is fully cut and one that is
    // not, so both wordings appear in a single dump.
    c[0]->fillCutPoints(c.list);
    MakeContCutPoint* cut = trace_cuts(c[0])[0];
    // Sets one of the three node flags, so that a dump which mixed them up would show.
    cut->aNode->setOfInterest();
    c.list->reset();
    c.list->next();
    // The cursor is first moved off its reset place; a dump that merely reset the list when done
    // would otherwise go unnoticed.
    DoubleListData* cursor = c.list->saveCursor();
    const std::string printed = obj_printed([&] { d2con_trace_dump_object_list(c.list, "> ", "all"); });
    EXPECT_EQ(c.list->saveCursor(), cursor);
    const std::string first = "> MakeContObjectList " + hex(c.list) + " all\n" + ">     listSize = 2\n" +
                              ">     MakeContObject " + hex(c[0]) + " anObject\n" +
                              ">         Element is line \n" +
                              ">         pt1 : ( 0.000000, 0.000000, 0.000000 )\n" +
                              ">         pt2 : ( 4.000000, 0.000000, 0.000000 )\n" +
                              ">         isFullyCut: true\n" +
                              ">         MakeContCutPoint " + hex(cut) + " aCutList\n" +
                              ">             aNode 1.000000 0.000000 0.000000\n" +
                              ">                   nodeVisited    false\n" +
                              ">                   nodeOfInterest true\n" +
                              ">                   nodeInFinalResult false\n" +
                              ">             descriptor " + hex(c[1]) + "\n";
    // Compares the start of the text only, up to the end of the first element; of the second
    // element just the isFullyCut line is looked for.
    EXPECT_EQ(printed.substr(0, first.size()), first);
    EXPECT_NE(printed.find(">         isFullyCut: false\n"), std::string::npos);
}

TEST(D2conTraceDump, ResultsNullRecordsAndTheUndoStack)
{
    auto* list = new MakeContResultList;
    // The result has no cut point and no neighbours, so the dump must print 0 for the missing
    // records instead of following them.
    MakeContResult* r = list->addResult(nullptr);
    r->setDirectionForCircle(true);
    EXPECT_EQ(obj_printed([&] { d2con_trace_dump_result_list(list, "", "path"); }),
              "MakeContResultList " + hex(list) + " path\n" + "    parent 0\n" + "    listSize = 1\n" +
                  "    MakeContResult " + hex(r) + " aResult\n" + "        nearestResultOnPa1 0\n" +
                  "        nearestResultOnPa3 0\n" + "        myList " + hex(list) + "\n" + "        aBranch 0\n" +
                  "        directionForCircle: true\n");
    MakeContResultList::destroy(list);
    EXPECT_EQ(obj_printed([] { d2con_trace_dump_semantics(nullptr, "  ", "none"); }), "  MakeContSemantics 0 none\n");

    DoubleLinkedList stack;
    UndoTracingInfoRec marker, click;
    // A record with open set prints as the word OPEN and without coordinates.
    marker.open = 1;
    click.kind = 1;
    // Only x and y reach the text; the z value is left out of the expected line.
    click.point = GDGVector(2.5, -1, 0);
    stack.append(&marker);
    stack.append(&click);
    EXPECT_EQ(obj_printed([&] { d2con_trace_dump_undo_stack(&stack, "-", "undo"); }),
              "-UndoTracingStack " + hex(&stack) + " undo\n" + "-UndoTracingStack->listSize = 2\n" +
                  "-UndoTracingInfoRec: OPEN\n" + "-UndoTracingInfoRec: 2.500000 -1.000000\n");
}

TEST(D2conTraceDump, TheStateOfAContourNamesItsStatus)
{
    MakeContSemantics s;
    s.actionStatus = MakeContSemantics::reachedTarget;
    std::string printed = obj_printed([&] { d2con_trace_dump_semantics(&s, "", "s"); });
    EXPECT_EQ(printed, "MakeContSemantics " + hex(&s) + " s\n" + "    actionStatus: reachedTarget\n" +
                           "    parentList 0\n" + "    startClick 0.000000 0.000000 0.000000\n" +
                           "    endClick 0.000000 0.000000 0.000000\n");
    s.actionStatus = 9;
    printed = obj_printed([&] { d2con_trace_dump_semantics(&s, "", "s"); });
    EXPECT_NE(printed.find("    actionStatus: ???\n"), std::string::npos);
}
