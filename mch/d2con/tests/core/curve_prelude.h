#pragma once

#include "program_prelude.h"

#include <string>

// The module's program prelude for the curve programs, then o: the origin,
// z: the zero level, pt(x, y): a point of the first world, and style(): a
// solid style.
inline const std::string d2con_curve_prelude = d2con_program_prelude + R"kex(o = search_obj("origin", model())
z = search_obj("zero_length", model())
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function style()
  return ({"solid", 0.5})
end
)kex";
