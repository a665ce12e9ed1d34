#pragma once

// The records of contour tracing: the intersection nodes shared by the cut
// points of the elements through them, the candidate elements with their
// cut lists, the steps of a traced path with their branch lists, the state
// of one traced contour and of a tracing action, and the undo records.
//
// Every record comes from a pool of its own (100 records a chunk, made when
// the program starts). A cut point lies in the cut list of the element it
// is on and names as its descriptor the other element at that node (a free
// element end names the element itself); both cut points of a pair share
// one node, which counts them and goes with the last of them.
//
// The element operations depend on the element's kind (line, circle or
// ellipse of the module); for another kind they print one line and answer
// a neutral value.

#include "d2con_values/s_double_linked_list.h"

#include "gdglib/gdg_vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class Zor_object;
class MakeContBoxIndex;
struct MakeContObject;
struct MakeContResultList;
struct MakeContSemanticList;

enum class MakeContElementType { line, circle, ellips, other };

struct MakeContNodeDetails {
    static constexpr uint8_t nodeVisited = 1;
    static constexpr uint8_t nodeOfInterest = 2;
    static constexpr uint8_t nodeInFinalResult = 4;

    GDGVector aNode;
    int32_t useCount = 0;
    uint8_t flags = 0;

    explicit MakeContNodeDetails(const GDGVector& position) : aNode(position) {}
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    void setVisited() { flags |= nodeVisited; }
    void clearVisited() { flags &= static_cast<uint8_t>(~nodeVisited); }
    void setOfInterest() { flags |= nodeOfInterest; }
    void clearOfInterest() { flags &= static_cast<uint8_t>(~nodeOfInterest); }
    void setInFinalResult() { flags |= nodeInFinalResult; }
    void clearInFinalResult() { flags &= static_cast<uint8_t>(~nodeInFinalResult); }
    bool isVisited() const { return (flags & nodeVisited) != 0; }
    bool isInFinalResult() const { return (flags & nodeInFinalResult) != 0; }
    // Part of the path found so far, or passed over by the current walk.
    bool isUsed() const { return (flags & (nodeVisited | nodeInFinalResult)) != 0; }
    bool isOfInterest() const { return (flags & nodeOfInterest) != 0; }
};

struct MakeContCutPoint {
    MakeContNodeDetails* aNode = nullptr;
    MakeContObject* descriptor = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    // A cut point on a new node at the position.
    static MakeContCutPoint* createWithNode(const GDGVector& position, MakeContObject* descriptor);
    // A cut point on the node of another one.
    static MakeContCutPoint* createSharing(MakeContNodeDetails* node, MakeContObject* descriptor);
    // The node goes with its last cut point.
    static void destroy(MakeContCutPoint* cut);

    // The side of the node along the walked element w on which p lies:
    // true towards w's start point. f is the element w meets at the node.
    bool sideOf(const MakeContObject* w, const MakeContObject* f, const GDGVector& p) const;
    // The length between this node and q's along this cut point's element
    // (its descriptor); the straight distance on a line.
    double distanceAlong(const MakeContCutPoint* q, bool sense) const;
    // Whether this node lies between a's and b's along a's descriptor.
    bool liesInBetween(const MakeContCutPoint* a, const MakeContCutPoint* b, bool side) const;
    // Whether a used or target node of the descriptor lies between this
    // node and b's.
    bool isBlocked(const MakeContCutPoint* b, bool side) const;
    // Visited marks set or cleared from this node (excluded) to b's.
    void markBetween(const MakeContCutPoint* b, bool set, bool side) const;
};

struct MakeContCutPointList : DoubleLinkedList {
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

struct MakeContObjectList : DoubleLinkedList {
    MakeContObjectList();
    ~MakeContObjectList();
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    // The element with the smallest distance to the point; the first of
    // equally near ones.
    MakeContObject* nearestElement(const GDGVector& point);
    // The elements by their boxes, made at the first question and again
    // after the list changed.
    MakeContBoxIndex& boxIndex();
    std::unique_ptr<MakeContBoxIndex> index;
};

struct MakeContObject {
    static constexpr uint8_t isFullyCutFlag = 1;

    Zor_object* object = nullptr;
    MakeContCutPointList* aCutList = nullptr;
    uint8_t flags = 0;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    static MakeContObject* create(Zor_object* object);
    // Every cut point goes, then the list.
    static void destroy(MakeContObject* element);

    bool isFullyCut() const { return (flags & isFullyCutFlag) != 0; }
    void addCutPoint(MakeContCutPoint* cut) { aCutList->append(cut); }
    MakeContElementType typeId() const;
    // A circle or an ellipse that is not an arc.
    bool isFullCurve() const;

    double distanceFromVector(const GDGVector& point) const;
    bool isObjectBounded() const;
    GDGVector project_point(const GDGVector& point) const;
    // The start and end point (line: its ends; circle, ellipse: the
    // record's start and end); false for another kind.
    bool endPoints(GDGVector& start, GDGVector& end) const;
    MakeContCutPoint* nearestCutPoint(const GDGVector& point);
    // The mirror cut point at a node equal to the point, else a new cut
    // point for a free end there (visited, descriptor this element).
    MakeContCutPoint* cutPointAt(const GDGVector& point);
    // The cut points with every other element of the list, once.
    void fillCutPoints(MakeContObjectList* candidates);
    // False only when the two cannot meet: their boxes, a little enlarged,
    // are apart (an endless line meets everything).
    bool mayMeet(const MakeContObject* other) const;

    // The box of the element's whole curve (x low, y low, x high, y high),
    // made at the first question.
    mutable bool boxKnown = false;
    mutable bool boxEverywhere = false;
    mutable double box[4] = {0, 0, 0, 0};
    void makeBox() const;
};

struct MakeContBranchList : DoubleLinkedList {
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    // The list goes with its results; an empty branch list is warned about.
    void removeBranch(MakeContResultList* list);
};

struct MakeContResult {
    static constexpr uint8_t directionForCircleFlag = 1;

    MakeContResult* nearestResultOnPa1 = nullptr;
    MakeContResult* nearestResultOnPa3 = nullptr;
    MakeContResultList* myList = nullptr;
    MakeContBranchList* aBranch = nullptr;
    MakeContCutPoint* aCutPoint = nullptr;
    uint8_t flags = 0;

    MakeContResult(MakeContCutPoint* cut, MakeContBranchList* branch, MakeContResultList* list)
        : myList(list), aBranch(branch), aCutPoint(cut)
    {
    }
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    // The links go, then the branch lists with their results.
    static void destroy(MakeContResult* result);
    void destroyBranches();

    bool directionForCircle() const { return (flags & directionForCircleFlag) != 0; }
    void setDirectionForCircle(bool on)
    {
        flags = static_cast<uint8_t>(on ? flags | directionForCircleFlag : flags & ~directionForCircleFlag);
    }
    void addBranch(MakeContResultList* list);
    // The side on which next lies, seen along the element this result
    // leads onto, with f as the reference element.
    bool getDirectionToNextResult(const MakeContObject* f, const MakeContResult* next) const;
};

struct MakeContResultList : DoubleLinkedList {
    MakeContResult* parent = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    MakeContResult* addResult(MakeContCutPoint* cut);
    void removeResult(MakeContResult* result);
    // Its own results are freed; borrowed ones (of another list) only lose
    // their branches.
    void destroyResults();
    static void destroy(MakeContResultList* list);
};

struct MakeContSemantics {
    enum ActionStatus : int32_t {
        justInitialised = 0,
        actionCompleted = 1,
        actionInterrupted = 2,
        reachedTarget = 3,
        completedStart = 4,
        returnToStart = 5,
    };
    enum Flag : uint8_t {
        closedContour = 1,
        directionFlag = 2,
        feedbackShown = 4,
        severalStartWays = 8,
        endMeetsStart = 16,
        singleElementContour = 32,
        fullCurveContour = 64,
        isContourTracing = 128,
    };
    static constexpr uint8_t errorShowing = 1;

    MakeContSemanticList* parentList = nullptr;
    int32_t branchDepth = 1;
    int32_t errorCode = 0;
    int32_t actionStatus = justInitialised;
    GDGVector startClick;
    GDGVector endClick;
    double nearestDistance = 1e300;
    Zor_object* d2conStartObject = nullptr;
    MakeContObject* startObject = nullptr;
    MakeContObject* endObject = nullptr;
    MakeContObject* startDescriptor = nullptr;
    MakeContResult* firstHighLitPoint = nullptr;
    MakeContResult* secondHighLitPoint = nullptr;
    MakeContResult* firstBranchPoint = nullptr;
    MakeContResult* firstOpenContourResult = nullptr;
    MakeContResult* secondOpenContourResult = nullptr;
    MakeContResultList* result = nullptr;
    MakeContResultList* highLightList = nullptr;
    MakeContResultList* smallCircleResultList = nullptr;
    MakeContResultList* finalResultList = nullptr;
    uint8_t flags = 0;
    uint8_t flags2 = 0;
    void* cursorData = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

struct MakeContSemanticList : DoubleLinkedList {
    enum Flag : uint8_t {
        isContourTracing = 1,
        protocolWasOn = 2,
        screenObjectsOnly = 4,
        overlapCrossing = 8,
        solidOnly = 16,
    };

    uint8_t flags = 0;
    MakeContObjectList* allElementList = nullptr;
    Zor_object* world = nullptr;
    Zor_object* auxiliaryObject = nullptr;
    void* viewport = nullptr;
    void* elementFilter = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

struct MakeCont_client_data_rec {
    MakeContSemantics* semantics = nullptr;
    MakeContSemanticList* semanticList = nullptr;
    void* basket = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

struct UndoTracingInfoRec {
    uint8_t kind = 0;  // 0 marker, 1 click
    uint8_t open = 0;  // markers: the contour that follows is open
    GDGVector point;
    void* viewport = nullptr;
    Zor_object* world = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

// Line order test on the node positions: whether n lies between a and b
// (within 1e-5, the y positions deciding where the x positions agree).
bool d2con_tracing_lies_between_on_line(const GDGVector& n, const GDGVector& a, const GDGVector& b);

// Debug dumps on standard output: a header line with the prefix and the
// name, nested content with the prefix and four more blanks. A record that
// is none prints only its header.
void d2con_trace_dump_element(Zor_object* object, const char* prefix, const char* name);
void d2con_trace_dump_cut_point(const MakeContCutPoint* cut, const char* prefix, const char* name);
void d2con_trace_dump_object(const MakeContObject* element, const char* prefix, const char* name);
void d2con_trace_dump_object_list(MakeContObjectList* list, const char* prefix, const char* name);
void d2con_trace_dump_result(const MakeContResult* result, const char* prefix, const char* name);
void d2con_trace_dump_result_list(MakeContResultList* list, const char* prefix, const char* name);
void d2con_trace_dump_branch_list(const MakeContBranchList* list, const char* prefix, const char* name);
void d2con_trace_dump_semantics(const MakeContSemantics* s, const char* prefix, const char* name);
void d2con_trace_dump_semantic_list(MakeContSemanticList* list, const char* prefix, const char* name);
void d2con_trace_dump_undo_stack(DoubleLinkedList* stack, const char* prefix, const char* name);
