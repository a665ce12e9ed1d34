#!/usr/bin/env bash
# Deep recursion, long operator chains and deep nesting under a 1 MB machine
# stack: each ends with the interpreter's own error or its result, never a
# crash. Argument: the kex_runner binary.
set -uo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

run_small() { # program file; prints the runner's output, answers its exit code
  (ulimit -s 1024 && "$runner" -status "$1") 2>&1
}

printf 'function down(n) return (down(n + 1)) end\nx = down(0)\n`after` nl\n' > "$work/down.kex"
out=$(run_small "$work/down.kex"); rc=$?
[ $rc -le 1 ] || fail "deep recursion: exit $rc: ${out:0:300}"
grep -qE 'recursion too deep|kex stack overflow' <<<"$out" || fail "deep recursion not reported: ${out:0:300}"
grep -q 'after' <<<"$out" && fail "deep recursion did not end the run"

printf 'function down(n) return (down(n + 1)) end\ntry x = down(0) catch `caught` nl end\n' > "$work/caught.kex"
out=$(run_small "$work/caught.kex"); rc=$?
[ $rc -le 1 ] && grep -q '^caught$' <<<"$out" || fail "deep recursion in try: exit $rc: ${out:0:300}"

{ printf 'x = 0'; for i in $(seq 100000); do printf ' + 1'; done; printf '\n[x] nl\n'; } > "$work/chain.kex"
out=$(run_small "$work/chain.kex"); rc=$?
[ $rc -eq 0 ] && grep -q '^100000$' <<<"$out" || fail "long chain: exit $rc: ${out:0:300}"

{ printf 'x = '; for i in $(seq 190); do printf '('; done; printf '1'; for i in $(seq 190); do printf ')'; done
  printf '\n[x] nl\n'; } > "$work/nested.kex"
out=$(run_small "$work/nested.kex"); rc=$?
[ $rc -le 1 ] || fail "deep nesting: exit $rc: ${out:0:300}"
grep -qE '^1$|nesting too deep' <<<"$out" || fail "deep nesting gave neither its value nor an error: ${out:0:300}"
exit 0
