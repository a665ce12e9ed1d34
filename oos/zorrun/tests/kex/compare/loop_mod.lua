-- 10M turns of a numeric loop with a built-in call of two arguments, the
-- function taken into a local first.
local fmod = math.fmod
local i, s = 0, 0.0
while i < 10000000 do s = s + fmod(i, 7); i = i + 1 end
print(string.format("%.1f", s))
