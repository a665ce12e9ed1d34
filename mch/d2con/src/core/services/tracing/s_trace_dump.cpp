// The debug dumps of the records of contour tracing.

#include "d2con_core/s_trace_records.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"

#include "dbm/zor_keyed_record.h"
#include "runtime/mes_print.h"

#include <cstdint>
#include <string>

namespace {

// The dumps name records by the low word of their address.
unsigned address(const void* p) { return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p)); }

// Returned by value: callers keep it in a local so that its c_str() stays valid through the nested
// dumps.
std::string nested(const char* prefix) { return std::string(prefix) + "    "; }

const char* truth(bool b) { return b ? "true" : "false"; }

// Shared by the element dumps, so that all points have the same form, z included.
void point(const char* prefix, const char* label, const GDGVector& p)
{
    mes_printf("%s%s : ( %lf, %lf, %lf )\n", prefix, label, p.x, p.y, p.z);
}

// Walks a list with its cursor kept.
template <class F>
void each(DoubleLinkedList* list, F f)
{
    // The walk uses the list's own cursor, which a caller may be in the middle of using. This is
    // also why dumps that walk a list take it as non-const.
    DoubleListData* cursor = list->saveCursor();
    list->reset();
    while (list->current != nullptr)
        f(list->next());
    list->restoreCursor(cursor);
}

const char* status_name(int32_t status)
{
    // Indexed by the status number, so the order of the names matters: 3 gives "reachedTarget". A
    // new status needs its name here and a higher bound below.
    static constexpr const char* names[] = {"justInitialised", "actionCompleted", "actionInterrupted",
                                            "reachedTarget",   "completedStart",  "returnToStart"};
    return status >= 0 && status < 6 ? names[status] : "???";
}

}  // namespace

// The kind is found by trying the record types in turn. A spline gets its heading without points,
// and an object of any other kind prints nothing.
void d2con_trace_dump_element(Zor_object* object, const char* prefix, const char* name)
{
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(object)) {
        mes_printf("%sElement is line %s\n", prefix, name);
        point(prefix, "pt1", l->start_point());
        point(prefix, "pt2", l->end_point());
        return;
    }
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(object);
    // Looked up only when the object is no circle, so at most one of c and e is set and c alone
    // can choose between them below.
    const D2con_ellips_rec* e = c == nullptr ? zor_record_of<D2con_ellips>(object) : nullptr;
    if (c != nullptr || e != nullptr) {
        // Both formats take the same two arguments, prefix and name, and must go on doing so.
        mes_printf(c != nullptr ? "%sElement is circle %s\n" : "%sElement is ellipse %s\n", prefix, name);
        point(prefix, "pa1", c != nullptr ? c->start_point() : e->start_point());
        point(prefix, "pa2", c != nullptr ? c->pm() : e->pm());
        point(prefix, "pa3", c != nullptr ? c->end_point() : e->end_point());
        point(prefix, "cen", c != nullptr ? c->center : e->center);
        return;
    }
    if (object != nullptr && object->get_main_type() == &n_d2con_spline)
        mes_printf("%sElement is spline %s\n", prefix, name);
}

// The heading is printed even for a null cut point, with address 0, so that a missing record shows
// up in the dump. The other record dumps do the same.
void d2con_trace_dump_cut_point(const MakeContCutPoint* cut, const char* prefix, const char* name)
{
    mes_printf("%sMakeContCutPoint %x %s\n", prefix, address(cut), name);
    if (cut == nullptr)
        return;
    const std::string in = nested(prefix);
    if (const MakeContNodeDetails* n = cut->aNode) {
        mes_printf("%saNode %lf %lf %lf\n", in.c_str(), n->aNode.x, n->aNode.y, n->aNode.z);
        mes_printf("%s      nodeVisited    %s\n", in.c_str(), truth(n->isVisited()));
        mes_printf("%s      nodeOfInterest %s\n", in.c_str(), truth(n->isOfInterest()));
        mes_printf("%s      nodeInFinalResult %s\n", in.c_str(), truth(n->isInFinalResult()));
    }
    // Only the address: the dump of an element lists its cut points, so dumping the crossing
    // element in full from here would lead back and forth without end.
    mes_printf("%sdescriptor %x\n", in.c_str(), address(cut->descriptor));
}

// Goes one level deeper than the cut point dump: the geometry first, then each cut point with its
// node. To follow a crossing, look for the descriptor's address among the headings of the other
// elements.
void d2con_trace_dump_object(const MakeContObject* element, const char* prefix, const char* name)
{
    mes_printf("%sMakeContObject %x %s\n", prefix, address(element), name);
    if (element == nullptr)
        return;
    const std::string in = nested(prefix);
    d2con_trace_dump_element(element->object, in.c_str(), "");
    mes_printf("%sisFullyCut: %s\n", in.c_str(), truth(element->isFullyCut()));
    // An element without a list of cut points is accepted here, while the tracing operations
    // themselves use the list unchecked.
    if (element->aCutList != nullptr)
        each(element->aCutList, [&](void* cut) {
            d2con_trace_dump_cut_point(static_cast<MakeContCutPoint*>(cut), in.c_str(), "aCutList");
        });
}

// Prints the count before the walk, so the number of elements that follow can be checked against
// it.
void d2con_trace_dump_object_list(MakeContObjectList* list, const char* prefix, const char* name)
{
    mes_printf("%sMakeContObjectList %x %s\n", prefix, address(list), name);
    if (list == nullptr)
        return;
    const std::string in = nested(prefix);
    mes_printf("%slistSize = %d\n", in.c_str(), list->d2con_list_count());
    each(list, [&](void* e) { d2con_trace_dump_object(static_cast<MakeContObject*>(e), in.c_str(), "anObject"); });
}

void d2con_trace_dump_result(const MakeContResult* result, const char* prefix, const char* name)
{
    mes_printf("%sMakeContResult %x %s\n", prefix, address(result), name);
    if (result == nullptr)
        return;
    const std::string in = nested(prefix);
    // Neighbouring results and the owning lists are given by address only. A result list dumps its
    // results in full, so following these links from a result could run in circles.
    mes_printf("%snearestResultOnPa1 %x\n", in.c_str(), address(result->nearestResultOnPa1));
    mes_printf("%snearestResultOnPa3 %x\n", in.c_str(), address(result->nearestResultOnPa3));
    mes_printf("%smyList %x\n", in.c_str(), address(result->myList));
    mes_printf("%saBranch %x\n", in.c_str(), address(result->aBranch));
    // Without a cut point the line is left out altogether, unlike the addresses above, which print
    // as 0.
    if (result->aCutPoint != nullptr)
        d2con_trace_dump_cut_point(result->aCutPoint, in.c_str(), "aCutPoint");
    mes_printf("%sdirectionForCircle: %s\n", in.c_str(), truth(result->directionForCircle()));
}

// Works like the dump of an element list, with the address of the parent added so that nested
// lists can be matched to one another.
void d2con_trace_dump_result_list(MakeContResultList* list, const char* prefix, const char* name)
{
    mes_printf("%sMakeContResultList %x %s\n", prefix, address(list), name);
    if (list == nullptr)
        return;
    const std::string in = nested(prefix);
    mes_printf("%sparent %x\n", in.c_str(), address(list->parent));
    mes_printf("%slistSize = %d\n", in.c_str(), list->d2con_list_count());
    each(list, [&](void* r) { d2con_trace_dump_result(static_cast<MakeContResult*>(r), in.c_str(), "aResult"); });
}

// Gives the count alone and does not walk the list, so it can take it as const.
void d2con_trace_dump_branch_list(const MakeContBranchList* list, const char* prefix, const char* name)
{
    mes_printf("%sMakeContBranchList %x %s\n", prefix, address(list), name);
    if (list != nullptr)
        mes_printf("%slistSize = %d\n", nested(prefix).c_str(), list->d2con_list_count());
}

// Prints the plain values first, then each record that is set; null members are skipped without a
// heading. The same result may be reached through several members and is then printed each time.
void d2con_trace_dump_semantics(const MakeContSemantics* s, const char* prefix, const char* name)
{
    mes_printf("%sMakeContSemantics %x %s\n", prefix, address(s), name);
    if (s == nullptr)
        return;
    const std::string in = nested(prefix);
    // Points into the string above, which therefore has to live until the end of the function.
    const char* p = in.c_str();
    mes_printf("%sactionStatus: %s\n", p, status_name(s->actionStatus));
    mes_printf("%sparentList %x\n", p, address(s->parentList));
    mes_printf("%sstartClick %lf %lf %lf\n", p, s->startClick.x, s->startClick.y, s->startClick.z);
    mes_printf("%sendClick %lf %lf %lf\n", p, s->endClick.x, s->endClick.y, s->endClick.z);
    if (s->d2conStartObject != nullptr)
        d2con_trace_dump_element(s->d2conStartObject, p, "d2conStartObject");
    // A braced list needs one type for all its pairs, so the members are grouped by pointer type
    // into three loops. The pair turns each label into a const char*, which lets labels of
    // different lengths stand together.
    for (auto [e, label] : {std::pair{s->startObject, "startObject"}, std::pair{s->endObject, "endObject"},
                            std::pair{s->startDescriptor, "startDescriptor"}})
        if (e != nullptr)
            d2con_trace_dump_object(e, p, label);
    for (auto [r, label] :
         {std::pair{s->firstHighLitPoint, "firstHighLitPoint"}, std::pair{s->secondHighLitPoint, "secondHighLitPoint"},
          std::pair{s->firstBranchPoint, "firstBranchPoint"},
          std::pair{s->firstOpenContourResult, "firstOpenContourResult"},
          std::pair{s->secondOpenContourResult, "secondOpenContourResult"}})
        if (r != nullptr)
            d2con_trace_dump_result(r, p, label);
    // These are whole lists, so each call prints a heading, a count and every result in it.
    for (auto [l, label] : {std::pair{s->result, "result"}, std::pair{s->highLightList, "highLightList"},
                            std::pair{s->smallCircleResultList, "smallCircleResultList"},
                            std::pair{s->finalResultList, "finalResultList"}})
        if (l != nullptr)
            d2con_trace_dump_result_list(l, p, label);
}

// The elements shared by the whole list come first, then each entry. The entries name some of
// these elements again and print them in full once more.
void d2con_trace_dump_semantic_list(MakeContSemanticList* list, const char* prefix, const char* name)
{
    mes_printf("%sMakeContSemanticList %x %s\n", prefix, address(list), name);
    if (list == nullptr)
        return;
    const std::string in = nested(prefix);
    mes_printf("%slistSize = %d\n", in.c_str(), list->d2con_list_count());
    d2con_trace_dump_object_list(list->allElementList, in.c_str(), "allElementList");
    each(list, [&](void* s) {
        d2con_trace_dump_semantics(static_cast<MakeContSemantics*>(s), in.c_str(), "aSemantics");
    });
}

// Entries are printed in the list's own order and at the caller's indentation, without the further
// step the other list dumps use.
void d2con_trace_dump_undo_stack(DoubleLinkedList* stack, const char* prefix, const char* name)
{
    mes_printf("%sUndoTracingStack %x %s\n", prefix, address(stack), name);
    if (stack == nullptr)
        return;
    mes_printf("%sUndoTracingStack->listSize = %d\n", prefix, stack->d2con_list_count());
    each(stack, [&](void* data) {
        const auto* rec = static_cast<UndoTracingInfoRec*>(data);
        // The kind decides which member counts: 1 is a point, of which x and y are printed, and
        // any other kind is shown by its open flag.
        if (rec->kind == 1)
            mes_printf("%sUndoTracingInfoRec: %lf %lf\n", prefix, rec->point.x, rec->point.y);
        else
            mes_printf("%sUndoTracingInfoRec: %s\n", prefix, rec->open != 0 ? "OPEN" : "CLOSED");
    });
}
