#pragma once

// An object's ends and end tangents as its point and tangent functions give
// them, a line's read straight from its record: its point function divides
// the parameter by the length, and t / length is 0 and 1 exactly at the ends
// of a finite length that is not 0; its tangent is its direction.

#include "gdglib/gdg_object.h"
#include "gdglib/gdg_tolerance.h"

#include <limits>

inline bool gdg_plain_line(const GDGObject& o)
{
    return o.type == GDGLINE && o.length <= std::numeric_limits<double>::max() && !gdg_is_equal(o.length, 0.0);
}

inline GDGVector gdg_object_start(const GDGObject& o)
{
    if (gdg_plain_line(o))
        return GDGVectorAdd(o.line()->start, GDGVectorScale(o.line()->s_vec, 0.0));
    return GDGObjectPointAt[o.type](&o, 0.0);
}

inline GDGVector gdg_object_end(const GDGObject& o)
{
    if (gdg_plain_line(o))
        return GDGVectorAdd(o.line()->start, o.line()->s_vec);
    return GDGObjectPointAt[o.type](&o, o.length);
}

inline GDGVector gdg_object_start_tangent(const GDGObject& o)
{
    return o.type == GDGLINE ? o.line()->s_vec : GDGObjectTangentAt[o.type](&o, 0.0);
}

inline GDGVector gdg_object_end_tangent(const GDGObject& o)
{
    return o.type == GDGLINE ? o.line()->s_vec : GDGObjectTangentAt[o.type](&o, o.length);
}
