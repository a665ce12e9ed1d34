#pragma once

#include "circle_prelude.h"

#include <string>

// The circle prelude, then for corners of two lines:
// ln(l): "(x1 y1)(x2 y2)" of a line; xaxis(), yaxis(): the axes from -5
// to 5; waxes(w): x and y the same in the world w; shown(n): the lines made after the first n objects that are not
// deleted; made(n, kind): the same for lines or points.
inline const std::string d2con_corner_prelude = d2con_circle_prelude + R"kex(function ln(l)
  return ("(" + string(r6(l.x1)) + " " + string(r6(l.y1)) + ")(" + string(r6(l.x2)) + " " + string(r6(l.y2)) + ")")
end
function xaxis()
  return (seg(pt(-5, 0), pt(5, 0)))
end
function yaxis()
  return (seg(pt(0, -5), pt(0, 5)))
end
function waxes(w)
  wo = point_origin(w)
  x = seg(point_relative(wo, len(-5), len(0)), point_relative(wo, len(5), len(0)))
  y = seg(point_relative(wo, len(0), len(-5)), point_relative(wo, len(0), len(5)))
  return ({x, y})
end
function made(n, kind)
  t = ""
  k = 0
  for e in root.list_all do
    k = k + 1
    if k > n and e.actual_type.name = kind and not e.deleted then
      if kind = "line" then t = t + ln(e) else t = t + xy(e) end
    end
  end
  return (t)
end
function shown(n)
  return (made(n, "line"))
end
)kex";
