#pragma once

// What a copy run of the group copies and the user-object copies carries
// from copy to copy: the transformation of the copy being made (the vector's
// transformation applied once per copy so far, or a mirror line), the
// action whose effects the copies are, the object being copied and its
// copy, and whether every transformation so far worked. Also the group of
// every copy a run made, which the actions read afterwards to name the
// copies and fill their result.

#include "d2con_values/v_copy_rec.h"

#include "dbm/dbm_defs.h"

#include <cstdint>

class Basic_user_rec;
class D2con_line_rec;
class Zor_action;
class Zor_group_rec;

// A group of the caller's that receives every copy made at top level; the
// current object names the inner object being transformed.
struct D2con_copy_collector {
    Zor_group_rec* group = nullptr;
    Zor_object* current = nullptr;
    bool active = true;
};

struct D2con_copy_context {
    D2con_copy_context() { transformation = &accumulated; }
    D2con_copy_context(const D2con_copy_context&) = delete;
    D2con_copy_context& operator=(const D2con_copy_context&) = delete;

    // ok := ok and `result`; false when ok was false already.
    bool and_ok(bool result)
    {
        const bool was = ok;
        ok = ok && result;
        return was;
    }
    Zor_object* get_copy() const { return copy; }
    Zor_object* get_vector() const { return vector; }
    Zor_object* get_mirror_line() const { return line; }

    // The index of the copy being made: 0 before the first step.
    int32_t copy_counter = 1;
    // The record the copy is placed with; the vector along a curve writes
    // the vector of the current copy into it. Points at `accumulated`
    // unless a caller hands another.
    D2con_copy_rec* transformation = nullptr;
    bool ok = true;

    // Main type of the object stepped last, and how many of that type in a
    // row.
    zor_node_rec* current_type = nullptr;
    int32_t type_counter = 0;
    const D2con_copy_rec* vector_record = nullptr;
    Zor_object* vector = nullptr;
    D2con_copy_rec accumulated;
    const D2con_line_rec* line_record = nullptr;
    Zor_object* line = nullptr;
    Zor_action* action = nullptr;
    Zor_object* source = nullptr;
    Zor_object* copy = nullptr;
    // While a copied user object's content is transformed: the source's
    // content, where the counterpart of each inner copy is looked up.
    Basic_user_rec* inner_lookup = nullptr;
    D2con_copy_collector* collector = nullptr;
};

// A context for copies by the vector (its record and object), starting at
// copy index 0 with the vector's transformation.
void d2con_copy_context_for_vector(D2con_copy_context& context, Zor_action* action, Zor_object* vector,
                                   const D2con_copy_rec* record);
// A context for a mirror copy at the line (its record and object).
void d2con_copy_context_for_line(D2con_copy_context& context, Zor_action* action, Zor_object* line,
                                 const D2con_line_rec* record);
// Starts the next copy: from the second call on the transformation is the
// vector's once more; the copy index grows by one.
void d2con_copy_context_next(D2con_copy_context& context);
// The object's main type (none for no object) becomes the context's
// current type; a new type restarts the per-type counter. The type.
zor_node_rec* d2con_copy_context_set_type(D2con_copy_context& context, Zor_object* object);
inline void d2con_copy_context_set_source(D2con_copy_context& context, Zor_object* source)
{
    context.source = source;
}
inline void d2con_copy_context_set_copy(D2con_copy_context& context, Zor_object* copy)
{
    context.copy = copy;
}
inline Zor_action* d2con_copy_context_action(const D2con_copy_context& context)
{
    return context.action;
}

// Every copy the last copy run made at top level, in the order of its
// source objects; lives as long as the process.
Zor_group_rec& d2con_copied_objects();
