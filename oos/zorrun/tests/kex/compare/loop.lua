-- 10M turns of a numeric loop with one built-in call.
local i, s = 0, 0.0
while i < 10000000 do s = s + math.abs(i - 5000000); i = i + 1 end
print(string.format("%.1f", s))
