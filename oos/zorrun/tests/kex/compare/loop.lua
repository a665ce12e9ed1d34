-- 10M turns of a numeric loop with one built-in call; the function is
-- taken into a local first, as Lua programs written for speed do.
local abs = math.abs
local i, s = 0, 0.0
while i < 10000000 do s = s + abs(i - 5000000); i = i + 1 end
print(string.format("%.1f", s))
