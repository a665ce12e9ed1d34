-- The same 1M attribute updates in Lua 5.4: objects whose type declares a
-- value setter and getters, with any other name kept as the object's own
-- (dynamic) attribute.
-- Run: lua5.4 oos/zorrun/tests/pcl/benchmarks/model_attributes.lua
local getters = {
  x = function(o) return o.v[1] end,
  y = function(o) return o.v[2] end,
  value = function(o) return { o.v[1], o.v[2] } end,
}
local setters = {
  value = function(o, g)
    if type(g) ~= "table" or #g ~= 2 then return false end
    o.v[1], o.v[2] = g[1], g[2]
    return true
  end,
}
local Object = {
  __index = function(o, name)
    local get = getters[name]
    if get then return get(o) end
    return rawget(o, "dynamic")[name]
  end,
  __newindex = function(o, name, value)
    local set = setters[name]
    if set then
      if not set(o, value) then error("invalid value for attribute " .. name) end
      return
    end
    rawget(o, "dynamic")[name] = value
  end,
}
local function point(x, y) return setmetatable({ v = { x, y }, dynamic = {} }, Object) end

local p = point(0.0, 0.0)
local q = point(1.0, 0.0)
q.count = 0
local i = 0
while i < 500000 do
  p.value = { i, 1.0 }
  q.count = q.count + 1
  i = i + 1
end
print(string.format("x %d count %d", p.x, q.count))
