/*
 * Keeps the elements of a duplication in order and hands chosen objects from them to a caller's
 * routine. Both filtered walks share one template: a pick function returns the object to pass on,
 * or null to skip the element. The result is false only for an empty list, so true does not mean
 * that the routine was called.
 */
#include "d2con_core/s_dupl_list.h"

dupl_list_element& dupl_list_old_new::append(const dupl_list_element& element)
{
    return elements_.emplace_back(element);
}

Zor_object* dupl_list_old_new::first_obj_sel() const
{
    return elements_.empty() ? nullptr : elements_.front().obj_sel;
}

template <class Pick>
bool dupl_list_old_new::walk(void (*routine)(Zor_object*), Pick pick) const
{
    if (elements_.empty())
        return false;
    for (auto it = elements_.begin(); it != elements_.end();) {
        // The next element is taken after the routine ran: it may append.
        if (Zor_object* o = pick(*it))
            routine(o);
        ++it;
    }
    return true;
}

bool dupl_list_old_new::for_each_obj_sel(void (*routine)(Zor_object*)) const
{
    return walk(routine, [](const dupl_list_element& e) { return e.index == 0 ? e.obj_sel : nullptr; });
}

bool dupl_list_old_new::for_each_deleted_obj_dupl(void (*routine)(Zor_object*)) const
{
    return walk(routine, [](const dupl_list_element& e) { return e.deleted == 1 ? e.obj_dupl : nullptr; });
}
