#pragma once

// The old-to-new list of a duplication: one element per old object and per
// manipulating action of it, in the order they were entered. The walks hand
// each old object once (its own element, index 0) and each duplicate that is
// to be removed when the duplication ends.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <list>

struct dupl_list_element {
    Zor_object* obj_sel = nullptr;   // the old object
    int16_t index = 0;               // 0: the object's own element; n: its n-th manipulating action
    Zor_object* obj_dupl = nullptr;  // the duplicate made for it
    uint8_t deleted = 0;             // 1: the duplicate goes when the duplication ends
};

class dupl_list_old_new {
public:
    // Appends at the end; elements keep their place while others are added.
    dupl_list_element& append(const dupl_list_element& element);
    bool empty() const { return elements_.empty(); }

    // The old object of the first element; none for an empty list.
    Zor_object* first_obj_sel() const;
    // The routine for every old object of an own element (index 0), in list
    // order; false for an empty list.
    bool for_each_obj_sel(void (*routine)(Zor_object*)) const;
    // The routine for every duplicate whose element is marked 1; false for
    // an empty list.
    bool for_each_deleted_obj_dupl(void (*routine)(Zor_object*)) const;

private:
    template <class Pick>
    bool walk(void (*routine)(Zor_object*), Pick pick) const;

    std::list<dupl_list_element> elements_;
};
