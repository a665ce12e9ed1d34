/*
 * Creates and frees the records of contour tracing and settles who owns what. An element owns its
 * cut points, and cut points share nodes through a use count. Results only point at cut points, so
 * they can be freed without touching the elements. A result owns its branch lists, and each list
 * owns the results whose myList names it, so destroying one result or list takes down the whole
 * tree below it.
 */
#include "d2con_core/s_trace_records.h"

#include "d2con_values/s_record_pools.h"
#include "runtime/mes_print.h"

namespace {
// The pools exist from the start of the program, as the tracing expects.
[[maybe_unused]] const bool pools_made =
    (basic_record_pool<MakeContNodeDetails>("MakeContNodeDetails"), basic_record_pool<MakeContObject>("MakeContObject"),
     basic_record_pool<MakeContCutPoint>("MakeContCutPoint"), basic_record_pool<MakeContResult>("MakeContResult"),
     basic_record_pool<MakeContSemantics>("MakeContSemantics"),
     basic_record_pool<MakeContObjectList>("MakeContObjectList"),
     basic_record_pool<MakeContCutPointList>("MakeContCutPointList"),
     basic_record_pool<MakeContBranchList>("MakeContBranchList"),
     basic_record_pool<MakeContResultList>("MakeContResultList"),
     basic_record_pool<MakeContSemanticList>("MakeContSemanticList"),
     basic_record_pool<MakeCont_client_data_rec>("MakeCont_client_data_rec"),
     basic_record_pool<UndoTracingInfoRec>("UndoTracingInfoRec"), true);
}  // namespace

// Each record type is listed here and in pools_made under the same name; keep the two lists in
// step.
D2CON_DEFINE_RECORD_POOL(MakeContNodeDetails, "MakeContNodeDetails")
D2CON_DEFINE_RECORD_POOL(MakeContObject, "MakeContObject")
D2CON_DEFINE_RECORD_POOL(MakeContCutPoint, "MakeContCutPoint")
D2CON_DEFINE_RECORD_POOL(MakeContResult, "MakeContResult")
D2CON_DEFINE_RECORD_POOL(MakeContSemantics, "MakeContSemantics")
D2CON_DEFINE_RECORD_POOL(MakeContObjectList, "MakeContObjectList")
D2CON_DEFINE_RECORD_POOL(MakeContCutPointList, "MakeContCutPointList")
D2CON_DEFINE_RECORD_POOL(MakeContBranchList, "MakeContBranchList")
D2CON_DEFINE_RECORD_POOL(MakeContResultList, "MakeContResultList")
D2CON_DEFINE_RECORD_POOL(MakeContSemanticList, "MakeContSemanticList")
D2CON_DEFINE_RECORD_POOL(MakeCont_client_data_rec, "MakeCont_client_data_rec")
D2CON_DEFINE_RECORD_POOL(UndoTracingInfoRec, "UndoTracingInfoRec")

MakeContCutPoint* MakeContCutPoint::createWithNode(const GDGVector& position, MakeContObject* descriptor)
{
    // The use is counted in createSharing, so it must not be counted here as well.
    return createSharing(new MakeContNodeDetails(position), descriptor);
}

// The node must not be null. Each cut point made here holds one use of it, which destroy gives
// back.
MakeContCutPoint* MakeContCutPoint::createSharing(MakeContNodeDetails* node, MakeContObject* descriptor)
{
    auto* cut = new MakeContCutPoint;
    cut->aNode = node;
    cut->descriptor = descriptor;
    ++node->useCount;
    return cut;
}

void MakeContCutPoint::destroy(MakeContCutPoint* cut)
{
    if (cut == nullptr)
        return;
    cut->descriptor = nullptr;
    // A node at count 2 survives the first destroy with 1 and is deleted by the second at 0.
    if (cut->aNode != nullptr && --cut->aNode->useCount <= 0)
        delete cut->aNode;
    cut->aNode = nullptr;
    delete cut;
}

// The cut list is made at once, so it can be asked whether it is empty without a null check. The
// object is only referred to; destroy does not free it.
MakeContObject* MakeContObject::create(Zor_object* object)
{
    auto* element = new MakeContObject;
    element->object = object;
    element->aCutList = new MakeContCutPointList;
    return element;
}

void MakeContObject::destroy(MakeContObject* element)
{
    if (element == nullptr)
        return;
    if (element->aCutList != nullptr) {
        // Reading link->next after the destroy works because only the data is freed, not the link.
        for (DoubleListData* link = element->aCutList->first; link != nullptr; link = link->next)
            MakeContCutPoint::destroy(static_cast<MakeContCutPoint*>(link->data));
        delete element->aCutList;
    }
    element->aCutList = nullptr;
    element->object = nullptr;
    delete element;
}

// Recursive: each branch list destroys its results, and these destroy their own branches. A second
// call does nothing, since aBranch is null by then.
void MakeContResult::destroyBranches()
{
    if (aBranch == nullptr)
        return;
    for (DoubleListData* link = aBranch->first; link != nullptr; link = link->next)
        MakeContResultList::destroy(static_cast<MakeContResultList*>(link->data));
    delete aBranch;
    aBranch = nullptr;
}

// Does not unlink the result from its list; removeResult does both. The cut point is let go, not
// destroyed.
void MakeContResult::destroy(MakeContResult* result)
{
    if (result == nullptr)
        return;
    result->nearestResultOnPa1 = result->nearestResultOnPa3 = nullptr;
    result->myList = nullptr;
    result->aCutPoint = nullptr;
    result->destroyBranches();
    delete result;
}

// The branch list is made on first use, so a null aBranch means that no branch was ever added or
// that they were destroyed or handed over.
void MakeContResult::addBranch(MakeContResultList* list)
{
    if (aBranch == nullptr)
        aBranch = new MakeContBranchList;
    aBranch->append(list);
}

MakeContResult* MakeContResultList::addResult(MakeContCutPoint* cut)
{
    auto* result = new MakeContResult(cut, nullptr, this);
    append(result);
    return result;
}

// Unlinked first, so that the list never holds a freed result.
void MakeContResultList::removeResult(MakeContResult* result)
{
    remove(result);
    MakeContResult::destroy(result);
}

void MakeContResultList::destroyResults()
{
    for (DoubleListData* link = first; link != nullptr; link = link->next) {
        auto* result = static_cast<MakeContResult*>(link->data);
        if (result == nullptr)
            continue;
        // A result belonging to another list, or to none, loses its branches here but is not freed
        // itself.
        if (result->myList == this)
            MakeContResult::destroy(result);
        else
            result->destroyBranches();
    }
    releaseLinks();
}

void MakeContResultList::destroy(MakeContResultList* list)
{
    if (list == nullptr)
        return;
    list->destroyResults();
    delete list;
}

// Frees the list with its results. Removing the last branch leaves an empty branch list in place
// and only prints the warning.
void MakeContBranchList::removeBranch(MakeContResultList* list)
{
    remove(list);
    MakeContResultList::destroy(list);
    if (isEmpty())
        mes_printf(" WARNING, WARNING, WARNING ! Empty Branch found\n");
}
