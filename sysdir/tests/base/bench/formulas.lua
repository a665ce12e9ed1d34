-- The formulas of bench_v3_base's formula mode, each compiled with load and
-- run: (i * 2 + 3) / (1 + i mod 7) - sin(i mod 360 degrees) ^ 2 + max(i mod 10, 4.5) * 0.5
local n = tonumber(arg[1]) or 100000
local sum = 0
local env = {math = math}
for i = 0, n - 1 do
  local text = string.format(
    "return (%d * 2 + 3) / (1 + %d %% 7) - math.sin(math.rad(%d)) ^ 2 + math.max(%d, 4.5) * 0.5",
    i, i, i % 360, i % 10)
  sum = sum + load(text, "f", "t", env)()
end
print(string.format("%.6f", sum))
