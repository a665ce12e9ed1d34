-- 1M updates of a field of a plain table: what a Lua program uses where a
-- KEX program uses an attribute of a registered object type.
local p = {x = 0.0}
local i = 0
while i < 1000000 do p.x = p.x + 1.0; i = i + 1 end
print(string.format("%.1f", p.x))
