# Writes a program of n straight-line statements (n a multiple of 4), as a
# journal is: calls of built-ins with constant and variable arguments whose
# results go into variables. lang=kex writes KEX, lang=lua its Lua twin.
#   awk -v n=1000000 -v lang=kex -f statements.awk > statements.kex
BEGIN {
  kex = lang == "kex"
  if (!kex)
    print "local max, min, len, abs = math.max, math.min, string.len, math.abs"
  for (i = 0; i < n; i += 4) {
    k = i % 1000
    if (kex) {
      printf "x = max (%d.5, 2.5)\ny = min (x, %d.25)\nm = len (\"first\")\nz = abs (y - x)\n", k, k
    } else {
      printf "x = max(%d.5, 2.5)\ny = min(x, %d.25)\nm = len(\"first\")\nz = abs(y - x)\n", k, k
    }
  }
  if (kex)
    print "[x; 0; f 2] ` ` [y; 0; f 2] ` ` [m] ` ` [z; 0; f 2] nl"
  else
    print "print(string.format(\"%.2f %.2f %d %.2f\", x, y, m, z))"
}
