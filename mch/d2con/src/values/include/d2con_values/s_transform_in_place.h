#pragma once

// How a placed record answers "apply_tsf": the event's target, when it is a
// record of the kind, is carried in place by the matrix of the event's
// transformation (a vector's copy record). A temporary holds the target as
// it was, since the target is both source and result.

#include "d2con_values/v_copy_rec.h"

#include "dbm/zor_value.h"

template <class Record>
zor_boolean d2con_apply_tsf_in_place(void* data)
{
    auto* event = static_cast<D2con_copy_event*>(data);
    if (event == nullptr || event->transformation == nullptr)
        return true;
    auto* target = dynamic_cast<Record*>(event->target);
    if (target == nullptr)
        return true;
    Record before;
    before.COPY(target, 0);
    target->assign_transformed(before, event->transformation->matrix);
    return true;
}
