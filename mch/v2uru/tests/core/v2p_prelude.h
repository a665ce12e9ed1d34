#pragma once

// The start of the KEX programs of the sheet cases: the origin, the zero
// length, and short forms of lengths, points, segments, circles and
// coordinates.

#include <string>

inline const std::string v2p_prelude = R"kex(o = search_obj("origin", model())
zl = search_obj("zero_length", model())
function len(v)
  return (length_absolute(v))
end
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function seg(a, b)
  return (line_pointpoint(zl, {"solid", 0.5}, "is_limited", a, b))
end
function circ(x, y, r)
  return (circle_centerradius(zl, {"solid", 0.5}, "no_axes", pt(x, y), len(r)))
end
function wc(x, y)
  return (wcoord_absolute({x, y, 0}))
end
)kex";
