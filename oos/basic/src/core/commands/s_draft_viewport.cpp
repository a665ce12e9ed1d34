// The viewport in which a property of an object is being drafted: an entry
// of the program's keyed store under the object and its unique number.

#include "basic_core/s_udot_prop.h"

#include "dbm/zor_object.h"
#include "runtime/zor_heap.h"

#include <cstdint>

namespace {
// The tag that makes the entries this file's own.
constinit const char draft_viewport_tag = 0;

const void* number_key(const Zor_object* object)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(object->get_unique_nr()));
}
}  // namespace

void basic_store_draft_viewport(Zor_object* object, void* viewport)
{
    if (object != nullptr && viewport != nullptr)
        glob_zor_heap.put_data(viewport, object, number_key(object), &draft_viewport_tag);
}

void* basic_get_draft_viewport(Zor_object* object)
{
    return object != nullptr ? glob_zor_heap.get_data(object, number_key(object), &draft_viewport_tag) : nullptr;
}

void basic_remove_draft_viewport(Zor_object* object)
{
    if (object != nullptr)
        glob_zor_heap.remove_data(object, number_key(object), &draft_viewport_tag);
}
