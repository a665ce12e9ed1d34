#pragma once

#include "program_prelude.h"

#include <string>

// pt(x, y): a point relative to the origin; cr(c): "(xc yc) r" of a circle
// and its ends "(x1 y1)(x3 y3)" when it is an arc, "none" when it was not
// made; the circle constructions with the model's zero z level, a solid
// style and no axes.
inline const std::string d2con_circle_prelude = d2con_program_prelude + R"kex(o = search_obj("origin", model())
zl = search_obj("zero_length", model())
st = {"solid", 0.5}
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function cr(c)
  if not valid(c) then return ("none") end
  t = "(" + string(r6(c.xc)) + " " + string(r6(c.yc)) + ") " + string(r6(c.r))
  if c.arc then
    t = t + " (" + string(r6(c.x1)) + " " + string(r6(c.y1)) + ")(" + string(r6(c.x3)) + " " + string(r6(c.y3)) + ")"
  end
  return (t)
end
)kex";

// shape(k): per part of a contour its closed flag and per element where it
// starts in the contour's direction and its length ("none" when it was not
// made).
inline const std::string d2con_contour_shape_function = R"kex(function shape(k)
  if not valid(k) then return ("none") end
  t = ""
  for p in k.parts do
    t = t + "[" + string(p.closed)
    for e in p.list do
      t = t + " (" + string(r6(e.x1)) + " " + string(r6(e.y1)) + ") " + string(r6(e.length))
    end
    t = t + "]"
  end
  return (t)
end
)kex";
