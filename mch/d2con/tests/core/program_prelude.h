#pragma once

#include <string>

// The KEX functions that the module's batch programs begin with. len(v),
// ang(v): new length and angle objects; r6(v): v rounded to 6 decimals;
// xy(o): "(x y)" of a point, "none" when it was not made; seg, endless,
// horiz, vert: lines of the active model at its zero z level in a solid
// style; count(): the objects of the model.
inline const std::string d2con_program_prelude = R"kex(function len(v)
  return (length_absolute(v))
end
function ang(v)
  return (angle_absolute(v))
end
function r6(v)
  return (round(v * 1000000) / 1000000.0)
end
function xy(o)
  if valid(o) then return ("(" + string(r6(o.x)) + " " + string(r6(o.y)) + ")") end
  return ("none")
end
function seg(a, b)
  return (line_pointpoint(search_obj("zero_length", model()), {"solid", 0.5}, "is_limited", a, b))
end
function endless(a, b)
  return (line_pointpointendless(search_obj("zero_length", model()), {"solid", 0.5}, a, b))
end
function horiz(a)
  return (line_horizontalendless(search_obj("zero_length", model()), {"solid", 0.5}, a))
end
function vert(a)
  return (line_verticalendless(search_obj("zero_length", model()), {"solid", 0.5}, a))
end
function count()
  n = 0
  for o in root.list_all do
    n = n + 1
  end
  return (n)
end
)kex";

