-- A group of 1M elements built one by one, then summed 10 times.
local g, i = {}, 0
while i < 1000000 do g[#g + 1] = i; i = i + 1 end
local total, k = 0.0, 0
while k < 10 do
  for _, e in ipairs(g) do total = total + e end
  k = k + 1
end
print(#g .. " " .. string.format("%.1f", total))
