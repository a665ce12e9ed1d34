-- 1M appends to one string, built as Lua programs build long strings: the
-- pieces in a table, joined once (appending with .. copies the whole string
-- every time).
local parts, i = {}, 0
while i < 1000000 do parts[#parts + 1] = "x"; i = i + 1 end
local s = table.concat(parts)
print(#s)
