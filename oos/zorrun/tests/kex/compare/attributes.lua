-- 1M updates of an attribute of a registered object type: a proxy whose
-- metatable routes reads and writes through accessor functions.
local store = {x = 0.0}
local point_type = {
  __index = function(_, name) if name == "x" then return store.x end end,
  __newindex = function(_, name, value)
    if name == "x" and type(value) == "number" then store.x = value else error("no attribute " .. name) end
  end,
}
local p = setmetatable({}, point_type)
local i = 0
while i < 1000000 do p.x = p.x + 1.0; i = i + 1 end
print(string.format("%.1f", p.x))
