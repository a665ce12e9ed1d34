# Shared by the rows that compare a chain evaluated again with the same
# bare calls in one loop by instructions (d2con-point-chain, d23bs-actions):
# the program, given "--instructions N", runs each side once between
# callgrind's client requests, which dump the two counts as "chain N" and
# "bare N".

# callgrind_row WORK PROGRAM N: one table line of the two counts and their
# ratio (goal 4x), or "not run" without valgrind.
callgrind_row() {
  if ! command -v valgrind >/dev/null; then
    printf '%s\t-\tnot run: valgrind is not installed\t-\t<= 4x\tnot run\n' "$1"
    return 0
  fi
  rm -f cg.out.*
  # A copy without the debug information, which valgrind does not read in
  # its compressed and split forms; counts need no names.
  objcopy --strip-debug "$2" counted || { echo "objcopy could not copy $2" >&2; exit 1; }
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=cg.out.%p ./counted --instructions "$3" \
    >cg.log 2>&1 || { tail -3 cg.log >&2; exit 1; }
  local chain bare
  chain=$(grep -l "^desc: Trigger: Client Request: chain " cg.out.* | xargs sed -n 's/^totals: //p')
  bare=$(grep -l "^desc: Trigger: Client Request: bare " cg.out.* | xargs sed -n 's/^totals: //p')
  [ -n "$chain" ] && [ -n "$bare" ] || { echo "callgrind gave no counts" >&2; exit 1; }
  awk -v w="$1" -v p="$chain" -v a="$bare" \
    'BEGIN { r = p / a; printf "%s\t%.2f M\t%.3f M\t%.2fx\t<= 4x\t%s\n", w, p / 1e6, a / 1e6, r, (r <= 4 ? "yes" : "no") }'
}
