#pragma once

#include <string>

// KEX functions of the contour and plane programs: areas(p): per area of a
// plane (or plane value) its orientation and those of its inner areas,
// "none" when it was not made.
inline const std::string d2con_area_functions = R"kex(function area_text(p)
  t = "[" + p.orientation
  for i in p.inner do
    t = t + " " + area_text(i)
  end
  return (t + "]")
end
function areas(pl)
  if not valid(pl) then return ("none") end
  t = ""
  for p in pl.parts do
    t = t + area_text(p)
  end
  return (t)
end
)kex";

// parts(k): per part of a contour its closed flag and per element its
// direction ("+" as the object runs, "-" against it), "none" when it was
// not made.
inline const std::string d2con_part_functions = R"kex(function parts(k)
  if not valid(k) then return ("none") end
  t = ""
  for p in k.parts do
    t = t + "[" + string(p.closed)
    for e in p.list do
      if e.order then t = t + " +" else t = t + " -" end
    end
    t = t + "]"
  end
  return (t)
end
)kex";
