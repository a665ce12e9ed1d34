# Shared by the v3-kex-journal rows: writes journal.kex, a test-file journal
# of $statements statements as the V3 dialog writes them (the single-step
# line before every element statement, points made from values and lines
# from two earlier elements), and empty.kex, its header alone. Both
# interpreters run the same text; the element statements call functions
# the header defines, since neither side has a model here, and one_step
# starts false so that the replay runs through without asking.
statements=1000000

write_journal() {
  awk -v n="$1" 'BEGIN {
    print "function wait()"
    print "  w = read(\"enter g<enter> to go on or <enter> to proceed one step \")"
    print "  if valid(w) and w = \"g\" then return(false)"
    print "                          else return(true) end"
    print "end"
    print "function point_absolute(x, y) return(x) end"
    print "function line_2points(a, b) return(a) end"
    print ""
    print "one_step = false"
    print ""
    print " e0 = 0"
    print " base_outnumber = 0"
    for (i = 1; 2 * i <= n; i++) {
      print " if one_step then one_step = wait() end"
      if (i % 3 == 0) printf " e%d = line_2points ( e%d , e%d )\n", i, i - 2, i - 1
      else printf " e%d = point_absolute ( %d.5 , %d.25 )\n", i, i, i % 1000
    }
  }'
}

prepare_journal() {
  [ -x /usr/bin/time ] || { echo "needs GNU time (apt-get install time)"; exit 3; }
  cmake --build "$ZOR_BUILD" --target v3_kex_run kex_runner >build.log 2>&1 || { tail -1 build.log; exit 3; }
  write_journal "$statements" >journal.kex
  write_journal 0 >empty.kex
  # Both sides must replay the whole journal; a program that stops early
  # would look fast and small.
  "$ZOR_BUILD/sysdir/tests/kex/v3_kex_run" journal.kex | tail -n 1 | grep -qx 'status 0' ||
    { echo "the V3 interpreter does not run the journal"; exit 3; }
  "$ZOR_BUILD/oos/zorrun/tests/kex/kex_runner" journal.kex >runner.log 2>&1 ||
    { echo "kex_runner does not run the journal"; exit 3; }
}

v3_kex_run() { "$ZOR_BUILD/sysdir/tests/kex/v3_kex_run" "$@"; }
kex_runner() { "$ZOR_BUILD/oos/zorrun/tests/kex/kex_runner" "$@"; }
