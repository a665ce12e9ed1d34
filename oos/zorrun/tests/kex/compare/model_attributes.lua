-- 1M attribute updates: half through a value's setter, half on an attribute
-- added to an object at run time; both objects are proxies whose metatables
-- route reads and writes through accessor functions.
local function proxy(store, settable)
  return setmetatable({}, {
    __index = function(_, name) return store[name] end,
    __newindex = function(_, name, value)
      if settable[name] == false then error("read-only attribute " .. name) end
      if type(value) ~= "number" then error("not a number") end
      store[name] = value
    end,
  })
end
local w = proxy({alldata = 0.0}, {})
local p = proxy({x = 1.0, y = 2.0}, {x = false, y = false})
p.extra = 0.0
local i = 0
while i < 500000 do
  w.alldata = w.alldata + 1.0
  p.extra = p.extra + 1.0
  i = i + 1
end
print(string.format("%.1f %.1f", w.alldata, p.extra))
