#pragma once

// The KEX pieces the parts list tests share: balloons by their texts along
// the x axis, and the rows of the lists drawn by the shipped definitions.

// pt(x, y) a point from the origin; bal(p, i, q, x) a balloon of the
// Position, Identification and Quantity texts with its part point at (x, 0).
inline constexpr const char* bom_balloon_functions = R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
function bal(p, i, q, x)
  return (symbol_balloon({{1, 0}, "bal_circle"}, p, i, q, {}, pt(x, 0), posball_absolute({10, 10}), 3.5))
end
)kex";

// rows() prints every line of a list drawn by the shipped definitions with
// the texts of its Position, Quantity and Identification, then the count of
// balloons.
inline constexpr const char* bom_rows_function = R"kex(function rows()
  m = model()
  n = 0
  for x in m.list_all do
    if not x.deleted then
      if x.actual_type.name = "bomline" then
        a = search_obj("position", x)
        b = search_obj("quantity", x)
        c = search_obj("identification", x)
        `row ` [index(a.value.tail, 3)] ` | ` [index(b.value.tail, 3)] ` | ` [index(c.value.tail, 3)] nl
      end
      if x.type.name = "symbol" then
        n = n + 1
      end
    end
  end
  `balloons ` [n] nl
end
)kex";

// What the programs defining lines, headers and frames share: an id of
// the run 1, 2, 3; a point relative to another; a user-defined type.
inline constexpr const char* bom_definition_functions = R"kex(function n(k)
  return ({1, 2, 3, k})
end
function at(p, x, y)
  return (point_relative(p, length_absolute(x), length_absolute(y)))
end
function type(name, k)
  r = udo_master(name)
  s = new_object(application.o_scalar)
  r = udo_define({n(k), n(k + 1), {}, {"no_icon"}, {}, {n(k + 2), s}, {}, name, 0})
end
)kex";

// notes(type) prints every row of that type (not deleted) with the Position
// of its balloon and the text of its third parameter, a note.
inline constexpr const char* bom_notes_function = R"kex(function notes(type)
  m = model()
  for x in m.list_all do
    if not x.deleted and x.actual_type.name = type then
      ps = x.created_by.list_parameter
      b = index(ps, 2)
      t = index(ps, 3)
      `note ` [b.value.symbol_Position] ` ` [t.value.value] nl
    end
  end
end
)kex";
