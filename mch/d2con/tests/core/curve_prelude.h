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

// The curve prelude and ell(e): "major minor rotation centre" of an
// ellipse, arc(e): its ends and sector, "full" or "none".
inline const std::string d2con_ellipse_prelude = d2con_curve_prelude + R"kex(function ell(e)
  if valid(e) then
    return (string(r6(e.ax1)) + " " + string(r6(e.ax2)) + " " + string(r6(e.angle)) + " (" + string(r6(e.xc)) + " " + string(r6(e.yc)) + ")")
  end
  return ("none")
end
function arc(e)
  if valid(e) then
    if e.arc then
      return (xy(e.pt1) + xy(e.pt3) + " " + string(r6(e.sector)))
    end
    return ("full")
  end
  return ("none")
end
)kex";
