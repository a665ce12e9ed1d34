#pragma once
// The candidate elements of a tracing by the cells of a grid over their
// boxes, so that a drawing of many elements is not read whole for every
// element the walk reaches: the cut point search of an element reads only
// the elements whose boxes share a cell with its own, and the element
// nearest to a pick is looked for from the pick's cell outwards.
//
// Answers come in the list's order and break ties as a walk over the whole
// list does (the first of equally near elements), so that the traced
// contours do not depend on the index. Elements without a finite box
// (endless lines, other kinds) and elements whose box covers many cells are
// kept apart and looked at by every question.
//
// The index describes the list as it was made from; a list that gained or
// lost elements since needs a new one (`describes`).

#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <vector>

struct DoubleListData;
struct MakeContObject;
struct MakeContObjectList;

class MakeContBoxIndex {
public:
    explicit MakeContBoxIndex(const MakeContObjectList& list);

    bool describes(const MakeContObjectList& list) const;
    // The elements whose boxes may meet e's, in list order (e among them
    // when it is listed); every element for one without a finite box.
    const std::vector<MakeContObject*>& meeting(const MakeContObject* e);
    // The element with the smallest distance to the point; the first of
    // equally near ones; none for an empty list.
    MakeContObject* nearest(const GDGVector& point);

private:
    struct Cells {
        int32_t x0, y0, x1, y1;
    };
    Cells cells_of(const double* box) const;
    int32_t column(double x) const;
    int32_t row(double y) const;

    // What the index was made from.
    int32_t count_ = 0;
    const DoubleListData* first_ = nullptr;
    const DoubleListData* last_ = nullptr;

    std::vector<MakeContObject*> elements_;  // in list order
    std::vector<uint32_t> apart_;            // looked at by every question, rising
    // The grid: the elements of cell k are listed_[start_[k] .. start_[k + 1]).
    double x0_ = 0, y0_ = 0, cell_ = 1;
    int32_t nx_ = 0, ny_ = 0;
    std::vector<uint32_t> start_;
    std::vector<uint32_t> listed_;
    // The question that last met each element, so that one listed in
    // several cells is taken once.
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
    std::vector<uint32_t> found_;
    std::vector<MakeContObject*> answer_;
};
